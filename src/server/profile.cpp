/*
 * Turns the JSON of a request into a Profile with bounded texts and no negative counts, since
 * other players get to see it.
 */
#include "server/profile.h"

#include <algorithm>

#include "base/text.h"
#include "net/wire/json.h"
#include "net/wire/names.h"

namespace server {
namespace {

constexpr std::size_t kTextBytes = 128;
constexpr std::size_t kAddressBytes = 1024;

// Skips what is not a letter instead of stopping there, so "A1B" gives "AB", and only kept letters
// count towards the limit.
std::string nameOf(std::string_view text) {
    std::string name;
    for (const char c : text) {
        if (name.size() == wire::kLongestName) break;
        if (wire::isNameLetter(c)) name += c;
    }
    return name;
}

}  // namespace

Profile readProfile(const wire::JsonValue& request) {
    // The limit is in bytes and may cut a character in half, so validUtf8 has to come after the
    // cut.
    const auto text = [&](const char* name, std::size_t limit = kTextBytes) {
        return base::validUtf8(request.getJSONString(name).substr(0, limit));
    };
    const auto count = [&](const char* name) { return std::max(0, request.getJSONInt(name)); };
    return {.name = nameOf(request.getJSONString("playername")),
            .picture = text("playerimageurl", kAddressBytes),
            .country = text("playercountry"),
            .socialId = text("playerfacebookid"),
            .coins = count("playerscore"),
            .gamesPlayed = count("playergameplayed"),
            .gamesWon = count("playergamewin"),
            .colour = count("playerboxtype")};
}

}  // namespace server
