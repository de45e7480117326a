/*
 * Sends the project's messages through one spdlog logger, built on first use and shared by all
 * calls.
 */
#include "base/log.h"

#include <spdlog/logger.h>
#include <spdlog/sinks/stdout_sinks.h>

namespace logging {
namespace {

/// Never destroyed, so that a detached thread may still log while the program exits.
spdlog::logger& logger() {
    static auto* const instance = [] {
        auto* made =
            new spdlog::logger("velkor", std::make_shared<spdlog::sinks::stderr_sink_mt>());
        made->set_pattern("%H:%M:%S.%e %l: %v");
        return made;
    }();
    return *instance;
}

spdlog::level::level_enum translate(Level level) {
    switch (level) {
        case Level::Debug: return spdlog::level::debug;
        case Level::Info: return spdlog::level::info;
        case Level::Warning: return spdlog::level::warn;
        case Level::Error: break;
    }
    // Error leaves the switch to end up here, as does a number outside the enumeration, so each
    // path returns a level.
    return spdlog::level::err;
}

}  // namespace

void setLevel(Level lowest) {
    logger().set_level(translate(lowest));
}

void write(Level level, fmt::string_view format, fmt::format_args arguments) {
    // Tested before formatting, so that a message below the lowest level costs no string.
    if (!logger().should_log(translate(level))) return;
    logger().log(translate(level), fmt::vformat(format, arguments));
}

}  // namespace logging
