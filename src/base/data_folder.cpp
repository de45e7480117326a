/*
 * Works out the data folder from the environment, without creating it.
 */
#include "base/data_folder.h"

#include <cstdlib>

namespace base {

std::filesystem::path defaultDataFolder() {
    namespace fs = std::filesystem;
    const char* data = std::getenv("XDG_DATA_HOME");
    // A relative path is ignored, as the XDG specification demands.
    if (data != nullptr && fs::path(data).is_absolute()) return fs::path(data) / "velkor";
    const char* home = std::getenv("HOME");
    // Without HOME the folder lies below the working directory.
    return fs::path(home != nullptr ? home : ".") / ".local/share/velkor";
}

}  // namespace base
