/*
 * Copies members of the server's JSON into the client's plain records, for notices and replies
 * alike. readPlayer and buildRoomData are the shared bases: readers of larger messages start from
 * them, then add or overwrite what their message spells differently. Nothing here reports an
 * error. An absent number comes out as -1, and a caller that cares has to check for it.
 */
#include "net/readers.h"

#include "base/text.h"
#include "net/wire/codes.h"

namespace Tarnwick {
namespace {

using wire::JsonValue;

// The initializers must keep the order of the fields in player_struct, or the code does not
// compile. The playing status is true for 1 alone: 0, 2 and the -1 of an absent member all give
// false.
player_struct readPlayer(const JsonValue& json) {
    return {.playername = json.getJSONString("playername"),
            .playerid = json.getJSONString("playerid"),
            .playerscore = json.getJSONInt("playerscore"),
            .playervirtual = json.getJSONInt("playervirtual"),
            .playersessionid = json.getJSONInt("playersessionid"),
            .playergameplayed = json.getJSONInt("playergameplayed"),
            .playergamewin = json.getJSONInt("playergamewin"),
            .playercountry = json.getJSONString("playercountry"),
            .playerimageurl = json.getJSONString("playerimageurl"),
            .playerfacebookid = json.getJSONString("playerfacebookid"),
            .playerdevicetoken = json.getJSONString("playerdevicetoken"),
            .playerboxtype = json.getJSONInt("playerboxtype"),
            .playergameplayingstatus = json.getJSONInt("playergameplayingstatus") == 1};
}

player_struct readOwnRecord(const JsonValue& json) {
    player_struct player = readPlayer(json);
    player.playergameversion = json.getJSONString("playergameversion");
    player.playergamedesc = json.getJSONString("playergamedesc");
    player.playergamepackage = json.getJSONString("playergamepackage");
    player.playergameplatform = json.getJSONString("playergameplatform");
    player.playergametitle = json.getJSONString("playergametitle");
    player.ios_current_version = json.getJSONString("ios_current_version");
    player.ios_min_version = json.getJSONString("ios_min_version");
    player.android_current_version = json.getJSONString("android_current_version");
    player.android_min_version = json.getJSONString("android_min_version");
    // No JSON member is read for latestversion; it repeats the Android version.
    player.latestversion = player.android_current_version;
    player.version_update_displaymsg = json.getJSONInt("version_update_displaymsg");
    player.version_update_msg = json.getJSONString("version_update_msg");
    player.msg = json.getJSONString("msg");
    player.daily_bonus = json.getJSONInt("daily_bonus");
    player.connectiontype = json.getJSONInt("connectiontype");
    return player;
}

}  // namespace

LoginReply readLoginReply(const JsonValue& json, bool wasPlaying) {
    // Player and room are read from the same flat object. The 0 is the room's result, as a login
    // has no update type to put there.
    LoginReply reply{.player = readOwnRecord(json), .room = readLiveRoom(json, 0)};
    reply.room.activeplayercount = json.getJSONInt("activeplayercount");
    reply.room.realplayercount = json.getJSONInt("realplayercount");
    // The number is read again because readPlayer has already turned an absent status, -1, into
    // false. If wasPlaying is true, the field then goes back to true, while a 0 or 1 from the
    // server stands.
    const int playing = json.getJSONInt("playergameplayingstatus");
    if (playing != 0 && playing != 1) reply.player.playergameplayingstatus = wasPlaying;

    // The connectiontype in the reply decides, not the one that the client sent. It also selects
    // the member that holds the session id.
    const bool rejoin =
        reply.player.connectiontype == static_cast<int>(wire::ConnectionType::Rejoin);
    reply.sessionId = json.getJSONInt(rejoin ? "sid" : "playersessionid");
    if (rejoin) {
        reply.room.room.countrySelection = json.getJSONInt("countryselection");
        // Clears the counts of the players in the room; reply.player keeps its own.
        for (player_struct& player : reply.room.players) {
            player.playergameplayed = player.playergamewin = 0;
        }
    }
    return reply;
}

// The owner, name, board, player counts and result are not read here and keep their defaults, so
// callers that need them fill them in. An absent maxuser gives -1, not the struct's default of 0.
room_struct buildRoomData(const JsonValue& json) {
    return {.roomId = json.getJSONString("roomid"),
            .maxUsers = json.getJSONInt("maxuser"),
            .minUsers = json.getJSONInt("minuser"),
            .isActive = json.getJSONBool("isactive"),
            .privateCode = json.getJSONInt("privatecode"),
            .turnTime = json.getJSONInt("turntime"),
            .msg = json.getJSONString("msg")};
}

lobby_struct buildLobbyData(const JsonValue& json) {
    return {.id = json.getJSONString("id"),
            .owner = json.getJSONString("owner"),
            .maxUsers = json.getJSONInt("maxuser"),
            .name = json.getJSONString("name"),
            .isPrimary = json.getJSONBool("isPrimary")};
}

move_struct buildMoveEvent(const JsonValue& json) {
    return {.sender = json.getJSONString("sender"),
            .movedata = json.getJSONString("movedata"),
            .virtualPlayerTurnData = json.getJSONString("virtualPlayerTurnData"),
            .nextturn = json.getJSONString("nextturn"),
            .id = json.getJSONString("id"),
            .nextturnindex = json.getJSONInt("nextturnindex"),
            .emptyturn = json.getJSONObjectArray("emptyturn"),
            .bgplayercityinfo = json.getJSONString("bgplayercityinfo"),
            .tokenposition = json.getJSONObjectArray("tokenposition"),
            .score = json.getJSONObjectArray("score"),
            .appfgplayerindex = json.getJSONObjectArray("appfgplayerindex"),
            .leftplayerindexarray = json.getJSONObjectArray("leftplayerindexarray"),
            .gameplaying_status = json.getJSONObjectArray("gameplaying_status"),
            .prisonsettled = json.getJSONObjectArray("prisonsettled"),
            .leftplayerindex = json.getJSONInt("leftplayerindex"),
            .lastmovestring = json.getJSONString("lastmovestring"),
            .lastvirtualmovestring = json.getJSONString("lastvirtualmovestring"),
            .lastrequesttype = json.getJSONObjectArray("lastrequesttype"),
            .reconnect = json.getJSONInt("reconnect"),
            .realplayercount = json.getJSONInt("realplayercount")};
}

// Past moves are read for four texts only. The numbers in these records therefore stay 0, not the
// -1 that buildMoveEvent gives for absent members, and the lists stay empty.
std::vector<move_struct> buildMoveHistory(const JsonValue& json) {
    std::vector<move_struct> moves;
    for (const JsonValue& move : json["history"].children()) {
        moves.push_back({.sender = move.getJSONString("sender"),
                         .movedata = move.getJSONString("movedata"),
                         .nextturn = move.getJSONString("nextturn"),
                         .id = move.getJSONString("id")});
    }
    return moves;
}

// Here the name comes as username and the status as a JSON boolean. Both must be set after
// readPlayer, which fills the same fields from playername and from a number.
player_struct readSubscriber(const JsonValue& json) {
    player_struct player = readPlayer(json);
    player.playername = json.getJSONString("username");
    player.playergameplayingstatus = json.getJSONBool("playergameplayingstatus");
    return player;
}

// The caller decides what result means: 0 for a login, the update type for a notice, the result
// code for a reply. Players keep the order of the array, on which the seat order rests.
liveroom_struct readLiveRoom(const JsonValue& json, int result) {
    liveroom_struct live{.room = buildRoomData(json), .result = result};
    for (const JsonValue& player : json.elements("players")) {
        live.players.push_back(readPlayer(player));
    }
    return live;
}

Properties readProperties(const std::string& text) {
    const wire::JsonDocument json(text);
    Properties properties;
    if (!json.isObject()) return properties;
    for (const JsonValue& member : json.children()) {
        // emplace does not overwrite, so if a name comes twice the first value stays.
        properties.emplace(member.name(), member.text());
    }
    return properties;
}

std::vector<std::string> readNames(const std::string& list) {
    std::vector<std::string> names = base::split(list, ";");
    // The closing separator leaves an empty last piece: "a;b;" splits into "a", "b" and "", and
    // two names remain. Whatever the last piece holds is dropped, so "a;b" would give "a" alone.
    // The check is needed because pop_back on an empty vector is undefined.
    if (!names.empty()) names.pop_back();
    return names;
}

}  // namespace Tarnwick
