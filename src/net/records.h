#pragma once

#include <map>
#include <string>
#include <vector>

/// What the client learns from the game server, as plain values. Most members are named after the
/// JSON members that they come from. A number that the server left out reads -1.
namespace Tarnwick {

using Properties = std::map<std::string, std::string>;

struct room_struct {
    std::string roomId;
    std::string owner;
    int maxUsers = 0;
    int minUsers = 0;
    bool isActive = false;
    int privateCode = 0;
    int turnTime = 0;
    std::string name;
    int result = 0;
    int activePlayerCount = 0;
    int realPlayerCount = 0;  ///< people, as opposed to computer players
    std::string msg;
    int countrySelection = 0;  ///< the board
};

struct player_struct {
    std::string playername;
    std::string playerid;
    int playerscore = 0;
    int playervirtual = 0;  ///< 1 for a computer player
    int playersessionid = 0;
    int playergameplayed = 0;
    int playergamewin = 0;
    std::string playerlinecolor;
    std::string playercountry;  ///< the name of a flag picture
    std::string version_update_msg;
    std::string latestversion;
    int version_update_displaymsg = 0;
    std::string playerimageurl;
    std::string playerfacebookid;
    std::string playerdevicetoken;
    int playerboxtype = 0;  ///< the seat's colour
    int daily_bonus = 0;
    std::string playergametitle;
    std::string playergamedesc;
    std::string playergameplatform;
    std::string playergameversion;
    std::string playergamepackage;
    std::string ios_current_version;
    std::string ios_min_version;
    std::string android_current_version;
    std::string android_min_version;
    bool playergameplayingstatus = false;
    int connectiontype = 0;
    std::string msg;
};

/// A relayed move with the server's view of the game. The lists have one entry for each seat.
struct move_struct {
    std::string sender;
    std::string movedata;
    std::string virtualPlayerTurnData;
    std::string nextturn;
    std::string id;
    int nextturnindex = 0;
    std::vector<int> emptyturn;
    std::string bgplayercityinfo;
    std::vector<int> tokenposition;
    std::vector<int> score;
    std::vector<int> appfgplayerindex;
    std::vector<int> leftplayerindexarray;
    std::vector<int> gameplaying_status;
    std::vector<int> prisonsettled;
    int leftplayerindex = 0;
    std::string lastmovestring;
    std::string lastvirtualmovestring;
    std::vector<int> lastrequesttype;
    int reconnect = 0;
    int realplayercount = 0;
};

struct liveroom_struct {
    room_struct room;
    std::string customData;
    std::vector<std::string> users;
    std::vector<player_struct> players;  ///< in seat order
    Properties properties;
    int result = 0;  ///< in a notification, its update type
    int activeplayercount = 0;
    std::vector<int> score;
    std::vector<std::vector<int>> owner;
    std::vector<std::vector<int>> box;
    std::vector<std::vector<bool>> boardh;
    std::vector<std::vector<bool>> boardv;
    std::vector<int> emptyturn;
    std::vector<int> tokenposition;
    std::vector<int> appfgplayerindex;
    std::vector<int> leftplayerindexarray;
    int realplayercount = 0;
    int leftplayerindex = 0;
    int reqtype = 0;  ///< the request code that ended a player's stay
};

struct chat_struct {
    std::string chat;
    std::string sender;
    std::string sendername;
    int senderindex = 0;
};

struct lobby_struct {
    std::string id;
    std::string owner;
    int maxUsers = 0;
    std::string name;
    bool isPrimary = false;
    int result = 0;
};

struct liveuser_struct {
    std::string name;
    std::string locationId;
    std::string custom;
    int result = 0;
};

struct liveresult_struct {
    int result = 0;
    std::vector<std::string> list;
};

struct matchedroom_struct {
    int result = 0;
    std::vector<room_struct> roomData;
};

struct top10users_struct {
    std::vector<player_struct> players;
};

}  // namespace Tarnwick
