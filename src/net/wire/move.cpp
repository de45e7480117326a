/*
 * Converts a Move to and from its text of 14 fields separated by "|", and classifies moves that
 * carry signals in their dice sum. Decoding first turns each field into a number without ever
 * failing, then checks the ranges shared by all types, and last those of the move's own type, so
 * what comes back can be used for indexing seats and squares once unused values are ruled out.
 * Markers skip the last check, because they only repeat an earlier type.
 */
#include "net/wire/move.h"

#include <fmt/core.h>

#include <algorithm>
#include <cstdint>
#include <limits>

#include "base/text.h"
#include "net/wire/ranges.h"

namespace wire {
namespace {

using enum MoveRequestType;

constexpr std::size_t kFieldCount = 14;
constexpr int kHighestTotal = kHighestFace + 1;
constexpr int kFreeingRoll = 6;

/// The fields that every move carries, markers included.
bool commonFieldsFit(const Move& move, int seatCount) {
    // Seats count from 0, so a game of 4 accepts 0 to 3. The money list may be shorter than the
    // number of seats, but not longer.
    return within(move.seat, 0, seatCount - 1) && within(move.senderSeat, 0, seatCount - 1) &&
           within(move.square, kUnused, kSquareCount - 1) && isMoney(move.amount.value) &&
           std::ssize(move.allMoney) <= seatCount && std::ranges::all_of(move.allMoney, isMoney);
}

bool fieldsOfTypeFit(const Move& move, int seatCount) {
    // The common check lets an unused square through; the types that need one refuse it with this.
    const bool onSquare = move.square != kUnused;
    const int lastSeat = seatCount - 1;
    switch (move.type) {
        case SETPOSITION_REQUEST:
            return onSquare && areFaces(move.die1, move.die2, kUnused) &&
                   within(move.diceSum, kUnused, kSquareCount);
        case PRISON_ROLL_REQUEST:
            return areFaces(move.die1, move.die2, 1) && within(move.diceSum, 2, kHighestTotal);
        case TAX_REQUEST: return onSquare && within(move.diceSum, kUnused, kSquareCount);
        case BUY_REQUEST:
        case RENT_REQUEST:
        case MORTGAGE_REQUEST:
        case REDEEM_REQUEST: return onSquare;
        case BUILD_REQUEST:
        case SELL_REQUEST: return onSquare && within(move.propertyCount, 1, kHotel);
        case TRADE_REQUEST:
        case TRADE_ACCEPT_REQUEST:
        case TRADE_DENY_REQUEST: return onSquare && isPrice(move.amount.value);
        case AUCTION_REQUEST: return onSquare && within(move.bidIndex, kUnused, kMoneyLimit);
        case BID_REQUEST:
        case BID_QUIT_REQUEST:
            return isPrice(move.amount.value) && within(move.bidIndex, 0, lastSeat) &&
                   within(move.propertyCount, kUnused, lastSeat) &&
                   within(move.nextBidIndex, kUnused, lastSeat);
        // FOLD uses its fields differently: die1 holds the winning bid and the amount a seat, so
        // each is checked against the other kind of limit.
        case FOLD_REQUEST:
            return onSquare && within(move.die1, kUnused, kMoneyLimit) &&
                   within(move.amount.value, kUnused, lastSeat);
        // Accepts unnamed types within the range, such as 20 and 21, but refuses NONE and anything
        // above 25.
        default: return within(static_cast<int>(move.type), 0, int(REJOIN_DONE_REQUEST));
    }
}

}  // namespace

bool Move::isMarker() const {
    // A card that moves a token by 20 squares has the same dice sum, but its spare field holds the
    // new square, so it is no marker.
    return (diceSum == BACKGROUND_MARKER || diceSum == FOREGROUND_MARKER) && die1 == 0 &&
           die2 == 0 && spare == kUnused;
}

bool Move::isAction() const {
    return diceSum <= kHighestTotal || (type == SETPOSITION_REQUEST && !isMarker());
}

bool Move::isTimeOut() const {
    return type == DONE_REQUEST && diceSum == kTimeOutMarker;
}

bool Move::endsTurn() const {
    // A roll, an unused dice sum and a countdown's 100 all count. A return to the screen counts
    // only with 24 in nextBidIndex; its repeated type then decides below.
    const bool counts = diceSum <= kHighestTotal || diceSum == kTimeOutMarker ||
                        (diceSum == FOREGROUND_MARKER && nextBidIndex == int(TURN_TIMEOUT_REQUEST));
    // A prison roll with a sum of 5 ends the turn, one with 6 does not.
    return counts &&
           (type == DONE_REQUEST || (type == PRISON_ROLL_REQUEST && diceSum != kFreeingRoll));
}

std::string encodeMove(const Move& move) {
    // The order here must match the indexes in decodeMove. A default Move starts with
    // "0|-1|-1|0|-1|0|0|0#0".
    return fmt::format("{}|{}|{}|{}|{}|{}|{}|{}|{}|{}|{}|{}|{}|{}", move.colour, move.die1,
                       move.die2, move.seat, move.square, static_cast<int>(move.type),
                       move.senderSeat, encodeAmount(move.amount), move.diceSum, move.bidIndex,
                       move.propertyCount, move.spare, encodeMoney(move.allMoney),
                       move.nextBidIndex);
}

std::optional<Move> decodeMove(std::string_view text, int seatCount) {
    const std::vector<std::string_view> fields = base::splitViews(text, "|");
    // Guards the indexing below. Fields after the fourteenth are ignored.
    if (fields.size() < kFieldCount) return {};

    const auto number = [&](std::size_t index) { return leadingInt(fields[index]); };
    // The type may be any integer at this point, which the enum's underlying int can hold; the
    // checks below sort it out.
    Move move{.colour = number(0),
              .die1 = number(1),
              .die2 = number(2),
              .seat = number(3),
              .square = number(4),
              .type = static_cast<MoveRequestType>(number(5)),
              .senderSeat = number(6),
              .amount = decodeAmount(fields[7]),
              .diceSum = number(8),
              .bidIndex = number(9),
              .propertyCount = number(10),
              .spare = number(11),
              .allMoney = decodeMoney(fields[12]),
              .nextBidIndex = number(13)};
    if (!commonFieldsFit(move, seatCount)) return {};
    // Without the exception for markers, one of type NONE would be refused, as its -1 lies below
    // the range.
    if (!move.isMarker() && !fieldsOfTypeFit(move, seatCount)) return {};
    return move;
}

int leadingInt(std::string_view field) {
    const bool negative = field.starts_with('-');
    if (negative || field.starts_with('+')) field.remove_prefix(1);

    std::int64_t value = 0;
    for (const char c : field) {
        if (c < '0' || c > '9') break;
        // Clamping at each digit keeps the product small enough for 64 bits, however long the
        // field is. "12x" gives 12, and a huge negative number stops at -2147483647.
        value = std::min<std::int64_t>(value * 10 + (c - '0'), std::numeric_limits<int>::max());
    }
    return static_cast<int>(negative ? -value : value);
}

std::string encodeAmount(Amount amount) {
    return fmt::format("{}#{}", amount.debit ? 1 : 0, amount.value);
}

Amount decodeAmount(std::string_view field) {
    const std::size_t mark = field.find('#');
    if (mark == std::string_view::npos) return {};
    // The first call stops at the "#", so "1#250" gives a debit of 250. A flag other than 1 means
    // no debit.
    return {leadingInt(field) == 1, leadingInt(field.substr(mark + 1))};
}

std::string encodeMoney(const std::vector<int>& allMoney) {
    return base::join(allMoney, "#");
}

std::vector<int> decodeMoney(std::string_view field) {
    std::vector<int> allMoney;
    allMoney.reserve(kMaxSeats);
    // A part that is not a number becomes 0 instead of being dropped, so the sums after it keep
    // their position: "1500#x#-20" gives 1500, 0 and -20.
    for (const std::string_view sum : base::splitViews(field, "#"))
        allMoney.push_back(leadingInt(sum));
    return allMoney;
}

}  // namespace wire
