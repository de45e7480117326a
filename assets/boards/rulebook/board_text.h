#pragma once

#include <string_view>

namespace rulebook {

/// The six boards exactly as "country_board_selection" of en.json has them, for programs that read
/// no assets. The build generates it from assets/boards/ (link velkor_board_text).
std::string_view englishBoardText();

}  // namespace rulebook
