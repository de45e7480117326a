#pragma once

#include <string>

/// Fixed texts that several parts of the online scene show.
namespace online::messages {

inline constexpr const char* kConnectionFailed = "Server Connection Failed..!!!";
inline constexpr const char* kSkippedTurns = "Sorry! You have skipped\nturns.You are disconnected.";

/// Each way of losing a seat to a bad connection ends its message differently.
enum class Slow { DroppedByServer = 2, TurnNeverEnded, SeatGoneOnReconnect, SeatGoneOnResume };

inline std::string tooSlow(Slow cause) {
    return "Your internet is too slow.\nPlease connect to high speed internet\n"
           "for better experience" +
           std::string(static_cast<int>(cause), '!');
}

}  // namespace online::messages
