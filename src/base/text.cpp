/*
 * Splits, joins, trims, parses and shortens text. Whatever counts or cuts characters first goes
 * through validUtf8, because the walk in characterStarts relies on valid UTF-8. Pango then tells
 * where a reader's character begins, and cuts fall on those byte offsets. No function keeps state;
 * splitViews and trim return views, which last no longer than the caller's text.
 */
#include "base/text.h"

#include <fmt/format.h>
#include <pango/pango-break.h>

#include <algorithm>
#include <charconv>
#include <memory>

namespace base {
namespace {

/// The byte offset at which each character of a valid text begins.
std::vector<std::size_t> characterStarts(const std::string& text) {
    // One more than the code points, because Pango also marks the position after the last.
    std::vector<PangoLogAttr> marks(g_utf8_strlen(text.c_str(), -1) + 1);
    pango_get_log_attrs(text.c_str(), static_cast<int>(text.size()), -1,
                        pango_language_get_default(), marks.data(), static_cast<int>(marks.size()));
    std::vector<std::size_t> starts;
    const char* at = text.c_str();
    for (std::size_t index = 0; *at != '\0'; ++index, at = g_utf8_next_char(at)) {
        // A code point that joins its base is no cursor position: "e" with a combining accent
        // (U+0301), then "x", gives the offsets 0 and 3.
        if (marks[index].is_cursor_position) starts.push_back(at - text.c_str());
    }
    return starts;
}

}  // namespace

// The separator must not be empty, as its first character is read. "a,,b" split at "," gives "a",
// "" and "b"; "a," gives "a" and "".
std::vector<std::string_view> splitViews(std::string_view text, std::string_view separator) {
    std::vector<std::string_view> pieces;
    if (text.empty()) return pieces;
    // Enough for every piece, found at the cost of one pass and no regrowth.
    pieces.reserve(std::ranges::count(text, separator.front()) + 1);
    for (auto end = text.find(separator); end != text.npos; end = text.find(separator)) {
        pieces.push_back(text.substr(0, end));
        text.remove_prefix(end + separator.size());
    }
    pieces.push_back(text);
    return pieces;
}

std::vector<std::string> split(std::string_view text, std::string_view separator) {
    const std::vector<std::string_view> pieces = splitViews(text, separator);
    return {pieces.begin(), pieces.end()};
}

std::string join(const std::vector<std::string>& pieces, std::string_view separator) {
    return fmt::to_string(fmt::join(pieces, separator));
}

std::string join(const std::vector<int>& numbers, std::string_view separator) {
    return fmt::to_string(fmt::join(numbers, separator));
}

std::string_view trim(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\r\n";
    const auto first = text.find_first_not_of(kBlanks);
    // Without this, substr would throw on a text of blanks alone.
    if (first == text.npos) return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

std::optional<int> parseInt(std::string_view text) {
    int number = 0;
    const char* const end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, number);
    // The first test refuses a missing number or one beyond int, the second trailing characters,
    // as in "12a". Leading blanks and "+" are refused too.
    if (result.ec != std::errc() || result.ptr != end) return std::nullopt;
    return number;
}

std::string stringReplace(std::string text, std::string_view from, std::string_view to) {
    const auto at = text.find(from);
    if (at != text.npos) text.replace(at, from.size(), to);
    return text;
}

std::size_t characterCount(std::string_view text) {
    return characterStarts(validUtf8(text)).size();
}

std::string firstCharacters(std::string_view text, std::size_t count) {
    std::string valid = validUtf8(text);
    const auto starts = characterStarts(valid);
    if (count < starts.size()) valid.resize(starts[count]);
    return valid;
}

std::string shorten(std::string_view text, std::size_t limit, std::size_t keep,
                    std::string_view ending) {
    // With a limit of 10 and a keep of 8, ten characters stay whole and eleven become eight plus
    // the ending.
    if (characterCount(text) <= limit) return std::string(text);
    return firstCharacters(text, keep).append(ending);
}

std::string upperCase(std::string_view text) {
    const std::string valid = validUtf8(text);
    const std::unique_ptr<gchar, decltype(&g_free)> upper(
        g_utf8_strup(valid.c_str(), static_cast<gssize>(valid.size())), g_free);
    return upper.get();
}

std::string validUtf8(std::string_view text) {
    // An empty view may hold a null pointer, which GLib would not take.
    if (text.empty()) return {};
    const std::unique_ptr<gchar, decltype(&g_free)> valid(
        g_utf8_make_valid(text.data(), static_cast<gssize>(text.size())), g_free);
    return valid.get();
}

}  // namespace base
