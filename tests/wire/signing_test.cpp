/*
 * Holds the hash, the keyed hash, Base64, the timestamps and the finished signature to fixed
 * expected values. The building blocks have tests of their own, so a failure can be placed before
 * the signature is looked at. Timestamps are tested in both directions, to and from whole seconds
 * since 1970.
 */
#include "net/wire/signing.h"

#include <fmt/core.h>
#include <gtest/gtest.h>

namespace wire {
namespace {

std::string hex(std::string_view bytes) {
    std::string text;
    // The cast makes each byte a number from 0 to 255 whether or not char is signed. At two digits
    // a byte, a 20-byte digest gives 40 characters.
    for (const char byte : bytes) text += fmt::format("{:02x}", static_cast<unsigned char>(byte));
    return text;
}

TEST(Signing, Sha1MatchesFips180) {
    EXPECT_EQ(hex(sha1("")), "da39a3ee5e6b4b0d3255bfef95601890afd80709");
    EXPECT_EQ(hex(sha1("abc")), "a9993e364706816aba3e25717850c26c9cd0d89d");
    // At 56 bytes the message leaves no room in its 64-byte block for the padding byte and the
    // 8-byte length, so a second block is needed.
    EXPECT_EQ(hex(sha1("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq")),
              "84983e441c3bd26ebaae4aa1f95129e5e54670f1");
    // A million bytes are exactly 15625 blocks, so the padding fills a block of its own.
    EXPECT_EQ(hex(sha1(std::string(1'000'000, 'a'))), "34aa973cd4c4daa4f61eeb2bdbad27316534016f");
}

TEST(Signing, HmacMatchesRfc2202) {
    std::string counting;
    for (char byte = 1; byte <= 25; ++byte) counting += byte;
    // The 80-byte keys exceed the 64-byte block and must be hashed before use, while the shorter
    // ones are filled up with zeros.
    const struct {
        std::string key, message, digest;
    } cases[] = {
        {std::string(20, '\x0b'), "Hi There", "b617318655057264e28bc0b6fb378c8ef146be00"},
        {"Jefe", "what do ya want for nothing?", "effcdf6ae5eb2fa2d27416d5f184df9c259a7c79"},
        {std::string(20, '\xaa'), std::string(50, '\xdd'),
         "125d7342b9ac11cd91a39af48aa17b4f63f175d3"},
        {counting, std::string(50, '\xcd'), "4c9007f4026250c6bc8414f9bf50c86c2d7235da"},
        {std::string(20, '\x0c'), "Test With Truncation",
         "4c1a03424b55e07fe7f27be1d58bb9324a9a5a04"},
        {std::string(80, '\xaa'), "Test Using Larger Than Block-Size Key - Hash Key First",
         "aa4ae5e15272d00e95705637ce8a3b55ed402112"},
        {std::string(80, '\xaa'),
         "Test Using Larger Than Block-Size Key and Larger Than One Block-Size Data",
         "e8e99d0f45237d786d6bbaa7965c7808bbff1a91"},
    };
    // The message goes first and the key second, the reverse of their order in the cases.
    for (const auto& c : cases) EXPECT_EQ(hex(HMAC_SHA1(c.message, c.key)), c.digest);
}

TEST(Signing, Base64MatchesRfc4648) {
    const char* encoded[] = {"", "Zg==", "Zm8=", "Zm9v", "Zm9vYg==", "Zm9vYmE=", "Zm9vYmFy"};
    for (std::size_t length = 0; length < std::size(encoded); ++length) {
        // Lengths 0 to 6 meet each remainder by three twice or more: 1 and 4 end in two equals
        // signs, 2 and 5 in one, the others in none.
        EXPECT_EQ(base64_encode(std::string_view("foobar", length)), encoded[length]);
    }
}

TEST(Signing, SignatureCoversTheUnpaddedTimestampAndTheName) {
    const std::string timestamp = getODataUTCDateFilter(1'709'622'249);
    // Month and day are padded to two digits, but hour, minute and second are not.
    EXPECT_EQ(timestamp, "2024-03-05T7:4:9.000Z");
    // Unescaped, this is the 28 Base64 characters of a 20-byte digest, with its slash as %2F and
    // its equals sign as %3D.
    EXPECT_EQ(signature(timestamp, "Ada", ""), "oqG%2FsG7AcFjVTYJVpK2k7vBN0r8%3D");
    EXPECT_EQ(urlencode("aZ9-_.~ +/=\xc3\xa9"), "aZ9-_.~%20%2B%2F%3D%C3%A9");
}

TEST(Signing, ATimestampIsReadBackPaddedOrNotAndNothingElseIs) {
    EXPECT_EQ(readODataUTCDate("2024-03-05T7:4:9.000Z"), 1'709'622'249);
    EXPECT_EQ(readODataUTCDate("2024-03-05T07:04:09.000Z"), 1'709'622'249);
    // This is noon on 15 January 2027, so minute and second are written as a single 0 each and
    // must still be read.
    EXPECT_EQ(readODataUTCDate(getODataUTCDateFilter(1'800'014'400)), 1'800'014'400);
    for (const char* wrong : {"", "2024-03-05", "2024-03-05T7:4:9.000Z ", "2024-13-05T7:4:9.000Z",
                              "2024-03-05T24:4:9.000Z", "2024-03-05T-1:4:9.000Z",
                              "2024-03-05T7:4:9.000", "1969-12-31T23:59:59.000Z"}) {
        EXPECT_FALSE(readODataUTCDate(wrong)) << wrong;
    }
}

}  // namespace
}  // namespace wire
