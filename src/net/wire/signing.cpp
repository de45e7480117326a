/*
 * Signs requests and handles the timestamps that go with them. signature joins the timestamp and
 * user name into one message and passes it through HMAC_SHA1, base64_encode and urlencode in that
 * order. HMAC_SHA1 rests on sha1, which pads the message and feeds it to compress block by block.
 * The functions keep no state between calls.
 */
#include "net/wire/signing.h"

#include <fmt/core.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstdio>

#include "net/wire/ranges.h"

namespace wire {
namespace {

constexpr std::size_t kBlockSize = 64;
using State = std::array<std::uint32_t, 5>;

/// The first `count` bytes as one big-endian number; bytes past the end count as zero.
std::uint32_t bigEndian(std::string_view bytes, std::size_t count) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < count; ++i) {
        // The cast keeps a byte of 0x80 or more from being sign-extended and setting the higher
        // bits.
        value = value << 8 | (i < bytes.size() ? static_cast<unsigned char>(bytes[i]) : 0U);
    }
    return value;
}

// The count has already dropped by one when the shift is worked out, so a count of 4 shifts by 24,
// 16, 8 and 0.
void appendBigEndian(std::string& bytes, std::uint64_t value, int count) {
    while (count-- > 0) bytes += static_cast<char>(value >> (8 * count));
}

std::uint32_t roundFunction(std::size_t round, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    if (round < 20) return ((b & c) | (~b & d)) + 0x5A827999;
    if (round < 40) return (b ^ c ^ d) + 0x6ED9EBA1;
    if (round < 60) return ((b & c) | (b & d) | (c & d)) + 0x8F1BBCDC;
    return (b ^ c ^ d) + 0xCA62C1D6;
}

void compress(State& state, std::string_view block) {
    std::array<std::uint32_t, 80> w{};
    State v = state;
    for (std::size_t t = 0; t < w.size(); ++t) {
        w[t] = t < 16 ? bigEndian(block.substr(4 * t), 4)
                      : std::rotl(w[t - 3] ^ w[t - 8] ^ w[t - 14] ^ w[t - 16], 1);
        // The right side is built in full from the old v before it is assigned, so no word is
        // overwritten too early. Sums wrap at 32 bits, as the algorithm requires.
        v = {std::rotl(v[0], 5) + roundFunction(t, v[1], v[2], v[3]) + v[4] + w[t], v[0],
             std::rotl(v[1], 30), v[2], v[3]};
    }
    for (std::size_t i = 0; i < state.size(); ++i) state[i] += v[i];
}

std::string masked(std::string block, char mask) {
    for (char& byte : block) byte ^= mask;
    return block;
}

bool isUnreserved(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
           std::string_view("-_.~").find(c) != std::string_view::npos;
}

}  // namespace

std::string sha1(std::string_view message) {
    constexpr int kLengthSize = 8;
    std::string padded(message);
    padded += '\x80';
    while ((padded.size() + kLengthSize) % kBlockSize != 0) padded += '\0';
    // The length counts the bits of the message without its padding. A message of 55 bytes still
    // fits one block with the 0x80 byte and these eight; one of 56 bytes needs a second.
    appendBigEndian(padded, message.size() * 8, kLengthSize);

    State state = {0x67452301, 0xEFCDAB89, 0x98BADCFE, 0x10325476, 0xC3D2E1F0};
    for (std::size_t at = 0; at < padded.size(); at += kBlockSize) {
        compress(state, std::string_view(padded).substr(at, kBlockSize));
    }
    std::string digest;
    for (const std::uint32_t word : state) appendBigEndian(digest, word, 4);
    return digest;
}

std::string HMAC_SHA1(std::string_view message, std::string_view key) {
    // A key of more than 64 bytes is replaced by its 20-byte digest; the resize then fills any
    // shorter block with zeros.
    std::string block = key.size() > kBlockSize ? sha1(key) : std::string(key);
    block.resize(kBlockSize, '\0');
    return sha1(masked(block, 0x5C) + sha1(masked(block, 0x36).append(message)));
}

std::string base64_encode(std::string_view bytes) {
    constexpr std::string_view kAlphabet =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    for (std::size_t at = 0; at < bytes.size(); at += 3) {
        const std::string_view group = bytes.substr(at, 3);
        const std::uint32_t bits = bigEndian(group, 3);
        for (std::size_t i = 0; i < 4; ++i) {
            // A group of n bytes yields n + 1 characters and the rest is '='. For "M" the bits are
            // 0x4D0000, whose first two sixes are 19 and 16, giving "TQ==".
            text += i <= group.size() ? kAlphabet[bits >> (18 - 6 * i) & 0x3F] : '=';
        }
    }
    return text;
}

std::string urlencode(std::string_view text) {
    std::string encoded;
    for (const char c : text) {
        if (isUnreserved(c)) {
            encoded += c;
        } else {
            // Without the cast a byte above 0x7F could be negative and would not print as two hex
            // digits.
            encoded += fmt::format("%{:02X}", static_cast<unsigned char>(c));
        }
    }
    return encoded;
}

std::string getODataUTCDateFilter(std::time_t time) {
    std::tm utc{};
    gmtime_r(&time, &utc);
    return fmt::format("{:04}-{:02}-{:02}T{}:{}:{}.000Z", utc.tm_year + 1900, utc.tm_mon + 1,
                       utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec);
}

std::optional<std::time_t> readODataUTCDate(std::string_view timestamp) {
    std::tm utc{};
    char zone = 0;
    int length = 0;
    const std::string text(timestamp);
    const int fields =
        std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d.000%c%n", &utc.tm_year, &utc.tm_mon,
                    &utc.tm_mday, &utc.tm_hour, &utc.tm_min, &utc.tm_sec, &zone, &length);
    // %n is not counted among the fields, so seven means six numbers and the zone. Comparing the
    // length refuses text after the 'Z'.
    if (fields != 7 || zone != 'Z' || length != std::ssize(text)) return std::nullopt;
    const bool fits = within(utc.tm_year, 1970, 9999) && within(utc.tm_mon, 1, 12) &&
                      within(utc.tm_mday, 1, 31) && within(utc.tm_hour, 0, 23) &&
                      within(utc.tm_min, 0, 59) && within(utc.tm_sec, 0, 60);
    if (!fits) return std::nullopt;
    // std::tm counts years from 1900 and months from 0, so the ranges are checked first, on the
    // numbers as written.
    utc.tm_year -= 1900;
    utc.tm_mon -= 1;
    // timegm reads the fields as UTC, where mktime would apply the local time zone.
    return timegm(&utc);
}

std::string signature(std::string_view timestamp, std::string_view userName, std::string_view key) {
    // The timestamp is signed as text, so padded and unpadded forms of the same time give
    // different signatures.
    const std::string message = fmt::format("timeStamp{}user{}version1.0", timestamp, userName);
    return urlencode(base64_encode(HMAC_SHA1(message, key)));
}

}  // namespace wire
