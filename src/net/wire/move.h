#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wire {

/// What a move does. Values without a name are legal and are applied by nobody.
enum class MoveRequestType {
    NONE = -1,  ///< a marker sent outside the sender's turn
    DONE_REQUEST = 0,
    SETPOSITION_REQUEST = 1,
    BUY_REQUEST = 2,
    RENT_REQUEST = 3,
    TRADE_REQUEST = 4,
    MORTGAGE_REQUEST = 5,
    REDEEM_REQUEST = 6,
    BUILD_REQUEST = 7,
    SELL_REQUEST = 8,
    TAX_REQUEST = 9,
    TRADE_ACCEPT_REQUEST = 10,
    TRADE_DENY_REQUEST = 11,
    AUCTION_REQUEST = 12,
    BID_REQUEST = 13,
    FOLD_REQUEST = 14,
    PRISON_PAY_REQUEST = 15,
    PRISON_ROLL_REQUEST = 16,
    GIVE_UP_REQUEST = 17,
    GO_TO_REQUEST = 18,
    TRADE_DONE_REQUEST = 19,
    BID_QUIT_REQUEST = 22,
    VIRTUAL_TRADE_REQUEST = 23,
    TURN_TIMEOUT_REQUEST = 24,
    REJOIN_DONE_REQUEST = 25,
};

/// A field that the move's type does not use.
constexpr int kUnused = -1;
/// The dice sums of the moves that announce an app's leaving the screen and its return.
constexpr int BACKGROUND_MARKER = 20;
constexpr int FOREGROUND_MARKER = 21;
/// Fills the dice, the dice sum and the spare fields of a DONE that a countdown made.
constexpr int kTimeOutMarker = 100;
/// The first die of a BID_QUIT that the bid countdown made.
constexpr int kBidTimeOutDie = -5;

constexpr int kMaxSeats = 4;
constexpr int kSquareCount = 36;
/// No sum of money from outside is further from zero than this, so adding some cannot overflow.
constexpr int kMoneyLimit = 100'000'000;

/// Field 7: a flag, "#" and a number.
struct Amount {
    bool debit = false;
    int value = 0;

    bool operator==(const Amount&) const = default;
};

/// The 14 fields of the move text, in order.
struct Move {
    int colour = 0;
    int die1 = kUnused;  ///< in FOLD the winning bid
    int die2 = kUnused;
    int seat = 0;  ///< whom the move is about
    int square = kUnused;
    MoveRequestType type = MoveRequestType::DONE_REQUEST;
    int senderSeat = 0;
    Amount amount;                ///< in FOLD the winning seat
    int diceSum = kUnused;        ///< in SETPOSITION the squares moved
    int bidIndex = kUnused;       ///< in AUCTION the opening price
    int propertyCount = kUnused;  ///< in BID and BID_QUIT the next bidder's seat
    int spare = kUnused;          ///< in SETPOSITION the new square again
    std::vector<int> allMoney;
    int nextBidIndex = kUnused;

    /// A marker repeats the type of the last move, and must not be applied as one. Its dice and
    /// its spare field tell it from a card that moves a token by 20 or 21 squares.
    bool isMarker() const;
    bool isBackgroundMarker() const { return isMarker() && diceSum == BACKGROUND_MARKER; }
    bool isForegroundMarker() const { return isMarker() && diceSum == FOREGROUND_MARKER; }
    /// False when the dice sum is a signal: no roll is that high, and only a card walks as far.
    bool isAction() const;
    /// A DONE that a countdown made.
    bool isTimeOut() const;
    /// A DONE, or a prison roll that does not free the prisoner.
    bool endsTurn() const;

    bool operator==(const Move&) const = default;
};

std::string encodeMove(const Move& move);
/// The move, if the text has 14 fields and the seats, squares, counts and sums that its type uses
/// fit a game of `seatCount` seats. A bid index is checked against the seats, not the bidders.
std::optional<Move> decodeMove(std::string_view text, int seatCount = kMaxSeats);

/// The number that a field starts with, or 0; one too large for an int stays at the limit.
int leadingInt(std::string_view field);
std::string encodeAmount(Amount amount);
Amount decodeAmount(std::string_view field);
std::string encodeMoney(const std::vector<int>& allMoney);
std::vector<int> decodeMoney(std::string_view field);

}  // namespace wire
