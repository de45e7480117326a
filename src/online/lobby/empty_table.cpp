/*
 * Puts a full-size layer with a titled top bar into the scene and takes it away again on
 * destruction. If the board's data has no cities, the bar stands alone, so the player can still go
 * back.
 */
#include "online/lobby/empty_table.h"

#include "table/table.h"

namespace online {

EmptyTable::EmptyTable(common::Context& context, engine::Node& scene, int board,
                       table::Callback onBack)
    : layer_(scene.add<engine::Layout>(engine::kVisibleSize)),
      stage_(context, *layer_, table::Venue::Online, board),
      topBar_(stage_) {
    topBar_.setTitle("Reconnecting...");
    topBar_.setChatVisible(false);
    topBar_.onBack(std::move(onBack));
    if (const auto cities = table::loadBoard(context, board).cities)
        board_.emplace(stage_, *cities);
}

EmptyTable::~EmptyTable() {
    if (layer_) layer_->removeFromParent();
}

}  // namespace online
