#pragma once

#include <optional>

#include "table/view/board_view.h"
#include "table/view/top_bar.h"

namespace online {

/// The board and the top bar that a rejoining player sees until the server says who sits where.
class EmptyTable {
public:
    EmptyTable(common::Context& context, engine::Node& scene, int board, table::Callback onBack);
    ~EmptyTable();

private:
    engine::NodeRef<engine::Node> layer_;
    table::Stage stage_;
    table::TopBar topBar_;
    std::optional<table::BoardView> board_;
};

}  // namespace online
