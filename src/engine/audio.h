#pragma once

#include <filesystem>
#include <memory>

namespace engine {

class Audio {
public:
    virtual ~Audio() = default;
    virtual void play(const std::filesystem::path& file) = 0;
};

/// The sound card. Without one it logs that once and stays silent.
std::unique_ptr<Audio> openSpeakers();

}  // namespace engine
