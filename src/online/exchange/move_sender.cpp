/*
 * Builds the moves that this device sends and hands them to the host. `about` fills in the seat,
 * its colour and its money, `moveFor` adds what the kind of act needs, and `sendData` stamps the
 * sender and all balances just before encoding.
 */
#include "online/exchange/move_sender.h"

#include <cstdlib>

#include "common/context.h"
#include "rulebook/special_squares.h"

namespace online {
namespace {

using Kind = table::Act::Kind;

MoveType typeOf(Kind kind) {
    switch (kind) {
        case Kind::Moved: return MoveType::SETPOSITION_REQUEST;
        case Kind::SquareApplied: return MoveType::TAX_REQUEST;
        case Kind::RentPaid: return MoveType::RENT_REQUEST;
        case Kind::Bought: return MoveType::BUY_REQUEST;
        case Kind::Built: return MoveType::BUILD_REQUEST;
        case Kind::Sold: return MoveType::SELL_REQUEST;
        case Kind::Mortgaged: return MoveType::MORTGAGE_REQUEST;
        case Kind::Redeemed: return MoveType::REDEEM_REQUEST;
        case Kind::PrisonFeePaid: return MoveType::PRISON_PAY_REQUEST;
        case Kind::PrisonRollFailed: return MoveType::PRISON_ROLL_REQUEST;
    }
    return MoveType::NONE;
}

}  // namespace

// The amount starts as the seat's balance, so a caller that wants to send a price or a change must
// overwrite it.
wire::Move MoveSender::about(int seat, MoveType type, int square) const {
    const rulebook::struct_player& player = table_.player(seat);
    return {.colour = player.colour,
            .seat = seat,
            .square = square,
            .type = type,
            .amount = {.value = player.money}};
}

void MoveSender::sendData(wire::Move move) {
    table_.stage().breadcrumb("sendData");
    if (!host_.isConnected()) return;
    // The sender and the acting seat can differ, as when the relay echoes a move of the server's
    // seat. The host is therefore given the id and name of the acting member.
    move.senderSeat = table_.localSeat();
    move.allMoney = getAllPlayerScore();
    const Member& actor = roster_.member(move.seat);
    host_.sendMove(wire::encodeMove(move), actor.id, actor.name);
    table_.context().storage.setValueForKey(common::key::kCurrentPlayerName, actor.name);
}

std::vector<int> MoveSender::getAllPlayerScore() const {
    return rulebook::scores(table_.state());
}

void MoveSender::sendAct(const table::Act& act) {
    sendData(moveFor(act));
}

/// The amount field is the change of money in some moves, and the new balance in the others.
wire::Move MoveSender::moveFor(const table::Act& act) const {
    wire::Move move = about(act.seat, typeOf(act.kind), act.square);
    move.die1 = act.roll.die1;
    move.die2 = act.roll.die2;
    // The sign moves into the flag: -200 becomes a debit of 200.
    const wire::Amount change{.debit = act.amount < 0, .value = std::abs(act.amount)};
    switch (act.kind) {
        // Falls through because a roll also reports its total, which the act keeps in `count`.
        case Kind::Moved: move.spare = act.square; [[fallthrough]];
        case Kind::PrisonRollFailed: move.diceSum = act.count; break;
        case Kind::SquareApplied:
            move.diceSum = act.count;
            // A square that sends the player elsewhere keeps the balance from `about`; other
            // special squares report the change of money.
            if (!rulebook::effectOf(act.square, act.count).moveTo) move.amount = change;
            break;
        case Kind::Built:
        case Kind::Sold: move.propertyCount = act.count; [[fallthrough]];
        case Kind::RentPaid:
        case Kind::PrisonFeePaid: move.amount = change; break;
        // Sends the bare price and leaves the debit flag as `about` set it.
        case Kind::Redeemed: move.amount.value = change.value; break;
        // Nothing to add: the amount stays the balance.
        case Kind::Bought:
        case Kind::Mortgaged: break;
    }
    return move;
}

void MoveSender::sendTimeOut(int bidIndex) {
    // The move is about the seat whose turn it is, which need not be the local one.
    const int seat = table_.currentTurnIndex();
    wire::Move done = about(seat, MoveType::DONE_REQUEST, table_.player(seat).square());
    // The marker fills the fields that a normal DONE_REQUEST leaves unused, which tells the two
    // apart. `bidIndex` holds it too unless the caller passes another value.
    done.die1 = done.die2 = done.diceSum = wire::kTimeOutMarker;
    done.propertyCount = done.spare = done.nextBidIndex = wire::kTimeOutMarker;
    done.bidIndex = bidIndex;
    sendData(done);
}

}  // namespace online
