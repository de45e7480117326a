#pragma once

#include <utility>

#include "table/turn.h"

namespace table {

/// A table with the collaborators that play at it, wired together.
struct Play {
    Play(common::Context& context, engine::Node& scene, TableSetup setup, TableHost& host)
        : table(context, scene, std::move(setup)),
          banker(table),
          dealing(table, banker, host),
          turn(table, banker, dealing, host) {}

    Table table;
    Banker banker;
    Dealing dealing;
    Turn turn;
};

}  // namespace table
