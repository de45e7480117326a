#pragma once

namespace menu {

/// The four ways to start a game. The numbers are the tags of their buttons.
enum class MenuMode { VS_COMPUTER = 2010, LOCAL = 2011, ONLINE = 2012, PRIVATE = 2013 };

}  // namespace menu
