#include "online/exchange/move_router.h"

#include "online/exchange/turn_record.h"
#include "online/messages.h"

namespace online {

using enum wire::MoveRequestType;

MoveRouter::MoveRouter(Sitting& sitting, TurnPassing& turns, Bidding& bidding, Trades& trades,
                       Replay& replay, ComputerTurns& computer, Resumption& resumption,
                       Ending& ending)
    : sitting_(sitting),
      turns_(turns),
      bidding_(bidding),
      trades_(trades),
      replay_(replay),
      computer_(computer),
      resumption_(resumption),
      ending_(ending) {}

void MoveRouter::onMoveCompleted(const Tarnwick::move_struct& notice) {
    if (sitting_.isStopped()) return;
    sitting_.view.stage.breadcrumb("onMoveCompleted");
    const std::optional<MoveEvent> event = decodeEvent(notice, sitting_.roster.size());
    if (!event) return;

    sitting_.roster.setPresence(event->state.appfgplayerindex);
    sitting_.setRealPlayerCount(notice.realplayercount);
    if (event->resume == wire::Resume::PresenceChanged) return;

    // Another device's clock may be ahead of this one's, so what still waits here goes first.
    replay_.finishWalk();
    if (event->resume != wire::Resume::None) return resumption_.resume(*event);
    if (event->endsTurn()) {
        computer_.playWaiting(ComputerTurns::Echo::TooLate);
    } else if (event->hasTurnData || !event->move->isMarker()) {
        computer_.playWaiting(ComputerTurns::Echo::IfRelay);
    }
    if (!sitting_.isStopped() && resumption_.admit(*event)) parseMove(*event);
    if (!sitting_.isStopped() && event->turnData) computer_.announce(*event->turnData);
}

void MoveRouter::parseMove(const MoveEvent& event) {
    turns_.noteMove();
    const std::optional<wire::Move>& move = event.move;
    if (move) recordMove(sitting_.table, *move);

    const int turnSeat = sitting_.turnSeat();
    const bool watching = sitting_.roster.isVirtualPlayer();
    if (watching) resumption_.watch(event);
    if (event.endsTurn() && !sitting_.isStopped()) endTurn(event);
    if (move && move->isAction() && !watching && !sitting_.isStopped()) {
        apply(*move, event.hasTurnData);
    }
    if (!sitting_.isStopped() && turns_.countSkippedTurns(turnSeat, event.state.emptyturn)) {
        // Signed out, the player is told why before the menu.
        sitting_.host.leaveRoom(true);
        ending_.abandon(messages::kSkippedTurns);
    }
}

void MoveRouter::apply(const wire::Move& move, bool hasTurnData) {
    // An auction outlives an opener who has left, and its moves are still about the opener.
    switch (move.type) {
        case BID_REQUEST:
        case BID_QUIT_REQUEST: return bidding_.receiveStep(move);
        case FOLD_REQUEST: return bidding_.receiveFold(move);
        default: break;
    }
    if (!sitting_.table.state().isPlaying(move.seat)) return;
    switch (move.type) {
        case TRADE_ACCEPT_REQUEST:
        case TRADE_DENY_REQUEST: return trades_.receiveAnswer(move, hasTurnData);
        default: break;
    }
    // This device has applied its own moves before sending them, and those of the server's seats
    // from their turn data.
    const Roster& roster = sitting_.roster;
    const bool isEcho = roster.isComputer(move.seat) || (hasTurnData && !move.endsTurn());
    if (roster.isLocal(move.seat) || isEcho) return;
    switch (move.type) {
        case AUCTION_REQUEST: return bidding_.receiveOpening(move);
        case TRADE_REQUEST: return trades_.receiveOffer(offerIn(move));
        default: return replay_.apply(move);
    }
}

void MoveRouter::endTurn(const MoveEvent& event) {
    bidding_.discard();
    trades_.discard();
    // The faces of a failed prison roll stay in view.
    if (!event.move || event.move->type != PRISON_ROLL_REQUEST) sitting_.lockControls();
    resumption_.correctAtTurnEnd(event.state);
    if (sitting_.isStopped()) return;

    const wire::Move last = event.move.value_or(wire::Move{});
    turns_.movetonextturnwithindex(event.state.nextturnindex, pauseAfter(last.square, last.die1));
}

}  // namespace online
