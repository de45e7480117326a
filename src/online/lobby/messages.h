#pragma once

/// Fixed texts that several parts of the online scene show.
namespace online::messages {

inline constexpr const char* kConnectionFailed = "Server Connection Failed..!!!";
inline constexpr const char* kDroppedFromRoom =
    "Your internet is too slow.\nPlease connect to high speed internet\nfor better experience!!";

}  // namespace online::messages
