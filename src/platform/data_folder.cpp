/*
 * Creates the private data folder and keeps a random device id in a file there, so that later runs
 * get the same id.
 */
#include "platform/data_folder.h"

#include <fmt/core.h>

#include <fstream>

#include "base/log.h"
#include "base/random.h"

namespace platform {

namespace fs = std::filesystem;

void prepareDataFolder(const fs::path& folder) {
    // create_directories returns true only if it made the folder, so the permissions of an
    // existing one are left alone.
    if (fs::create_directories(folder)) fs::permissions(folder, fs::perms::owner_all);
}

std::string keptDeviceId(const fs::path& folder) {
    constexpr std::size_t kLength = 32;
    const fs::path file = folder / "device-id";
    std::string id;
    std::ifstream(file) >> id;
    // A missing, empty or cut-off file gives another length and leads to a new id.
    if (id.size() == kLength) return id;

    id = fmt::format("{:016x}{:016x}", base::entropy(), base::entropy());
    std::ofstream out(file);
    std::error_code ignored;
    // Narrowed while the file is still empty, so the id is never in a file that others may read.
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write, ignored);
    // std::endl flushes, so a failed write shows up in this test. The id is still returned, but
    // the next run will draw another.
    if (!(out << id << std::endl)) logging::warning("Cannot write {}", file.string());
    return id;
}

}  // namespace platform
