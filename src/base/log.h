/*
 * Checks each format string against its arguments at compile time, then passes both to the one
 * write that is not a template.
 */
#pragma once

#include <fmt/core.h>

#include <string_view>

/// The log of every program of the project. It goes to standard error, from any thread.
namespace logging {

enum class Level { Debug, Info, Warning, Error };

void setLevel(Level lowest);
void write(Level level, fmt::string_view format, fmt::format_args arguments);

template <class... Args>
void debug(fmt::format_string<Args...> format, Args&&... arguments) {
    // The argument store is a temporary that refers to the caller's values; both last until write
    // returns, so write must not keep them.
    write(Level::Debug, format, fmt::make_format_args(arguments...));
}

template <class... Args>
void info(fmt::format_string<Args...> format, Args&&... arguments) {
    write(Level::Info, format, fmt::make_format_args(arguments...));
}

template <class... Args>
void warning(fmt::format_string<Args...> format, Args&&... arguments) {
    write(Level::Warning, format, fmt::make_format_args(arguments...));
}

template <class... Args>
void error(fmt::format_string<Args...> format, Args&&... arguments) {
    write(Level::Error, format, fmt::make_format_args(arguments...));
}

}  // namespace logging
