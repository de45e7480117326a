#pragma once

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>

/// Values that nobody may predict. They never come from the seeded source of the games.
namespace server {

/// A number of exactly `digits` digits, at most nine.
int secretNumber(int digits);
/// Fifteen hexadecimal digits: as many as a string holds without allocating.
std::string secretId();

/// Takes as long for a near miss as for a wild guess.
bool sameSecret(std::string_view a, std::string_view b);

/// The signatures of the logins that were let in, each with its device, for as long as its date
/// would let it in again, so that one that was overheard opens no other device's account. Only
/// hashes are kept, and at most `capacity` of them: past that the oldest are forgotten.
class UsedSignatures {
public:
    explicit UsedSignatures(std::size_t capacity) : capacity_(capacity) {}

    /// It has let in another device, and its date has not run out by `now`.
    bool isTakenFromAnother(std::string_view signature, std::string_view device,
                            std::time_t now) const;
    /// Until `expiry`.
    void remember(std::string_view signature, std::string_view device, std::time_t expiry);
    /// Forgets those that have run out.
    void forget(std::time_t now);

private:
    struct Use {
        std::uint64_t device;
        std::time_t expiry;
    };

    std::size_t capacity_;
    std::unordered_map<std::uint64_t, Use> uses_;
    /// The order in which they were let in.
    std::deque<std::uint64_t> order_;
};

}  // namespace server
