#include "server/game/moments.h"

#include <cstddef>

namespace server {
namespace {

using enum wire::MoveRequestType;

/// Each row gives, moment by moment in the order of `Moment`, who may ask for the kind: '-'
/// nobody, 'a' the seat's app, 's' the server for a seat that it plays, and its relay by echoing
/// what the server announced at that moment, 'b' both, and '~' nobody, but a sound app's request
/// is only late. A kind without a row is no action of the rules: ends of auctions and markers are
/// the game's.
struct Row {
    wire::MoveRequestType kind;
    std::string_view who;
};

// clang-format off
constexpr std::array kTable{
    //                         before roll
    //                         | landing owed
    //                         | | city offered
    //                         | | | card walk
    //                         | | | | just sent to prison
    //                         | | | | | held in prison
    //                         | | | | | | freed
    //                         | | | | | | | settled
    //                         | | | | | | | | in debt
    //                         | | | | | | | | | auction
    Row{SETPOSITION_REQUEST,   "b--bbbb---"},
    Row{BUY_REQUEST,           "--b-------"},
    Row{AUCTION_REQUEST,       "--b-------"},
    Row{RENT_REQUEST,          "-b--------"},
    // The computer settles the prison as a square whose effect is the fee.
    Row{TAX_REQUEST,           "-b--bb----"},
    Row{PRISON_PAY_REQUEST,    "----bb----"},
    Row{PRISON_ROLL_REQUEST,   "----bb----"},
    Row{BUILD_REQUEST,         "bbbbbbbbb-"},
    Row{SELL_REQUEST,          "bbbbbbbbb-"},
    Row{MORTGAGE_REQUEST,      "bbbbbbbbb-"},
    Row{REDEEM_REQUEST,        "bbbbbbbbb-"},
    Row{TRADE_REQUEST,         "bbbbbbbbb-"},
    // Only between two computer players, whom nobody answers for.
    Row{VIRTUAL_TRADE_REQUEST, "sssssssss-"},
    Row{TRADE_ACCEPT_REQUEST,  "bbbbbbbbbb"},
    Row{TRADE_DENY_REQUEST,    "bbbbbbbbbb"},
    Row{BID_REQUEST,           "---------b"},
    Row{BID_QUIT_REQUEST,      "---------b"},
    // Passing a free city is a choice, and a prisoner may stay one. A Done of the turn before, or
    // of an auction that the app closed on its own countdown, may come late.
    Row{DONE_REQUEST,          "~-b--b-b-~"},
};
// clang-format on

constexpr bool isWellFormed() {
    for (const Row& row : kTable) {
        if (row.who.size() != kMomentCount) return false;
    }
    return true;
}
static_assert(isWellFormed(), "every row of the table has a column for every moment");

}  // namespace

std::string_view nameOf(Moment moment) {
    constexpr std::array<std::string_view, kMomentCount> kNames{
        "before the roll", "landing owed", "city offered", "card walk", "just sent to prison",
        "held in prison",  "freed",        "settled",      "in debt",   "auction"};
    return kNames[static_cast<std::size_t>(moment)];
}

Ruling ruling(Moment moment, wire::MoveRequestType kind, Mover mover) {
    for (const Row& row : kTable) {
        if (row.kind != kind) continue;
        const char who = row.who[static_cast<std::size_t>(moment)];
        if (who == 'b' || who == (mover == Mover::App ? 'a' : 's')) return Ruling::Allowed;
        if (mover == Mover::Relay) return Ruling::Refused;
        return who == '~' ? Ruling::Late : Ruling::Refused;
    }
    return Ruling::Refused;
}

}  // namespace server
