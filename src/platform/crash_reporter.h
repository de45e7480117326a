#pragma once

#include <filesystem>
#include <string>

namespace platform {

/// Loads the crash reporter from `folder` or from where it is installed, and sends it every
/// breadcrumb from now on. Without it, or any of its entry points, nothing else changes.
bool loadCrashReporter(const std::filesystem::path& folder, const std::filesystem::path& reportFile,
                       const std::string& identity);

}  // namespace platform
