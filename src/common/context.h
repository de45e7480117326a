#pragma once

#include <array>
#include <deque>
#include <functional>
#include <string>
#include <string_view>

#include "base/random.h"
#include "common/language_manager.h"
#include "common/settings.h"
#include "common/storage_wrapper.h"
#include "engine/director.h"
#include "platform/device.h"
#include "platform/plugins.h"

namespace common {

enum class SceneId { Menu, Offline, Online };

/// How scenes reach each other without knowing each other. The shell fills it.
class SceneRouter {
public:
    virtual ~SceneRouter() = default;
    /// Replaces the running scene by a fresh one, once the current frame or input is handled.
    virtual void show(SceneId scene) = 0;
};

/// Everything outside itself that a scene may use. It outlives every scene.
struct Context {
    engine::Director& director;
    const Settings& settings;
    SceneRouter& scenes;
    base::Random& random;

    platform::Device& device;
    platform::Ads& ads;
    platform::Social& social;
    platform::Share& share;
    platform::Analytics& analytics;

    StorageWrapper storage{director.store()};
    LanguageManager languages{director.assets()};
    /// Faces that the next rolls on this device take in place of random ones; empty in real play.
    std::deque<std::array<int, 2>> loadedDice;

    /// The text of a key in the selected language.
    std::string text(std::string_view key);
    /// Plays only while the player has sound on.
    void playSoundOnce(std::string_view sound) const;
    void playClick() const { playSoundOnce("click2.mp3"); }
    /// A handler that plays the click and then calls `next`, if there is one.
    std::function<void()> withClick(std::function<void()> next) const;
    /// Vibrates only while the player has vibration on.
    void vibrate(engine::Seconds duration) const;
};

}  // namespace common
