#include "server/game/game.h"

#include <algorithm>

namespace server {
namespace {

using enum wire::MoveRequestType;
using enum Verdict;
using wire::WireRequestCode;

constexpr std::size_t kLongestMove = 256;

/// A move is relayed as it came, so nothing but numbers may be in it.
bool isPlain(std::string_view text) {
    return text.size() <= kLongestMove && std::ranges::all_of(text, [](char c) {
               return (c >= '0' && c <= '9') || c == '|' || c == '-' || c == '#';
           });
}

}  // namespace

rulebook::GameState newGame(const rulebook::Cities& board, const std::vector<Profile>& players) {
    rulebook::GameState game{board};
    for (const Profile& player : players) rulebook::addPlayer(game, player.colour);
    return game;
}

Game::Game(std::string roomId, rulebook::GameState start, const std::vector<Profile>& players,
           const Clock& clock, std::uint64_t seed, Audience& audience)
    : audience_(audience),
      roster_(players, clock),
      referee_(std::move(start)),
      announcer_(std::move(roomId), referee_, roster_, audience),
      conductor_(referee_, roster_, announcer_, clock, seed) {}

std::optional<int> Game::winner() const {
    if (abandoned_ || roster_.playingCount() != 1 || roster_.peopleCount() != 1)
        return std::nullopt;
    return rulebook::playingSeats(referee_.game()).front();
}

std::optional<wire::Move> Game::read(std::string_view text) const {
    return isPlain(text) ? wire::decodeMove(text, roster_.size()) : std::nullopt;
}

Verdict Game::play(int from, const std::optional<wire::Move>& move, std::string_view text,
                   std::string_view actorId) {
    if (!move || move->senderSeat != from) return Refused;
    const bool aboutSender = move->isMarker() || move->type == REJOIN_DONE_REQUEST;
    if (actorId != roster_.id(aboutSender ? from : move->seat)) return Refused;
    if (isOver()) return Stale;

    const Message message{from, *move, text};
    if (!aboutSender) return move->seat == turnSeat() ? playInTurn(message) : Stale;
    if (move->isMarker()) {
        relayMarker(message);
    } else {
        resume(from);
        announcer_.rejoined(from, text);
        goOn(true);
    }
    return Relayed;
}

Verdict Game::playInTurn(const Message& message) {
    if (roster_.isDriven(message.from)) return Stale;
    switch (message.move.type) {
        case DONE_REQUEST:
        case TURN_TIMEOUT_REQUEST: return endTurn(message);
        case BID_REQUEST:
        case BID_QUIT_REQUEST: return bid(message);
        case FOLD_REQUEST: return fold(message);
        case TRADE_ACCEPT_REQUEST:
        case TRADE_DENY_REQUEST: return answerOffer(message);
        default: break;
    }
    if (conductor_.drivesTurn()) return echo(message);
    return playsTurn(message.from) ? apply(message) : Refused;
}

/// The countdowns run in the apps, so any of them may report that the time is up, once it is. One
/// that reports it sooner may still be counting an earlier turn of the same seat.
Verdict Game::endTurn(const Message& message) {
    const wire::Move& move = message.move;
    if (move.type == TURN_TIMEOUT_REQUEST || move.isTimeOut()) {
        if (!conductor_.timeIsUp()) return Stale;
        if (referee_.turn().auction) return timeOutBid(message);
        skipTurn(move);
        return Relayed;
    }
    if (!move.endsTurn()) return Refused;
    // A turn that the server plays ends as it announces, and a DONE is only the echo of that.
    if (conductor_.drivesTurn()) return echo(message);
    if (!playsTurn(message.from)) return Refused;
    switch (ruling(referee_.moment(), DONE_REQUEST, Mover::App)) {
        case Ruling::Late: return Stale;
        case Ruling::Refused: return Refused;
        case Ruling::Allowed: break;
    }
    passOwnTurn(message.text);
    return Relayed;
}

/// The bid's countdown has run out. Before the opener's first bid the auction ends unsold along
/// with the turn; otherwise the bidder drops out, and the turn goes on.
Verdict Game::timeOutBid(const Message& message) {
    const rulebook::Auction& auction = *referee_.turn().auction;
    if (auction.endsUnsoldOnTimeOut()) {
        referee_.abandonAuction();
        const std::string text = conductor_.told(message.move);
        if (!message.move.endsTurn()) announcer_.relay(text, turnSeat());
        conductor_.passTurn(message.move.endsTurn() ? text : "");
        return Relayed;
    }
    wire::Move quit = announcer_.ownMove(BID_QUIT_REQUEST);
    quit.die1 = wire::kBidTimeOutDie;
    quit.square = auction.square();
    quit.amount = {.value = auction.offer()};
    quit.bidIndex = auction.bidTurnIndex();
    referee_.dropBidder();
    quit.propertyCount = auction.bidder();
    quit.nextBidIndex = auction.bidTurnIndex();
    conductor_.relay(wire::encodeMove(quit), turnSeat());
    if (referee_.auctionIsDecided()) conductor_.closeAuction();
    return Relayed;
}

Verdict Game::bid(const Message& message) {
    const auto& auction = referee_.turn().auction;
    const bool isOwnBid = auction && auction->bidder() == message.from &&
                          auction->bidTurnIndex() == message.move.bidIndex;
    return isOwnBid ? apply(message) : echo(message);
}

/// An auction ends when nobody who may still bid can change its outcome, or when the bid's
/// countdown has run out. A bidder's fold is its quitting, when that decides it.
Verdict Game::fold(const Message& message) {
    const auto& auction = referee_.turn().auction;
    if (!auction) return Stale;
    if (!referee_.auctionIsDecided() && !conductor_.timeIsUp()) {
        rulebook::Auction quitting = *auction;
        quitting.dropOut(message.from);
        // Every app folds on its own countdown, which may run ahead of the server's.
        if (auction->bidder() != message.from || !quitting.isDecided()) return Stale;
        referee_.dropBidder();
    }
    conductor_.closeAuction(message.move);
    return Relayed;
}

Verdict Game::answerOffer(const Message& message) {
    const Action answer = actionOf(message.move);
    const rulebook::computer::TradeOffer answered{answer.seat, answer.square, answer.amount};
    if (referee_.turn().offer != answered) return Stale;
    if (referee_.askedToSell() != message.from) return Refused;
    // The buyer has spent the money since, by its own moves: the acceptance comes too late.
    const bool canPay = answer.amount <= referee_.game().players[answer.seat].money;
    if (answer.kind == TRADE_ACCEPT_REQUEST && !canPay) return Stale;

    if (answer.kind == TRADE_DENY_REQUEST || !conductor_.drivesTurn()) return apply(message);
    return conductor_.acceptForDrivenBuyer(conductor_.told(message.move), answer) ? Relayed
                                                                                  : Refused;
}

Verdict Game::echo(const Message& message) {
    return isRelay(message.from) && conductor_.takeEcho(message.move) ? Relayed : Stale;
}

Verdict Game::apply(const Message& message) {
    const wire::Move& move = message.move;
    const int moneyBefore = referee_.game().players[move.seat].money;
    if (!referee_.apply(actionOf(move))) return Refused;
    if (move.endsTurn()) {
        passOwnTurn(message.text);
    } else {
        conductor_.relay(conductor_.told(move, moneyBefore), move.seat);
    }
    return Relayed;
}

/// An app that comes back has missed moves, and watches until the turn ends.
void Game::relayMarker(const Message& message) {
    const int seat = message.from;
    const bool echoIsLost = losesEcho(seat);
    roster_.set(seat,
                message.move.isBackgroundMarker() ? Presence::Background : Presence::Returning);
    if (seat == turnSeat()) conductor_.takeOverTurn();

    wire::Move marker = message.move;
    // Apps pass the turn on one form of marker, which is not for a player to send.
    if (marker.endsTurn()) marker.nextBidIndex = wire::kUnused;
    marker.allMoney = rulebook::scores(referee_.game());
    conductor_.relayMarker(wire::encodeMove(marker), seat);
    goOn(echoIsLost);
}

/// A seat that plays a turn to its end has skipped none in a row.
void Game::passOwnTurn(std::string_view text) {
    roster_.clearSkippedTurns(turnSeat());
    conductor_.passTurn(text);
}

/// A turn that runs out still pays what its landing owes, and a seat that cannot pay it leaves,
/// as the apps' countdown makes a player in debt give up.
void Game::skipTurn(const wire::Move& move) {
    const bool textEndsTurn = move.endsTurn();
    const int seat = turnSeat();
    if (!conductor_.drivesTurn()) roster_.countSkippedTurn(seat);
    referee_.settleLanding();
    const rulebook::GameState& game = referee_.game();
    if (game.isPlaying(seat) && game.players[seat].inDebt()) {
        return remove(seat, WireRequestCode::SIGN_OUT);
    }
    const std::string text = conductor_.told(move);
    if (!textEndsTurn) announcer_.relay(text, seat);
    conductor_.passTurn(textEndsTurn ? text : "");
    if (roster_.skippedTooMany(seat)) remove(seat, WireRequestCode::SIGN_OUT);
}

bool Game::signOut(int from, int seat) {
    if (roster_.hasLeft(seat)) return true;
    // A computer player leaves as the rules take it out: bankrupt on the server's board, or sent
    // away by the last person. The relay only carries out the first.
    const bool onTurn = seat == turnSeat();
    const bool givesUp = onTurn && conductor_.awaits(GIVE_UP_REQUEST);
    const bool isComputer = roster_.isComputer(seat);
    const bool relayMay = isRelay(from) && givesUp;
    const bool lastPersonMay = isComputer && roster_.peopleCount() == 1;
    if (seat != from && !relayMay && !lastPersonMay) return false;

    if (lastPersonMay && !givesUp) abandoned_ = true;
    // The relay leaves as the winner when its last rival gives up, and that rival must not win too.
    if (!onTurn && conductor_.awaits(GIVE_UP_REQUEST))
        remove(turnSeat(), WireRequestCode::SIGN_OUT);
    remove(seat, WireRequestCode::SIGN_OUT);
    return true;
}

void Game::reportStall() {
    if (!isOver()) goOn(true);
}

void Game::disconnect(int seat) {
    if (roster_.hasLeft(seat) || roster_.presence(seat) == Presence::Disconnected) return;
    const bool echoIsLost = losesEcho(seat);
    roster_.set(seat, Presence::Disconnected);
    if (isOver()) return;
    announcer_.presenceChanged(seat);
    goOn(echoIsLost);
}

void Game::reconnect(int seat) {
    resume(seat);
    announcer_.reconnected(seat);
    goOn(true);
}

/// The state that an app resumes from tells it nothing of an auction, an offer or a turn half
/// played.
void Game::resume(int seat) {
    // The time that the game rested with nobody to play it is held against nobody; a return
    // while others play gives the turn on the clock no more time.
    const bool rested = !roster_.relay();
    const bool mustWait =
        referee_.turn().auction || (seat == turnSeat() && conductor_.drivesTurn());
    roster_.set(seat, mustWait ? Presence::Returning : Presence::Present);
    if (mustWait && seat == turnSeat()) conductor_.takeOverTurn();
    if (referee_.askedToSell() == seat) referee_.withdrawOffer();
    if (rested) conductor_.restartClock();
    if (conductor_.awaits(SETPOSITION_REQUEST) && roster_.relay()) conductor_.stopWaitingAndWalk();
}

void Game::remove(int seat, WireRequestCode reason) {
    if (roster_.hasLeft(seat)) return;
    // A departure may hand the bid to another seat, so an auction goes on as after a lost echo.
    const bool echoIsLost = losesEcho(seat) || referee_.turn().auction;
    // The apps make a roll that was announced before the departure, and so must the server.
    const bool rollIsOwn = seat == turnSeat();
    if ((echoIsLost || rollIsOwn) && conductor_.awaits(SETPOSITION_REQUEST)) {
        conductor_.stopWaitingAndWalk();
    }
    roster_.set(seat, Presence::Left);
    referee_.retire(seat);
    audience_.seatLeft(seat, reason);

    if (isOver()) return;
    if (seat == turnSeat()) {
        // The others bid on in an auction that its opener has left, and the turn passes once it
        // is over.
        if (!referee_.turn().auction) return conductor_.passTurn("");
        if (referee_.auctionIsDecided()) return conductor_.closeAuction();
    }
    goOn(echoIsLost);
}

/// Does whatever no app is going to do. With everybody away the game simply rests.
void Game::goOn(bool echoIsLost) {
    // The server makes an action whose echo is lost, and a computer player that gives up leaves
    // whether or not anyone is left to say so.
    const bool hasRelay = roster_.relay().has_value();
    if (echoIsLost && (hasRelay || conductor_.awaits(GIVE_UP_REQUEST))) return skipEcho();
    if (!hasRelay) {
        if (!roster_.anyoneReturning()) return;
        // Whoever has come back to its own turn has it anew. Any other turn is the server's to
        // play on, which it does on its own clock (see `tick`), since nobody echoes it.
        if (roster_.presence(turnSeat()) == Presence::Returning) return conductor_.restartTurn();
    }
    conductor_.proceed();
}

/// Counts the awaited action as made everywhere, and goes on with the next.
void Game::skipEcho() {
    if (conductor_.awaits(GIVE_UP_REQUEST)) return remove(turnSeat(), WireRequestCode::SIGN_OUT);
    if (conductor_.awaits(DONE_REQUEST)) {
        return conductor_.passTurn(wire::encodeMove(announcer_.ownMove(DONE_REQUEST)));
    }
    if (referee_.auctionIsDecided()) return conductor_.closeAuction();
    conductor_.stopWaitingAndWalk();
    conductor_.proceed();
}

void Game::tick() {
    for (int seat = 0; seat < roster_.size(); ++seat) {
        if (!roster_.isOverdue(seat)) continue;
        // Apps that lose their relay this way would also take a computer player out, so they
        // hear of the silence first, and have another relay when the seat goes.
        disconnect(seat);
        remove(seat, WireRequestCode::HEALTH);
    }
    if (isOver()) return;
    if (!roster_.relay()) {
        const bool unattended = roster_.anyoneReturning() && conductor_.isWaiting();
        if (unattended && conductor_.sinceLastMove() >= timeout::kUnattendedStep) skipEcho();
        return;
    }

    const int seat = turnSeat();
    if (playsTurn(seat) && roster_.isAway(seat) && roster_.silenceOf(seat) >= timeout::kTakeOver) {
        conductor_.takeOverTurn();
        conductor_.proceed();
    } else if (roster_.peopleCount() > 1 && conductor_.sinceLastMove() >= timeout::kTurn) {
        wire::Move done = announcer_.ownMove(DONE_REQUEST);
        done.diceSum = wire::kTimeOutMarker;
        skipTurn(done);
    }
}

}  // namespace server
