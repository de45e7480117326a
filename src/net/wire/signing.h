#pragma once

#include <ctime>
#include <optional>
#include <string>
#include <string_view>

namespace wire {

/// The 20 digest bytes of FIPS 180.
std::string sha1(std::string_view message);
/// The 20 digest bytes of RFC 2104.
std::string HMAC_SHA1(std::string_view message, std::string_view key);
std::string base64_encode(std::string_view bytes);
/// Keeps ASCII letters, digits and "-_.~"; every other byte becomes %XX.
std::string urlencode(std::string_view text);

/// The timestamp of a login. Month and day are padded, the time of day is not.
std::string getODataUTCDateFilter(std::time_t time);
/// The time that such a timestamp names, padded or not; nothing if it names none.
std::optional<std::time_t> readODataUTCDate(std::string_view timestamp);
/// The "playersignature" of a login or of a request for a computer player.
std::string signature(std::string_view timestamp, std::string_view userName, std::string_view key);

}  // namespace wire
