/*
 * Keeps the store's picture of the turn current, so that a marker move can be put together later
 * without the table. A game start and a move go through one shared writer, which replaces the
 * whole set of turn fields. A local bid overwrites four bid fields and leaves the square, the seat
 * and the move type as the last full record set them.
 */
#include "online/exchange/turn_record.h"

#include "common/context.h"

namespace online {
namespace {

namespace key = common::key;

void record(const table::Table& table, const wire::Move& move, std::string score) {
    common::StorageWrapper& storage = table.context().storage;
    // The count that came with the move is kept only while the auction dialog is up and the bidder
    // is a real seat. Otherwise kUnused replaces it, so that no count from an earlier auction
    // lingers.
    const bool namesNextBidder =
        table.stage().isShown(table::Tag::AuctionDialog) && table.state().isSeat(move.bidIndex);
    storage.setIntegerForKey(key::kLastRequestType, static_cast<int>(move.type));
    storage.setIntegerForKey(key::kDestIndex, move.square);
    storage.setIntegerForKey(key::kBidIndex, move.bidIndex);
    storage.setValueForKey(key::kCurrentPlayerScore, std::move(score));
    storage.setIntegerForKey(key::kCurrentPlayerIndex, table.localSeat());
    storage.setIntegerForKey(key::kCurrentPlayerTurnIndex, move.seat);
    storage.setValueForKey(key::kScoreOfAllPlayers, wire::encodeMoney(move.allMoney));
    storage.setIntegerForKey(key::kBidIndexFromRoom,
                             namesNextBidder ? move.propertyCount : wire::kUnused);
}

}  // namespace

void recordGameStart(const table::Table& table) {
    const int seat = table.currentTurnIndex();
    const wire::Move none{.seat = seat,
                          .type = wire::MoveRequestType::NONE,
                          .allMoney = rulebook::scores(table.state())};
    record(table, none, std::to_string(table.player(seat).money));
    table.context().storage.setBoolForKey(key::kTradeOfferOpen, false);
}

void recordMove(const table::Table& table, const wire::Move& move) {
    const wire::Amount own{.value = table.player(table.localSeat()).money};
    const bool isFold = move.type == wire::MoveRequestType::FOLD_REQUEST;
    // A fold stores the amount that the move carries; every other move stores the local player's
    // money as the table has it now.
    record(table, move, wire::encodeAmount(isFold ? move.amount : own));
    table.context().storage.setIntegerForKey(key::kNextBidIndex, move.nextBidIndex);
}

void recordBid(const table::Table& table, const wire::Move& bid) {
    common::StorageWrapper& storage = table.context().storage;
    storage.setIntegerForKey(key::kBidIndex, bid.bidIndex);
    storage.setIntegerForKey(key::kNextBidIndex, bid.nextBidIndex);
    storage.setValueForKey(key::kCurrentPlayerScore, wire::encodeAmount(bid.amount));
    storage.setIntegerForKey(key::kBidIndexFromRoom, bid.propertyCount);
}

}  // namespace online
