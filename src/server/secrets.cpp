#include "server/secrets.h"

#include <fmt/core.h>

#include <functional>

#include "base/random.h"

namespace server {

int secretNumber(int digits) {
    std::uint64_t lowest = 1;
    for (int digit = 1; digit < digits; ++digit) lowest *= 10;
    return static_cast<int>(lowest + base::entropy() % (9 * lowest));
}

std::string secretId() {
    return fmt::format("{:015x}", base::entropy() >> 4);
}

bool sameSecret(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    int difference = 0;
    for (std::size_t i = 0; i < a.size(); ++i) difference |= a[i] ^ b[i];
    return difference == 0;
}

namespace {

std::uint64_t hashOf(std::string_view text) {
    return std::hash<std::string_view>()(text);
}

/// A signature is Base64 and a device token printable, so the tab keeps the pairs apart.
std::uint64_t hashOf(std::string_view signature, std::string_view device) {
    std::string pair;
    pair.reserve(signature.size() + 1 + device.size());
    pair.append(signature).append(1, '\t').append(device);
    return hashOf(pair);
}

}  // namespace

bool UsedSignatures::isUsed(std::string_view signature, std::string_view device,
                            std::time_t now) const {
    const auto found = uses_.find(hashOf(signature, device));
    return found != uses_.end() && found->second >= now;
}

void UsedSignatures::remember(std::string_view signature, std::string_view device,
                              std::time_t expiry) {
    const auto [use, isNew] = uses_.try_emplace(hashOf(signature, device), expiry);
    if (!isNew) {
        use->second = expiry;
        return;
    }
    order_.push_back(use->first);
    while (order_.size() > capacity_) {
        uses_.erase(order_.front());
        order_.pop_front();
    }
}

void UsedSignatures::forget(std::time_t now) {
    // They are in the order of the logins and not of their dates, so one may outlive its date
    // behind a younger one; its date alone keeps it out by then.
    while (!order_.empty() && uses_.at(order_.front()) < now) {
        uses_.erase(order_.front());
        order_.pop_front();
    }
}

}  // namespace server
