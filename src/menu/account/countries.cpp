/*
 * Looks up country names by number and turns a flag's file name back into that number.
 */
#include "menu/account/countries.h"

#include "base/text.h"

namespace menu {

namespace {

constexpr int kDefaultCountry = 77;

}  // namespace

Countries::Countries(std::string_view names) : names_(base::split(names, ",")) {}

std::string Countries::name(int country) const {
    return exists(country) ? names_[country] : "";
}

int Countries::withFlag(std::string_view flag) const {
    // "12.png" is cut to "12". Where no number can be parsed, 0 fails exists() and the default
    // country is returned.
    const int country = base::parseInt(flag.substr(0, flag.find('.'))).value_or(0);
    return exists(country) ? country : kDefaultCountry;
}

}  // namespace menu
