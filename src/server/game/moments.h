#pragma once

#include <array>
#include <string_view>

#include "net/wire/move.h"

namespace server {

/// Where a turn stands, as far as the rules of a move care.
enum class Moment {
    /// The seat has yet to roll.
    BeforeRoll,
    /// The token stands on a square whose rent, tax or card is due.
    LandingOwed,
    /// The token stands on a free city: buy it, put it up for auction, or pass.
    CityOffered,
    /// A card sends the token on.
    CardWalk,
    /// The token has come to the prison in this turn: pay, roll, or let the turn run out.
    JustSentToPrison,
    /// The turn began in prison: pay, roll or stay.
    HeldInPrison,
    /// A prisoner has rolled the total that frees it, and walks by it next.
    Freed,
    /// Nothing is owed: deals, offers and Done.
    Settled,
    /// As settled, but the seat owes more than it has: it sells, mortgages or gives up.
    InDebt,
    /// An auction is open, and only bids count.
    Auction,
};
inline constexpr int kMomentCount = static_cast<int>(Moment::Auction) + 1;

std::string_view nameOf(Moment moment);

/// Who asks for an action: the app of the seat that it is about, the server for a seat that it
/// plays, or the relay for such a seat, whose echo only makes the server's announced action happen
/// now. Whose action it is follows from its kind: a bid is the bidder's, an answer to an offer the
/// owner's, everything else the seat on turn's. Nobody else speaks for a seat that the server
/// plays, and its own app's requests are late.
enum class Mover { App, Server, Relay };

/// What the rules say of an action at a moment, before its amounts, squares and money.
enum class Ruling {
    Allowed,
    /// A sound app may still send it as the game moves past the moment that it was for, because
    /// the apps' clocks differ: it is dropped as stale, not refused.
    Late,
    Refused,
};

/// Whether the rules let `mover` ask for an action of `kind` at `moment`. This is the whole table
/// of who may do what when; amounts, squares and money are then the rulebook's to judge.
Ruling ruling(Moment moment, wire::MoveRequestType kind, Mover mover);
inline bool allows(Moment moment, wire::MoveRequestType kind, Mover mover) {
    return ruling(moment, kind, mover) == Ruling::Allowed;
}

}  // namespace server
