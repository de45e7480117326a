#pragma once

#include <algorithm>
#include <charconv>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/geometry.h"

namespace driver {

/// Reads a command line from the left. What does not fit throws, and becomes the error answer.
class Arguments {
public:
    explicit Arguments(std::string_view line) : rest_(line) {}

    std::string_view word() {
        rest_.remove_prefix(std::min(rest_.find_first_not_of(' '), rest_.size()));
        const std::string_view found = rest_.substr(0, rest_.find(' '));
        if (found.empty()) throw std::invalid_argument("an argument is missing");
        rest_.remove_prefix(std::min(found.size() + 1, rest_.size()));
        return found;
    }

    template <class Number>
    Number number(Number least, Number most) {
        const std::string_view text = word();
        Number value{};
        const auto read = std::from_chars(text.begin(), text.end(), value);
        if (read.ec != std::errc() || read.ptr != text.end() ||
            !(value >= least && value <= most)) {
            throw std::invalid_argument("bad number: " + std::string(text));
        }
        return value;
    }

    engine::Vec2 point() { return {number(-1e5f, 1e5f), number(-1e5f, 1e5f)}; }

    /// Everything after the last word read, blanks included.
    std::string_view rest() const { return rest_; }

private:
    std::string_view rest_;
};

}  // namespace driver
