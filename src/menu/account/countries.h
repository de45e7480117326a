#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace menu {

/// The countries that a player can belong to, numbered from 1. Country 12 is stored as "12.png",
/// the name of its flag.
class Countries {
public:
    /// From the language text "country_flag_array", whose first piece is not a country.
    explicit Countries(std::string_view names);

    int count() const { return static_cast<int>(names_.size()) - 1; }
    std::string name(int country) const;

    /// The default country stands in for a flag that names none.
    int withFlag(std::string_view flag) const;
    static std::string flag(int country) { return std::to_string(country) + ".png"; }

private:
    bool exists(int country) const { return country >= 1 && country <= count(); }

    std::vector<std::string> names_;
};

}  // namespace menu
