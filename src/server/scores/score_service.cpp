/*
 * Turns a request's method, target and body into an HTTP status and a JSON text. answer splits the
 * target into path and query and picks a handler, which checks its input before it asks the
 * accounts for anything. Invalid requests are refused through failure, whose body has status 0 and
 * a message. A database error in a handler comes back up to answer, which logs the details and
 * sends only a general message.
 */
#include "server/scores/score_service.h"

#include "base/log.h"
#include "base/text.h"
#include "net/wire/json.h"

namespace server {
namespace {

using wire::JsonObject;

constexpr std::time_t kDay = 24 * 60 * 60;
constexpr std::time_t kWeek = 7 * kDay;

/// A player who has never given a name.
constexpr const char* kUnknownName = "Guest";
constexpr const char* kUnknownPicture = "user.png";

// The first pair with the name wins. The '=' is part of the prefix, so that page does not match
// pages=2. A name with nothing after its '=' gives an empty string, a missing one nullopt.
std::optional<std::string> parameter(std::string_view query, const std::string& name) {
    for (const std::string& pair : base::split(query, "&")) {
        if (pair.starts_with(name + '=')) return pair.substr(name.size() + 1);
    }
    return std::nullopt;
}

// Zero means no limit and nullopt an unknown filter, so a caller must test the optional and not
// its value. For today, a clock at 200000 has a remainder of 27200, and the period starts at
// 172800, a midnight in UTC. The week is the last seven days to the second, not a calendar week.
std::optional<std::time_t> startOfPeriod(std::string_view filter, std::time_t now) {
    if (filter.empty()) return 0;
    if (filter == "today") return now - now % kDay;
    if (filter == "weekly") return now - kWeek;
    return std::nullopt;
}

}  // namespace

HttpReply failure(HttpStatus status, std::string_view message) {
    return {status, JsonObject().add("status", 0).add("message", message).print()};
}

HttpReply ScoreService::answer(std::string_view method, std::string_view target,
                               std::string_view body) {
    const std::string_view path = target.substr(0, target.find('?'));
    // Without a '?' the path is the whole target, and a start one past its end would make substr
    // throw; the min gives an empty query instead.
    const std::string_view query = target.substr(std::min(target.size(), path.size() + 1));
    const auto wrongMethod = [] { return failure(HttpStatus::MethodNotAllowed, "Wrong method."); };
    try {
        if (path == "/get_player_score")
            return method == "GET" ? leaderboard(query) : wrongMethod();
        if (path == "/api/score_by_device_token")
            return method == "POST" ? readScore(body) : wrongMethod();
        if (path == "/api/update_score_by_devicetoken")
            return method == "POST" ? updateScore(body) : wrongMethod();
        return failure(HttpStatus::NotFound, "No such path.");
    } catch (const base::DatabaseError& error) {
        logging::error("The score service cannot use the database: {}", error.what());
        return failure(HttpStatus::ServerError, "The scores are not available.");
    }
}

HttpReply ScoreService::readScore(std::string_view body) {
    const std::string token = wire::JsonDocument(body).getJSONString("device_token");
    if (token.empty()) return failure(HttpStatus::BadRequest, "A device_token is needed.");

    const auto coins = accounts_.coinsOfDevice(token);
    std::vector<JsonObject> players;
    if (coins) players.emplace_back().add("playerscore", *coins);
    // An unknown device still gets HTTP 200, with status 0 and no players. The test is for
    // presence, so a wallet of 0 coins has status 1.
    return {.json = JsonObject().add("status", coins ? 1 : 0).add("PlayerList", players).print()};
}

HttpReply ScoreService::updateScore(std::string_view body) {
    const wire::JsonDocument request(body);
    const std::string token = request.getJSONString("device_token");
    const wire::JsonValue coins = request["player_score"];
    if (token.empty() || !coins.isNumber() || coins.integer() < 0) {
        return failure(HttpStatus::BadRequest,
                       "A device_token and a player_score of 0 or more are needed.");
    }
    // Only a game login makes an account, so that a wallet cannot be made up from nothing.
    if (!accounts_.setCoinsOfDevice(token, coins.integer())) {
        return failure(HttpStatus::NotFound, "No player has logged in on this device.");
    }
    return {.json = JsonObject().add("status", 1).print()};
}

HttpReply ScoreService::leaderboard(std::string_view query) {
    const auto since = startOfPeriod(parameter(query, "filter").value_or(""), clock_.date());
    // A missing page means the first; text that is no number becomes 0, which the check below
    // refuses.
    const int page = base::parseInt(parameter(query, "page").value_or("1")).value_or(0);
    if (!since) return failure(HttpStatus::BadRequest, "The filter is today or weekly.");
    if (page < 1) return failure(HttpStatus::BadRequest, "Pages are numbered from 1.");

    const Ranking ranking = accounts_.ranking(*since, page);
    std::vector<JsonObject> rows;
    for (const Profile& player : ranking.players) {
        rows.emplace_back()
            .add("playername", player.name.empty() ? kUnknownName : player.name)
            .add("playerscore", player.coins)
            .add("playerimageurl", player.picture.empty() ? kUnknownPicture : player.picture)
            .add("playercountry", player.country);
    }
    return {.json = JsonObject().add("players", rows).add("TotalPlayers", ranking.total).print()};
}

}  // namespace server
