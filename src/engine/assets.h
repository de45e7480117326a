#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// The folder of pictures, sounds and texts. A name never resolves outside it.
class Assets {
public:
    explicit Assets(std::filesystem::path folder) : folder_(std::move(folder)) {}

    /// The assets beside the running program, or those installed with it.
    static std::filesystem::path defaultFolder();

    std::optional<std::filesystem::path> find(std::string_view name) const;
    /// Like find, but a missing file is reported as a problem.
    std::optional<std::filesystem::path> require(std::string_view name) const;
    /// Empty, and a problem, when the file is missing.
    std::string read(std::string_view name) const;

private:
    std::filesystem::path folder_;
};

/// The folder of the running program.
std::filesystem::path programFolder();

}  // namespace engine
