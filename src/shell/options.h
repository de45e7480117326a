#pragma once

#include <cstdint>
#include <optional>
#include <variant>

#include "common/settings.h"

namespace shell {

struct Options {
    common::Settings settings;
    /// Whether a server was named, as opposed to the default.
    bool serverGiven = false;
    bool fromNotification = false;
    std::optional<std::uint64_t> seed;
};

/// Reads the command line and the environment. After --help or a bad option, which it prints,
/// the result is the status to exit with.
std::variant<Options, int> parseOptions(int argc, const char* const* argv,
                                        const std::string& description);

}  // namespace shell
