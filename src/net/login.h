#pragma once

#include <ctime>
#include <string>

#include "net/records.h"
#include "net/wire/codes.h"

namespace Tarnwick {

/// Who logs in, and what for.
struct Login {
    std::string userName;
    std::string socialId;
    std::string imageUrl;
    int score = 0;
    std::string accountID;
    bool isRegistration = false;
    bool isGuest = true;
    int gamesPlayed = 0;
    int gamesWon = 0;
    int token = 0;
    int boxType = 0;  ///< the wished seat colour
    std::string deviceToken;
    std::string gameVersion;
    std::string country;
    wire::ConnectionType connectionType = wire::ConnectionType::NewGame;
    std::string roomId;  ///< of a reconnect or a rejoin
};

/// What the two signed requests take from the client.
struct Signer {
    std::string secretKey;
    int recoveryAllowance = 0;  ///< seconds
    std::time_t now = 0;
};

std::string buildAuthRequest(const Login& login, const Signer& signer);
std::string buildSystemPlayerInRoomRequest(const player_struct& player, const std::string& roomId,
                                           const Signer& signer);

}  // namespace Tarnwick
