#pragma once

#include "net/wire/move.h"
#include "table/table.h"

/// The stored turn state, from which the moves that announce a hidden app are made.
namespace online {

void recordGameStart(const table::Table& table);
void recordMove(const table::Table& table, const wire::Move& move);
/// A bid made on this device, before the server has relayed it.
void recordBid(const table::Table& table, const wire::Move& bid);

}  // namespace online
