#include "server/secrets.h"

#include <fmt/core.h>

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

}  // namespace server
