#include "online/exchange/resumption.h"

#include "base/log.h"
#include "online/exchange/server_state.h"
#include "online/exchange/turn_record.h"
#include "rulebook/special_squares.h"

namespace online {
namespace {

namespace key = common::key;

/// The last field of the DONE of a player who comes back and finds nobody else.
constexpr int kLoneReturnMarker = 30;
/// A resumed turn is shown after the pause of this first die.
constexpr int kResumeDie = 2;

constexpr const char* kReconnectedText =
    "You are reconnected successfully.\nYou can continue from next Turn";

/// A walk, or a card that orders one and can be drawn again without harm.
bool isFollowedByLanding(const wire::Move& move) {
    return move.type == MoveType::SETPOSITION_REQUEST ||
           (move.type == MoveType::TAX_REQUEST &&
            rulebook::effectOf(move.square, move.diceSum).moveTo);
}

}  // namespace

Resumption::Resumption(Sitting& sitting, TurnClock& clock, TurnPassing& turns, Bidding& bidding,
                       Departures& departures, ComputerTurns& computer)
    : sitting_(sitting),
      clock_(clock),
      turns_(turns),
      bidding_(bidding),
      departures_(departures),
      computer_(computer) {}

void Resumption::returnFromBackground() {
    // A game against the computer alone has only been paused.
    if (appStatus() != common::AppStatus::kJustBack || sitting_.isStopped()) return;

    if (!sitting_.host.isBusy()) {
        sitting_.host.showAlert(
            "You are replaced with a robot\nYou can continue from next turn\n"
            "Please wait to complete the progress");
    }
    startWatching();
    // Hiding the app has frozen every animation half-way.
    sitting_.view.removeExtraTexture();
    sitting_.table.redraw();
    sitting_.view.showTurn(sitting_.turnSeat());
}

void Resumption::waitForState() {
    recordGameStart(sitting_.table);
    startWatching();
}

void Resumption::startWatching() {
    sitting_.roster.setVirtualPlayer(true);
    sitting_.context.storage.setBoolForKey(key::kWorkingLayoutPresent, true);
    sitting_.host.setBusy(true);
    bidding_.discard();
    sitting_.removeAllLayouts();
    sitting_.lockControls();
    // A turn pass to the same seat, for its fresh countdown and watchdog.
    turns_.movetonextturnwithindex(sitting_.turnSeat(), {});
}

void Resumption::stopWatching(const wire::RoomState& state) {
    if (!sitting_.roster.isVirtualPlayer()) return;
    sitting_.roster.setVirtualPlayer(false);
    sitting_.context.storage.setBoolForKey(key::kWorkingLayoutPresent, false);
    // The computer may have paid the prison's fee meanwhile, or rolled and failed; nobody is to
    // pay twice, nor walk out unpaid. A server that does not say is taken to have paid.
    const int local = sitting_.table.localSeat();
    rulebook::struct_player& player = sitting_.table.state().players[local];
    player.prisonRollPending = false;
    player.prisonSettled = state.prisonsettled.empty() || state.prisonsettled[local] != 0;
}

void Resumption::resume(const MoveEvent& event) {
    sitting_.context.storage.setIntegerForKey(key::kAppStatus, common::AppStatus::kRunning);
    const int local = sitting_.table.localSeat();
    if (event.resume == wire::Resume::LonePlayer) {
        departures_.updateLeftPlayerData(event.state);
        if (!sitting_.isStopped() && sitting_.realPlayerCount() == 1)
            sitting_.sender.sendDone(local);
        return;
    }
    computer_.dropWaiting();
    const bool corrected = updateGameWhenAppEntersInForeground(event.state);
    if (sitting_.isStopped()) return;
    turns_.noteSkippedTurns(event.state.emptyturn);
    resumeTurn(event, corrected);

    const bool unanswered =
        event.turnData && event.move && event.turnData->kind != event.move->type;
    if (unanswered && sitting_.roster.isComputer(sitting_.turnSeat())) {
        computer_.echoMissed(*event.turnData);
    }
}

void Resumption::resumeTurn(const MoveEvent& event, bool corrected) {
    const int seat = event.state.nextturnindex;
    const bool sameTurn = seat == sitting_.turnSeat() && !sitting_.roster.isVirtualPlayer();
    const bool hadAuction = bidding_.isOpen();
    bidding_.discard();

    if (sitting_.roster.isAway(sitting_.table.localSeat())) {
        sitting_.table.setTurn(seat);
        startWatching();
        return sitting_.host.showAlert(kReconnectedText);
    }
    stopWatching(event.state);
    if (hadAuction) {
        const bool isOwn = sitting_.roster.isLocal(seat);
        sitting_.host.setBusy(!isOwn);
        sitting_.host.showAlert(isOwn ? kAuctionTimeOutText : kReconnectedText);
    }
    if (!sameTurn || clock_.isWoundUp()) {
        sitting_.lockControls();
        turns_.movetonextturnwithindex(seat,
                                       pauseAfter(sitting_.table.player(seat).square(), kResumeDie),
                                       [this, last = event.move] { continueOwnTurn(last); });
        return;
    }
    clock_.run();
    if (!sitting_.isLocalTurn()) return;

    // An auction or an offer cannot go on, since an answer may have been lost.
    const bool wasDealing = hadAuction || sitting_.view.stage.isShown(table::Tag::TradeDialog);
    const bool mayHaveLostMoves = event.move || corrected;
    if (!wasDealing && !mayHaveLostMoves) return;
    sitting_.clearTurn();
    sitting_.lockControls();
    mayHaveLostMoves ? continueOwnTurn(event.move) : sitting_.play.dealing.renderDoneLayout(seat);
}

/// Whatever was sent while the connection was down is lost, so the turn goes on from the last move
/// that the server has.
void Resumption::continueOwnTurn(const std::optional<wire::Move>& lastMove) {
    const int seat = sitting_.turnSeat();
    table::Play& play = sitting_.play;
    if (!lastMove || lastMove->seat != seat || lastMove->endsTurn()) return play.turn.offerDice();
    if (!isFollowedByLanding(*lastMove)) return play.dealing.renderDoneLayout(seat);
    // A walk without dice is a card's.
    const bool byCard =
        lastMove->type == MoveType::SETPOSITION_REQUEST && lastMove->die1 == wire::kUnused;
    play.turn.land(seat, lastMove->diceSum,
                   byCard ? table::Arrival::ByCard : table::Arrival::ByRoll);
}

void Resumption::watch(const MoveEvent& event) {
    // An auction that this device does not see can outlast any turn, so only silence counts.
    clock_.reset();
    clock_.run();
    adopt(event.state);
}

bool Resumption::admit(const MoveEvent& event) {
    const int local = sitting_.table.localSeat();
    const bool isAway = sitting_.roster.isAway(local);
    // A seat that the server plays is not this device's to play, whatever the device thinks: a
    // turn that ended before the server heard of the absence has given it back too soon, and a
    // rejoin that this device never asked for has told it that it was running.
    if (isAway && !sitting_.roster.isVirtualPlayer()) startWatching();
    if (appStatus() == common::AppStatus::kRunning) return true;

    if (appStatus() != common::AppStatus::kJustBack || !event.move ||
        !event.move->isForegroundMarker()) {
        return sitting_.roster.isVirtualPlayer();
    }
    sitting_.context.storage.setIntegerForKey(key::kAppStatus, common::AppStatus::kRunning);
    departures_.updateLeftPlayerData(event.state);
    if (sitting_.isStopped()) return false;
    if (isAway && sitting_.realPlayerCount() == 1) {
        turns_.passUnattendedTurn(local, kLoneReturnMarker);
    }
    return true;
}

int Resumption::appStatus() const {
    return sitting_.context.storage.getIntegerForKey(key::kAppStatus);
}

void Resumption::correctAtTurnEnd(const wire::RoomState& state) {
    if (adopt(state)) logging::warning("The server has corrected the game on this device");
    if (sitting_.isStopped()) return;

    if (!sitting_.roster.isAway(sitting_.table.localSeat())) stopWatching(state);
    if (sitting_.roster.isVirtualPlayer()) return;
    sitting_.host.setBusy(false);
    sitting_.host.closeAlert();
}

bool Resumption::updateGameWhenAppEntersInForeground(const wire::RoomState& state) {
    return adopt(state);
}

bool Resumption::adopt(const wire::RoomState& state) {
    table::Table& table = sitting_.table;
    const rulebook::GameState game = withServerState(table.state(), state);
    const bool differs = game != table.state();
    if (differs) {
        table.state() = game;
        table.redraw();
    }
    departures_.updateLeftPlayerData(state);
    return differs;
}

}  // namespace online
