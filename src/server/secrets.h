#pragma once

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace base {
class Database;
}

/// Values that nobody may predict. They never come from the seeded source of the games.
namespace server {

/// A number of exactly `digits` digits, at most nine.
int secretNumber(int digits);
/// Fifteen hexadecimal digits: as many as a string holds without allocating.
std::string secretId();

/// Takes as long for a near miss as for a wild guess.
bool sameSecret(std::string_view a, std::string_view b);

/// The logins that were let in, each a signature with its device, for as long as its date would
/// let it in again, so that none is let in twice: an overheard login takes no session, and what
/// another device sent locks nobody out. Only hashes are kept, and at most `capacity` of them:
/// past that the oldest are forgotten.
class UsedSignatures {
public:
    /// With a file, keeps them in it too, as each comes, and starts with those in it whose dates
    /// hold at `now`, so that a restart lets none in again. A file that cannot be read is set
    /// aside, or left alone, and it starts with none; one that cannot be written is written no
    /// more.
    explicit UsedSignatures(std::size_t capacity, const std::filesystem::path& file = {},
                            std::time_t now = 0);
    ~UsedSignatures();

    /// It has let in this device before, and its date has not run out by `now`.
    bool isUsed(std::string_view signature, std::string_view device, std::time_t now) const;
    /// Until `expiry`.
    void remember(std::string_view signature, std::string_view device, std::time_t expiry);
    /// Forgets those that have run out.
    void forget(std::time_t now);

private:
    void keep(std::uint64_t hash, std::time_t expiry);
    /// The first `count` in the order of the logins.
    void forgetOldest(std::size_t count);
    void open(const std::filesystem::path& file, std::time_t now);
    /// Writes to the file, unless a write has failed before.
    template <class Write>
    void store(Write&& write);

    std::size_t capacity_;
    std::unique_ptr<base::Database> file_;
    /// The moment that each runs out, by the hash of the signature and the device.
    std::unordered_map<std::uint64_t, std::time_t> uses_;
    /// The order in which they were let in.
    std::deque<std::uint64_t> order_;
};

}  // namespace server
