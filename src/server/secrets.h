#pragma once

#include <string>
#include <string_view>

/// Values that nobody may predict. They never come from the seeded source of the games.
namespace server {

/// A number of exactly `digits` digits, at most nine.
int secretNumber(int digits);
/// Fifteen hexadecimal digits: as many as a string holds without allocating.
std::string secretId();

/// Takes as long for a near miss as for a wild guess.
bool sameSecret(std::string_view a, std::string_view b);

}  // namespace server
