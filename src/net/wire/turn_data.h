#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "net/wire/move.h"

namespace wire {

/// What "virtualPlayerTurnData" holds when the notice announces nothing.
constexpr std::string_view kNoTurnData = "NO DATA";
/// The `count` of a SETPOSITION that a card caused, so no dice are shown.
constexpr int kMoveWithoutDice = -3;
/// The `count` of a TRADE_ACCEPT whose buyer the server plays, so it is echoed as TRADE_DONE.
constexpr int kAcceptedSilently = -2;

/// One action that the server has chosen for a seat it plays. Every app replays it, and one app
/// echoes it as a move.
struct TurnData {
    int colour = 0;
    int die1 = kUnused;
    int die2 = kUnused;
    int seat = 0;  ///< in an auction its opener, in a trade the buyer
    int square = kUnused;
    MoveRequestType kind = MoveRequestType::DONE_REQUEST;
    int amount = 0;  ///< the bid or the offer
    int diceSum = kUnused;
    int index = kUnused;  ///< the bidder's position; in MORTGAGE, REDEEM and SELL the city
    int count = kUnused;  ///< houses built or sold, or one of the markers above

    bool operator==(const TurnData&) const = default;
};

std::string encodeTurnData(const TurnData& data);
/// Whether the text announces an action at all, sound or not.
bool hasTurnData(std::string_view text);
/// The action, if the seats, squares, positions and sums that its kind uses fit a game of
/// `seatCount` seats. A kind that no app replays is passed on, to be echoed as it is.
std::optional<TurnData> decodeTurnData(std::string_view text, int seatCount);

}  // namespace wire
