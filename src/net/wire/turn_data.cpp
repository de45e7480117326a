/*
 * Turns a computer seat's action into text of eleven fields parted by '|' and back. encodeTurnData
 * and decodeTurnData must agree on the order of the fields; hasTurnData only counts them, and
 * fieldsOfKindFit then judges the values by the kind of action.
 */
#include "net/wire/turn_data.h"

#include <fmt/core.h>

#include <algorithm>
#include <vector>

#include "base/text.h"
#include "net/wire/ranges.h"

namespace wire {
namespace {

using enum MoveRequestType;

constexpr std::size_t kFieldCount = 11;

// Only the fields that a kind uses are checked, so the others may hold anything, kUnused included.
bool fieldsOfKindFit(const TurnData& data, int seatCount) {
    const bool onSquare = isSquare(data.square);
    const bool countFits = within(data.count, 1, kHotel);
    switch (data.kind) {
        case SETPOSITION_REQUEST:
            // A move caused by a card shows no dice, so its faces are not checked, but its sum
            // must still be 1 or more.
            return within(data.diceSum, 1, kSquareCount) &&
                   (data.count == kMoveWithoutDice || areFaces(data.die1, data.die2, 1));
        case TAX_REQUEST: return onSquare && within(data.diceSum, kUnused, kSquareCount);
        case BUY_REQUEST:
        case RENT_REQUEST: return onSquare;
        case MORTGAGE_REQUEST:
        case REDEEM_REQUEST: return isSquare(data.index);
        case BUILD_REQUEST: return onSquare && countFits;
        case SELL_REQUEST: return isSquare(data.index) && countFits;
        case TRADE_REQUEST:
        case TRADE_ACCEPT_REQUEST:
        case VIRTUAL_TRADE_REQUEST: return onSquare && isPrice(data.amount);
        case AUCTION_REQUEST:
        case BID_REQUEST:
        case BID_QUIT_REQUEST:
            return onSquare && isPrice(data.amount) && within(data.index, 0, seatCount - 1);
        // Other kinds pass without a check of their fields; decodeTurnData has still checked the
        // seat.
        default: return true;
    }
}

}  // namespace

std::string encodeTurnData(const TurnData& data) {
    // The seat is written twice, as fields 3 and 6 counted from 0. The decoder reads the first and
    // skips the second.
    return fmt::format("{}|{}|{}|{}|{}|{}|{}|{}|{}|{}|{}", data.colour, data.die1, data.die2,
                       data.seat, data.square, static_cast<int>(data.kind), data.seat,
                       encodeAmount({.value = data.amount}), data.diceSum, data.index, data.count);
}

bool hasTurnData(std::string_view text) {
    // Ten bars part eleven fields, so kNoTurnData, which has none, gives false.
    return static_cast<std::size_t>(std::ranges::count(text, '|')) + 1 >= kFieldCount;
}

std::optional<TurnData> decodeTurnData(std::string_view text, int seatCount) {
    const std::vector<std::string_view> fields = base::splitViews(text, "|");
    if (fields.size() < kFieldCount) return {};

    const auto number = [&](std::size_t index) { return leadingInt(fields[index]); };
    const TurnData data{.colour = number(0),
                        .die1 = number(1),
                        .die2 = number(2),
                        .seat = number(3),
                        .square = number(4),
                        .kind = static_cast<MoveRequestType>(number(5)),
                        .amount = decodeAmount(fields[7]).value,
                        .diceSum = number(8),
                        .index = number(9),
                        .count = number(10)};
    // The seat is checked for every kind.
    if (!within(data.seat, 0, seatCount - 1) || !fieldsOfKindFit(data, seatCount)) return {};
    return data;
}

}  // namespace wire
