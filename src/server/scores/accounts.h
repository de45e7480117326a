#pragma once

#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "base/database.h"
#include "server/clock.h"
#include "server/profile.h"

namespace server {

struct Ranking {
    /// Only name, picture, country and coins are filled.
    std::vector<Profile> players;
    /// On all pages together.
    int total = 0;
};

/// The players on disk, one for each device. A device token is the only key to its account, so only
/// a salted hash of it is kept. A write has reached the file when its call returns; a failure
/// throws base::DatabaseError.
class Accounts {
public:
    static constexpr int kPageSize = 30;

    Accounts(const std::filesystem::path& file, const Clock& clock);

    /// Stores the profile in the device's account, which is made if need be, and returns it with
    /// the account's id and the games that the account has played and won here. Nothing when
    /// `claimedId` is the account of another device.
    std::optional<Profile> logIn(std::string_view deviceToken, std::string_view claimedId,
                                 Profile profile);
    void setCoins(std::string_view playerId, int coins);
    void countWin(std::string_view playerId);
    /// A game that the player was seated in has ended.
    void countGamePlayed(std::string_view playerId);

    std::optional<int> coinsOfDevice(std::string_view deviceToken);
    /// False when no login has made an account for the device.
    bool setCoinsOfDevice(std::string_view deviceToken, int coins);

    /// The richest of the players whose coins were reported at or after `since`. Pages start at 1.
    Ranking ranking(std::time_t since, int page);

private:
    std::string hashOf(std::string_view deviceToken) const;

    const Clock& clock_;
    base::Database database_;
    std::string salt_;
    /// Moves what the journal holds into the file. A checkpoint waits for the disk, which the
    /// event loop must not, so it runs on a thread with a connection of its own.
    std::jthread checkpointer_;
};

}  // namespace server
