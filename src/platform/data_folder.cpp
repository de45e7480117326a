#include "platform/data_folder.h"

#include <fmt/core.h>

#include <cstdlib>
#include <fstream>

#include "base/log.h"
#include "base/random.h"

namespace platform {

namespace fs = std::filesystem;

fs::path defaultDataFolder() {
    const char* data = std::getenv("XDG_DATA_HOME");
    if (data != nullptr && fs::path(data).is_absolute()) return fs::path(data) / "velkor";
    const char* home = std::getenv("HOME");
    return fs::path(home != nullptr ? home : ".") / ".local/share/velkor";
}

void prepareDataFolder(const fs::path& folder) {
    if (fs::create_directories(folder)) fs::permissions(folder, fs::perms::owner_all);
}

std::string keptDeviceId(const fs::path& folder) {
    constexpr std::size_t kLength = 32;
    const fs::path file = folder / "device-id";
    std::string id;
    std::ifstream(file) >> id;
    if (id.size() == kLength) return id;

    id = fmt::format("{:016x}{:016x}", base::entropy(), base::entropy());
    std::ofstream out(file);
    std::error_code ignored;
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write, ignored);
    if (!(out << id << std::endl)) logging::warning("Cannot write {}", file.string());
    return id;
}

}  // namespace platform
