#pragma once

namespace common {

/// The tags of the pop-ups that the menu and both game scenes have alike.
enum class PopupTag { Toast = 20183, ActivityIndicator = 8006, Quit = 7002, Yes = 1, No = 0 };

}  // namespace common
