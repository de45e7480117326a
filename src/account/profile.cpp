/*
 * Turns the stored profile into a login and writes the server's answer back to the same storage.
 * populateCurrentPlayer first repairs some stored values and then reads them all.
 * savePlayerSettings stores the account id that makes the next login an ordinary one instead of a
 * registration. The storage is the only state the two share.
 */
#include "account/profile.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "common/utilities.h"

namespace account {
namespace {

namespace key = common::key;

// A stored id of two characters or fewer counts as no account; one of three counts as an account.
constexpr std::size_t kShortestAccountId = 3;

/// True while this installation has no account on the server.
bool verifyUserExistence(const common::StorageWrapper& storage) {
    return storage.getValueForKey(key::kAccountId).size() < kShortestAccountId;
}

// Public and private games keep separate colours, and the stored flag picks between them. Login
// and save both ask here, so they agree.
int wishedColour(const common::StorageWrapper& storage) {
    const bool isPublic = storage.getBoolForKey(key::kHasMultiplayer);
    return storage.getIntegerForKey(isPublic ? key::kMultiplayerColor
                                             : key::kPrivateMultiplayerColor);
}

// Reading stops at the first character that cannot belong to the number: "1.10.3" gives 1.1. Text
// that starts with no number leaves the 0, and the sign is dropped.
double leadingNumber(const std::string& text) {
    double number = 0;
    std::from_chars(text.data(), text.data() + text.size(), number);
    return std::abs(number);
}

}  // namespace

Tarnwick::ClientSettings clientSettings(const common::Context& context) {
    return {context.settings.serverHost, context.settings.serverPort, context.settings.signingKey,
            [&clock = context.director.clock()] {
                return std::chrono::system_clock::to_time_t(clock.now());
            },
            context.settings.connectPatience};
}

Tarnwick::Login populateCurrentPlayer(common::StorageWrapper& storage) {
    if (storage.getValueForKey(key::kPlayerCountry).empty()) {
        storage.setValueForKey(key::kPlayerCountry, std::string(common::Utilities::kDefaultFlag));
    }
    // This has to come before the login is filled in below, which reads the same key for socialId.
    if (storage.getIntegerForKey(key::kLoginType) == common::LoginType::kGuest) {
        storage.setValueForKey(key::kFacebookId, "");
    }
    return {.userName = storage.getValueForKey(key::kUserName),
            .socialId = storage.getValueForKey(key::kFacebookId),
            .imageUrl = storage.getValueForKey(key::kUserImage),
            .score = storage.getIntegerForKey(key::kWallet),
            .accountID = storage.getValueForKey(key::kAccountId),
            .isRegistration = verifyUserExistence(storage),
            .isGuest = false,
            .gamesPlayed = storage.getIntegerForKey(key::kGamesPlayed),
            .gamesWon = storage.getIntegerForKey(key::kGamesWon),
            .token = storage.getIntegerForKey(key::kPlayerToken),
            .boxType = wishedColour(storage),
            .deviceToken = storage.getValueForKey(key::kUniqueDeviceId),
            .gameVersion = storage.getValueForKey(key::kCurrentVersion),
            .country = storage.getValueForKey(key::kPlayerCountry)};
}

void savePlayerSettings(const Tarnwick::player_struct& player, common::StorageWrapper& storage) {
    // An empty id or name from the server leaves the stored one alone, so an incomplete answer
    // cannot turn a known player into a new registration.
    if (!player.playerid.empty()) storage.setValueForKey(key::kAccountId, player.playerid);
    if (!player.playername.empty()) storage.setValueForKey(key::kUserName, player.playername);
    // A negative score is stored as 0, so -50 never reaches the wallet.
    storage.setIntegerForKey(key::kWallet, std::max(player.playerscore, 0));
    storage.setIntegerForKey(key::kGamesPlayed, player.playergameplayed);
    storage.setIntegerForKey(key::kGamesWon, player.playergamewin);
    // The colour comes from the player's own stored wish, not from the server's answer.
    storage.setIntegerForKey(key::kPlayerBoxType, wishedColour(storage));
    // Stored even when empty; populateCurrentPlayer then puts the default flag in its place at the
    // next login.
    storage.setValueForKey(key::kPlayerCountry, player.playercountry);
    storage.setValueForKey(key::kLatestVersion, player.latestversion);
    storage.setValueForKey(key::kVersionMessage, player.version_update_msg);
    storage.setIntegerForKey(key::kVersionMessageVisibility, player.version_update_displaymsg);
    storage.setValueForKey(key::kFacebookId, player.playerfacebookid);
}

// Equal versions are not outdated. A minimum without a leading number reads as 0, and since no
// version is below 0, it outdates nothing.
bool isOutdated(const std::string& version, const std::string& minimum) {
    return leadingNumber(version) < leadingNumber(minimum);
}

}  // namespace account
