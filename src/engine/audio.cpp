/*
 * Plays sound files through SDL_mixer, opening the device on the first play and keeping each
 * loaded file in memory until the object is destroyed.
 */
#include "engine/audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <map>
#include <optional>

#include "base/log.h"
#include "engine/problems.h"

namespace engine {
namespace {

constexpr int kSampleRate = 44100;
constexpr int kBufferSamples = 1024;
constexpr int kVoices = 16;

class Speakers final : public Audio {
public:
    ~Speakers() override {
        if (!open_.value_or(false)) return;
        // The chunks must be freed while the mixer is still open; left to the member's own
        // destructor, they would go after it had closed.
        sounds_.clear();
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    void play(const std::filesystem::path& file) override {
        // Opened with the first sound, so that the sound card does not hold up the first frame.
        if (!open_) open_ = open();
        if (!*open_) return;
        // A failed load leaves a null entry, so later plays report the problem again without
        // reading the file again.
        auto [sound, added] = sounds_.try_emplace(file, nullptr, Mix_FreeChunk);
        if (added) sound->second.reset(Mix_LoadWAV(file.c_str()));
        if (!sound->second) return reportProblem("unreadable sound: " + file.filename().string());
        // Channel -1 means the first free one; with all 16 busy the new sound is dropped.
        Mix_PlayChannel(-1, sound->second.get(), 0);
    }

private:
    static bool open() {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 ||
            Mix_OpenAudio(kSampleRate, MIX_DEFAULT_FORMAT, 2, kBufferSamples) != 0) {
            logging::warning("No sound: {}", SDL_GetError());
            return false;
        }
        Mix_AllocateChannels(kVoices);
        return true;
    }

    // Empty until the first play; false after a failed attempt, which is not repeated.
    std::optional<bool> open_;
    std::map<std::filesystem::path, std::unique_ptr<Mix_Chunk, void (*)(Mix_Chunk*)>> sounds_;
};

}  // namespace

std::unique_ptr<Audio> openSpeakers() {
    return std::make_unique<Speakers>();
}

}  // namespace engine
