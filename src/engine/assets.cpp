/*
 * Turns bare asset names into files of one flat folder, which is looked up relative to the
 * executable. Both require and read go through find, so its checks on the name hold for them too.
 */
#include "engine/assets.h"

#include <fstream>
#include <sstream>

#include "engine/problems.h"

namespace engine {

namespace fs = std::filesystem;

fs::path programFolder() {
    std::error_code ignored;
    // If the link cannot be read the path is empty, and the candidates below become relative to
    // the working directory.
    return fs::read_symlink("/proc/self/exe", ignored).parent_path();
}

fs::path Assets::defaultFolder() {
    const fs::path here = programFolder();
    std::error_code ignored;
    for (const char* relative : {"assets", "../share/velkor/assets", "../assets"}) {
        if (fs::is_directory(here / relative, ignored)) return here / relative;
    }
    return here / "assets";
}

std::optional<fs::path> Assets::find(std::string_view name) const {
    // The folder is flat, so a name with a separator can only be an attempt to leave it.
    if (name.find_first_of(std::string_view("/\\\0", 3)) != name.npos) return std::nullopt;
    fs::path file = folder_ / name;
    std::error_code ignored;
    // Also turns away "..", which has no separator but names a folder.
    if (!fs::is_regular_file(file, ignored)) return std::nullopt;
    return file;
}

std::optional<fs::path> Assets::require(std::string_view name) const {
    auto file = find(name);
    if (!file) reportProblem("missing asset: " + std::string(name));
    return file;
}

std::string Assets::read(std::string_view name) const {
    // The problem is reported in require; an existing but empty file gives the same empty string
    // without a report.
    const auto file = require(name);
    if (!file) return {};
    std::ostringstream bytes;
    bytes << std::ifstream(*file, std::ios::binary).rdbuf();
    return std::move(bytes).str();
}

}  // namespace engine
