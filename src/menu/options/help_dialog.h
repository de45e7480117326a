#pragma once

#include "menu/ui/stage.h"

namespace menu {

/// The rules, as a list of illustrated cards in the currency of the chosen board.
void renderHelpLayout(Stage stage);

}  // namespace menu
