/*
 * Turns a login, or a computer player who is to sit in a room, into the JSON text of a signed
 * request. Both builders format the signer's time, pass that text with the player's name and the
 * secret key to wire::signature, and print one flat JSON object. They keep no state, so the time
 * and the key are as current as the Signer that the caller hands in.
 */
#include "net/login.h"

#include "net/wire/json.h"
#include "net/wire/signing.h"

namespace Tarnwick {
namespace {

// Goes out as playerkeepalive in both requests, so a change here reaches people and computer
// players alike.
constexpr int kKeepAlive = 6;
constexpr const char* kPackage = "org.velkor.game";

}  // namespace

// The time is formatted once and used twice, so the text sent as playertimestamp is the very text
// that was signed. The user name is sent as userName and as playername, and is also the name in
// the signature.
std::string buildAuthRequest(const Login& login, const Signer& signer) {
    const std::string timestamp = wire::getODataUTCDateFilter(signer.now);
    return wire::JsonObject()
        .add("userName", login.userName)
        .add("playertimestamp", timestamp)
        .add("playername", login.userName)
        .add("isRegistration", login.isRegistration)
        .add("playerid", login.accountID)
        .add("isGuest", login.isGuest)
        .add("playerfacebookid", login.socialId)
        .add("playerimageurl", login.imageUrl)
        .add("playersignature", wire::signature(timestamp, login.userName, signer.secretKey))
        .add("playerscore", login.score)
        .add("playercountry", login.country)
        .add("playerkeepalive", kKeepAlive)
        .add("playerrecoverytime", signer.recoveryAllowance)
        .add("playerlinecolor", "#FFFFFF")
        .add("playergameplayed", login.gamesPlayed)
        .add("playergamewin", login.gamesWon)
        .add("playeractive", false)
        .add("playertoken", login.token)
        .add("playerboxtype", login.boxType)
        .add("playervirtual", false)
        .add("playerdevicetoken", login.deviceToken)
        .add("playergametitle", "Tarnwick")
        .add("playergameplatform", "Android")
        .add("playergamedesc", "")
        .add("playergamepackage", kPackage)
        .add("playergameversion", login.gameVersion)
        .add("connectiontype", static_cast<int>(login.connectionType))
        .add("roomid", login.roomId)
        .print();
}

// The record supplies the name, picture, country, score and colours; the rest is fixed here. The
// counts of games go out as 0 even when the record holds others.
std::string buildSystemPlayerInRoomRequest(const player_struct& player, const std::string& roomId,
                                           const Signer& signer) {
    const std::string timestamp = wire::getODataUTCDateFilter(signer.now);
    return wire::JsonObject()
        .add("isRegistration", true)
        .add("userName", player.playername)
        .add("playertimestamp", "")
        .add("playername", player.playername)
        .add("isSystemPlayer", true)
        .add("isGuest", true)
        .add("playercountry", player.playercountry)
        .add("playerimageurl", player.playerimageurl)
        .add("playersignature", wire::signature(timestamp, player.playername, signer.secretKey))
        .add("playerscore", player.playerscore)
        .add("playerkeepalive", kKeepAlive)
        .add("playerfacebookid", "")
        .add("playeractive", false)
        .add("playerrecoverytime", signer.recoveryAllowance)
        .add("playerlinecolor", player.playerlinecolor)
        .add("roomid", roomId)
        .add("playergameplayed", 0)
        .add("playergamewin", 0)
        .add("playerboxtype", player.playerboxtype)
        .add("playervirtual", true)
        .print();
}

}  // namespace Tarnwick
