#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace base {

/// Every piece between separators, empty ones included. An empty text has no pieces.
std::vector<std::string> split(std::string_view text, std::string_view separator);
/// The same pieces, as views into the text, which spares a copy of each.
std::vector<std::string_view> splitViews(std::string_view text, std::string_view separator);
std::string join(const std::vector<std::string>& pieces, std::string_view separator);
std::string join(const std::vector<int>& numbers, std::string_view separator);
std::string_view trim(std::string_view text);

/// The number, if the whole text is one in decimal and it fits.
std::optional<int> parseInt(std::string_view text);

/// Replaces the first occurrence only.
std::string stringReplace(std::string text, std::string_view from, std::string_view to);

/// Counts characters as a reader does: accents, vowel signs and joined emoji stay with their base.
std::size_t characterCount(std::string_view text);
/// The first `count` characters, never cut inside one.
std::string firstCharacters(std::string_view text, std::size_t count);
/// The text if it has at most `limit` characters, else its first `keep` followed by `ending`.
std::string shorten(std::string_view text, std::size_t limit, std::size_t keep,
                    std::string_view ending = "..");
/// Every letter in its capital form, in any script that has them.
std::string upperCase(std::string_view text);
/// The text with every byte that is not part of a UTF-8 character replaced.
std::string validUtf8(std::string_view text);

}  // namespace base
