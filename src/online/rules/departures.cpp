/*
 * Applies departures to the match and decides how the game goes on. Server notices, a resumed room
 * state and bankrupt computer seats arrive through different methods, but each seat taken out
 * passes through `retire`. If the local seat is lost, or is the last one playing, `Ending` takes
 * over. Otherwise the auction, the trade or the turn that may have waited for the seat is moved
 * along.
 */
#include "online/rules/departures.h"

#include <algorithm>

#include "base/log.h"
#include "net/wire/codes.h"
#include "online/lobby/room.h"
#include "online/messages.h"

namespace online {
namespace {

using namespace std::chrono_literals;

const std::string kHasLeft = " has left the game";
const std::string kWonText = "You won the game";

/// The server dropped the player, whose app had stopped answering.
bool wasDropped(const Tarnwick::liveroom_struct& room) {
    return room.reqtype == static_cast<int>(wire::WireRequestCode::HEALTH);
}

// Copes with a list shorter than the table: for {5, 7}, seat 1 gives 7 and seat 2 gives
// `otherwise`. The seat must not be negative.
int entryOf(const std::vector<int>& list, int seat, int otherwise) {
    return seat < std::ssize(list) ? list[seat] : otherwise;
}

}  // namespace

Departures::Departures(Sitting& sitting, Ending& ending, TurnClock& clock, TurnPassing& turns,
                       Bidding& bidding, Trades& trades)
    : sitting_(sitting),
      ending_(ending),
      clock_(clock),
      turns_(turns),
      bidding_(bidding),
      trades_(trades) {}

void Departures::onSignOutFromRoomDone(const Tarnwick::liveroom_struct& room,
                                       const std::string& leftId, const std::string& leftName) {
    sitting_.view.stage.breadcrumb("onSignOutFromRoomDone");
    const int seat = room.leftplayerindex;
    // The notice names the player by index and by id. Both must lead to the same seat, or the
    // wrong one could be retired.
    if (sitting_.roster.seatOf(leftId) != seat) {
        return logging::warning("Dropped a sign-out notice for a player who is not at seat {}",
                                seat);
    }
    if (sitting_.isStopped() || !sitting_.table.state().isPlaying(seat)) return;
    // Stopped only after the checks above, so a notice that is ignored leaves the watchdog
    // running.
    turns_.stopWatchdog();
    // Must be up to date before `otherSeatLeft`, which reads it to find out whether anyone else
    // can still act.
    sitting_.setRealPlayerCount(room.realplayercount);

    if (sitting_.roster.isVirtualPlayer()) {
        // Whether the seat counts as bankrupt is decided from this amount further on, so the
        // server's score is taken over first. If the list has no entry for the seat, the present
        // amount stays, within the limit on both sides.
        int& money = sitting_.table.state().players[seat].money;
        money = std::clamp(entryOf(room.score, seat, money), -wire::kMoneyLimit, wire::kMoneyLimit);
    }
    if (sitting_.roster.isLocal(seat)) return localSeatLeft(room);
    otherSeatLeft(seat, leftName, wasDropped(room));
}

void Departures::otherSeatLeft(int seat, const std::string& name, bool wasDropped) {
    const Roster& roster = sitting_.roster;
    // Turn and relay are read before the seat is retired, so that they describe the game at the
    // moment of leaving.
    const int turnSeat = sitting_.turnSeat();
    const bool wasRelay = seat == roster.getSendIndex();
    updateAllVectorsWhenPlayerLeft(seat);
    if (isLastAtTable()) return ending_.win(reasonOfWin(name));
    announceDeparture(name);

    // No other device carries on the turn of a computer whose relay was dropped. With local seat
    // 0, relay 1 and computer 2 on turn, losing seat 1 also takes out seat 2, and seat 0 wins.
    if (wasRelay && wasDropped && roster.isComputer(turnSeat)) return takeOutComputer(turnSeat);
    if (seat == turnSeat) {
        sitting_.view.seats.stopBlinkingBackground();
        // The others bid on in an auction that its opener has left; the server passes the turn
        // when it ends, or if that never arrives, the countdown finds a way on.
        if (bidding_.isOpen()) return bidding_.seatLeft(seat);
        return clock_.run();
    }
    bidding_.seatLeft(seat);
    trades_.seatLeft(seat);
    // One person left means the local player. If this device is still busy waiting, no other
    // person can end the wait, so the turn is passed from here.
    const bool nobodyElseCanAct = sitting_.realPlayerCount() == 1 && sitting_.host.isBusy();
    if (nobodyElseCanAct && (roster.isLocal(turnSeat) || roster.isComputer(turnSeat))) {
        turns_.passUnattendedTurn(turnSeat);
    }
}

void Departures::localSeatLeft(const Tarnwick::liveroom_struct& room) {
    const int seat = sitting_.table.localSeat();
    // Read before the seat is retired, because the message depends on the money held on leaving.
    const bool inDebt = sitting_.table.player(seat).inDebt();
    updateAllVectorsWhenPlayerLeft(seat);
    // A drop by the server outranks the other reasons, and debt outranks skipped turns. A player
    // in debt with too many skipped turns is therefore told of the bankruptcy, unless the server
    // dropped them.
    if (entryOf(room.emptyturn, seat, 0) > kMostSkippedTurns && !wasDropped(room) && !inDebt) {
        turns_.updateEmptyTurnLayout(seat);
        return loseSeat(messages::kSkippedTurns);
    }
    loseSeat(inDebt && !wasDropped(room) ? "You are bankrupt"
                                         : messages::tooSlow(messages::Slow::DroppedByServer));
}

void Departures::updateLeftPlayerData(const wire::RoomState& state) {
    for (const int seat : wire::seatsThatLeft(state)) {
        if (sitting_.isStopped() || !sitting_.table.state().isPlaying(seat)) continue;
        retire(seat, table::Departure::Bankrupt);
        if (sitting_.roster.isLocal(seat)) {
            // `SeatGoneOnResume` has the value 5, so this text ends in five exclamation marks,
            // while `DroppedByServer` gives two.
            return loseSeat(messages::tooSlow(messages::Slow::SeatGoneOnResume));
        }
    }
    // Checked after the loop, when all missed departures have been applied. If the game has
    // stopped meanwhile, `win` does nothing.
    if (isLastAtTable()) ending_.win(kWonText);
}

void Departures::computerGivesUp(int seat) {
    if (sitting_.roster.isComputer(seat)) return takeOutComputer(seat);
    // A person is out only when the server says so, for they may be back this very moment.
    if (sitting_.roster.isRelay()) sitting_.host.manuallySingOutOneVirtualPlayer(seat);
}

void Departures::takeOutComputer(int seat) {
    if (!sitting_.table.state().isPlaying(seat)) return;
    // Each device retires the seat itself, but only the relay tells the server. The notice that
    // comes back finds the seat out already and is ignored.
    if (sitting_.roster.isRelay()) sitting_.host.manuallySingOutOneVirtualPlayer(seat);
    updateAllVectorsWhenPlayerLeft(seat);
    if (isLastAtTable()) return ending_.winAndLeave(kWonText);
    announceDeparture(sitting_.table.nameOf(seat));
}

void Departures::updateAllVectorsWhenPlayerLeft(int seat) {
    const bool bankrupt = sitting_.table.player(seat).inDebt();
    retire(seat, bankrupt ? table::Departure::Bankrupt : table::Departure::Left);
}

void Departures::retire(int seat, table::Departure mark) {
    sitting_.play.banker.retire(seat);
    sitting_.view.seats.markDeparture(seat, mark);
    sitting_.view.seats.hideMoney(seat);
}

void Departures::loseSeat(const std::string& message) {
    // Stored for the session's end. `onRejoined` in the scene clears the mark when a seat is
    // regained.
    setSignOut(sitting_.context.storage, true);
    ending_.abandon(message);
}

/// The turn pass that may follow takes any toast away, so it is shown again just after that.
void Departures::announceDeparture(const std::string& name) {
    // The text is captured by value, because the second toast comes 0.3 seconds later, when `name`
    // may no longer exist.
    const auto toast = [this, text = name + kHasLeft] { sitting_.host.showToast(text); };
    toast();
    sitting_.timers.run(engine::sequence(engine::wait(0.3s), toast));
}

bool Departures::isLastAtTable() const {
    // Compares the whole list: for local seat 2, {2} is true, while {0, 2}, {0} and an empty list
    // are false.
    return rulebook::playingSeats(sitting_.table.state()) ==
           std::vector{sitting_.table.localSeat()};
}

std::string Departures::reasonOfWin(const std::string& leftName) const {
    const table::Table& table = sitting_.table;
    // The poorest seat need not be the one that just left. It is named only if it is out with less
    // than 1, so exactly 0 counts as bankrupt here.
    const int poorest = rulebook::poorestSeat(table.state());
    const bool bankrupt = table.player(poorest).isOut() && table.player(poorest).money < 1;
    return bankrupt ? table.nameOf(poorest) + " declared bankrupt." : leftName + kHasLeft;
}

}  // namespace online
