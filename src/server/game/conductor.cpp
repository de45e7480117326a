#include "server/game/conductor.h"

namespace server {
namespace {

using enum wire::MoveRequestType;

/// A type that no app applies.
constexpr auto kCarrier = TRADE_DONE_REQUEST;

bool isEchoOf(const wire::Move& move, const Action& action) {
    // The square of a roll is checked apart, and a bid's position names the bidder.
    const bool isBid = action.kind == AUCTION_REQUEST || action.kind == BID_REQUEST ||
                       action.kind == BID_QUIT_REQUEST;
    const bool sameSquare = move.square == action.square || action.kind == SETPOSITION_REQUEST;
    if (!isBid && (move.seat != action.seat || !sameSquare)) return false;
    switch (action.kind) {
        case AUCTION_REQUEST:
        case BID_REQUEST:
        case BID_QUIT_REQUEST: return move.type == BID_REQUEST && move.bidIndex == action.index;
        case TAX_REQUEST: return move.type == TAX_REQUEST || move.type == GO_TO_REQUEST;
        case TRADE_ACCEPT_REQUEST: return move.type == TRADE_DONE_REQUEST;
        case VIRTUAL_TRADE_REQUEST:
            return move.type == TRADE_DONE_REQUEST || move.type == action.kind;
        case MORTGAGE_REQUEST:
        case SELL_REQUEST: return move.type == action.kind && move.bidIndex == action.index;
        case GIVE_UP_REQUEST: return false;  // its receipt is a sign-out
        default: return move.type == action.kind;
    }
}

}  // namespace

Conductor::Conductor(Referee& referee, Roster& roster, Announcer& announcer, const Clock& clock,
                     std::uint64_t seed)
    : referee_(referee),
      roster_(roster),
      announcer_(announcer),
      clock_(clock),
      computer_(referee, roster, seed),
      countdowns_(clock),
      lastMove_(clock.now()) {
    // The notice of the start has no room for turn data, so a person goes first.
    beginTurn(roster.relay().value_or(0));
}

void Conductor::relay(std::string_view move, int sender) {
    announcer_.remember(move);
    announce(move, sender, nextAction());
}

bool Conductor::acceptForDrivenBuyer(std::string_view move, Action acceptance) {
    const rulebook::struct_player& buyer = referee_.game().players[acceptance.seat];
    if (acceptance.amount > buyer.money) return false;
    acceptance.colour = buyer.colour;
    acceptance.count = wire::kAcceptedSilently;
    announce(move, acceptance.seat, acceptance);
    return true;
}

bool Conductor::takeEcho(const wire::Move& echo, std::string_view text) {
    if (!awaited_ || referee_.auctionIsDecided() || !isEchoOf(echo, *awaited_)) return false;
    if (awaited_->kind == SETPOSITION_REQUEST && echo.square != awaited_->square) {
        // An app steers the walk anew if a seat has left since, and so does the server.
        if (echo.square != referee_.destinationOf(awaited_->diceSum)) return false;
        const int from = referee_.game().players[awaited_->seat].square();
        awaited_->diceSum = rulebook::stepsBetween(from, echo.square);
        awaited_->square = echo.square;
    }
    stopWaitingAndWalk();
    relay(text, echo.seat);
    return true;
}

bool Conductor::mayPassDrivenTurn(const wire::Move& done) const {
    // The only person left passes a turn that it cannot see through in its own words, but a debt
    // is paid off or given up before the turn can end.
    const int seat = referee_.turn().seat;
    const bool lonePass = done.square == wire::kUnused && done.seat == seat &&
                          !referee_.game().players[seat].inDebt();
    if (roster_.peopleCount() == 1 && lonePass) return true;
    if (!awaited_ || done.seat != awaited_->seat) return false;
    switch (awaited_->kind) {
        case DONE_REQUEST: return done.square == awaited_->square;
        // An echo that came too late for a roll or a bid names the action's square twice.
        case SETPOSITION_REQUEST:
        case AUCTION_REQUEST:
        case BID_REQUEST:
        case BID_QUIT_REQUEST: return done.square == awaited_->square && done.spare == done.square;
        default: return false;
    }
}

void Conductor::proceed() {
    if (const auto action = nextAction()) {
        announce(wire::encodeMove(announcer_.ownMove(kCarrier)), action->seat, action);
    }
}

void Conductor::stopWaitingAndWalk() {
    if (awaited_ && awaited_->kind == SETPOSITION_REQUEST) referee_.apply(*awaited_, Mover::Server);
    awaited_.reset();
}

void Conductor::closeAuction(const std::optional<wire::Move>& fold) {
    const auto& auction = referee_.turn().auction;
    if (!auction) return;
    wire::Move outcome = fold.value_or(announcer_.ownMove(FOLD_REQUEST));
    outcome.square = auction->square();
    outcome.bidIndex = 0;

    stopWaitingAndWalk();
    const rulebook::Bid sale = referee_.sellToHighestBid();
    outcome.die1 = sale.amount;
    outcome.amount = {.value = sale.seat};
    const std::string text = wire::encodeMove(outcome);
    if (referee_.game().isPlaying(referee_.turn().seat)) return relay(text, outcome.seat);
    // An opener who left during its auction has nothing more to do.
    announcer_.remember(text);
    announcer_.relay(text, outcome.seat);
    passTurn("");
}

void Conductor::passTurn(std::string_view move) {
    const int seat = referee_.turn().seat;
    stopWaitingAndWalk();
    referee_.settleLanding();
    referee_.sellToHighestBid();
    beginTurn(rulebook::nextPlayingSeat(referee_.game(), seat));
    relay(move, seat);
}

void Conductor::restartTurn() {
    const int seat = referee_.turn().seat;
    const std::string done = wire::encodeMove(announcer_.ownMove(DONE_REQUEST));
    if (referee_.turn().rolled) return passTurn(done);

    awaited_.reset();
    beginTurn(seat);
    relay(done, seat);
}

void Conductor::beginTurn(int seat) {
    roster_.seatReturners();
    referee_.beginTurn(seat);
    computer_.beginTurn();
    countdowns_.beginTurn();
    drivesTurn_ = roster_.isDriven(seat);
}

std::optional<Action> Conductor::nextAction() {
    if (awaited_ || !roster_.relay()) return std::nullopt;

    const Turn& turn = referee_.turn();
    if (turn.auction) {
        const rulebook::Auction& auction = *turn.auction;
        if (referee_.auctionIsDecided() || !roster_.isDriven(auction.bidder())) return std::nullopt;
        // A bidder taken over late, whose time ran out while its app was still to bid. Before the
        // opener's bid a time-out would end the turn, which turn data cannot, so it bids.
        const bool timeIsUp =
            countdowns_.bidHasRunOut(auction.bidTurnIndex()) && !auction.endsUnsoldOnTimeOut();
        return computer_.bid(auction, timeIsUp);
    }
    if (const auto owner = referee_.askedToSell()) {
        if (!roster_.isDriven(*owner)) return std::nullopt;
        if (!drivesTurn_) return computer_.answer(*turn.offer);
        referee_.withdrawOffer();
    }
    if (!drivesTurn_) return std::nullopt;
    return computer_.nextStep();
}

void Conductor::announce(std::string_view move, int sender, const std::optional<Action>& action) {
    restartClock();
    announcer_.relay(move, sender, action);
    if (action) {
        if (action->kind != SETPOSITION_REQUEST) referee_.apply(*action, Mover::Server);
        if (getsEchoed(*action)) awaited_ = action;
    }
    countdowns_.follow(referee_.turn());
}

/// An action that leaves the next word to a person is followed by that person's move instead.
bool Conductor::getsEchoed(const Action& action) const {
    if (const auto& auction = referee_.turn().auction) {
        return referee_.auctionIsDecided() || roster_.isDriven(auction->bidder());
    }
    return drivesTurn_ && action.kind != TRADE_REQUEST;
}

}  // namespace server
