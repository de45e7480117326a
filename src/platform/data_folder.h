#pragma once

#include <filesystem>
#include <string>

namespace platform {

/// Makes the folder, for its owner alone, unless it exists. Throws if that fails.
void prepareDataFolder(const std::filesystem::path& folder);

/// The id kept in the folder; the first call draws it.
std::string keptDeviceId(const std::filesystem::path& folder);

}  // namespace platform
