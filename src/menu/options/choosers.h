#pragma once

#include "menu/ui/stage.h"

/// The language and the board. The first run asks for one after the other.
namespace menu {

/// True until the board chooser has been answered or closed once.
bool isFirstRun(const common::StorageWrapper& storage);

/// Without `onClosed` there is no close button, and a language must be picked.
void renderChangeLaguage(Stage stage, Click onClosed);

void renderSelectBoard(Stage stage);

}  // namespace menu
