/*
 * Turns profiles and result codes into the JSON that the apps read. Both records of a player are
 * built on addProfile and then add members of their own. The functions that take a JsonObject fill
 * the one they are given and return it, so that calls can be chained.
 */
#include "server/rooms/records.h"

#include "net/wire/frame.h"

namespace server {

using wire::JsonObject;

std::string resultFrame(wire::WireRequestCode code, int result, std::string_view message) {
    if (message.empty()) return wire::responseFrame(code, result, R"({"msg":""})");
    return wire::responseFrame(code, result, JsonObject().add("msg", message).print());
}

JsonObject& addProfile(JsonObject& json, const Profile& player) {
    return json.add("playerid", player.id)
        .add("playername", player.name)
        .add("playerimageurl", player.picture)
        .add("playercountry", player.country)
        .add("playerfacebookid", player.socialId)
        .add("playerscore", player.coins)
        .add("playergameplayed", player.gamesPlayed)
        .add("playergamewin", player.gamesWon)
        .add("playerboxtype", player.colour)
        .add("playervirtual", player.isComputer);
}

// Apps read a session id and a device token of the other players, but have no use for either.

JsonObject listEntry(const Profile& player, bool isPlaying) {
    // The chain fills this local object through the reference that addProfile returns, and the
    // object itself is then returned by value.
    JsonObject json;
    addProfile(json, player).add("playersessionid", 0).add("playergameplayingstatus", isPlaying);
    return json;
}

// The name goes out twice, as playername and as username.
JsonObject& addNewcomer(JsonObject& json, const Profile& player) {
    return addProfile(json, player)
        .add("username", player.name)
        .add("playersessionid", 0)
        .add("playerdevicetoken", "")
        .addBool("playergameplayingstatus", true);
}

}  // namespace server
