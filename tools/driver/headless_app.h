#pragma once

#include "driver/node_view.h"
#include "driver/stand_ins.h"
#include "driver/tap_bot.h"
#include "platform/desktop_plugins.h"
#include "shell/app_delegate.h"
#include "shell/options.h"

namespace table {
class Table;
}

namespace driver {

/// Plugins that a test puts in the place of the desktop's. They must outlive the app.
struct PluginOverrides {
    platform::Ads* ads = nullptr;
    platform::Social* social = nullptr;
    platform::Analytics* analytics = nullptr;
};

/// The real app without a window, on a clock that moves only when told. It starts at the splash.
/// Positions are pixels from the top left of a view of kViewPixels.
class HeadlessApp {
public:
    explicit HeadlessApp(const shell::Options& options, const PluginOverrides& plugins = {});

    void advance(engine::Seconds duration);
    void frame();
    void tap(engine::Vec2 at);
    void drag(engine::Vec2 from, engine::Vec2 to);
    /// False if no field has the focus.
    bool type(std::string_view text);
    void back();
    void background();
    void foreground();
    /// Lets the tap bot make one tap, if the game is waiting for one.
    std::optional<TapBot::Tap> play();
    /// Starts the game's chance, or the tap bot's, afresh: two apps whose games stand alike then
    /// draw alike.
    void reseedChance(std::uint64_t seed) { random_ = base::SeededRandom(seed); }
    void reseedBot(std::uint64_t seed) { bot_ = TapBot(seed); }

    std::string_view sceneName() const;
    /// Null outside a game.
    const table::Table* table() const;
    std::vector<NodeView> tree() { return visibleNodes(director_); }
    bool shot(const std::filesystem::path& file);

    engine::Director& director() { return director_; }
    common::Context& context() { return delegate_.context(); }
    common::StorageWrapper& storage() { return context().storage; }
    ScriptedDevice& device() { return device_; }
    std::vector<std::string>& sounds() { return audio_.played; }
    const std::string& clipboard() const { return clipboard_; }
    /// How much time has been advanced in all.
    engine::Seconds elapsed() const { return clock_.elapsed; }

private:
    platform::Clipboard clipboardWriter();

    common::Settings settings_;
    base::SeededRandom random_;
    TapBot bot_;
    ManualClock clock_;
    RecordingAudio audio_;
    ScriptedDevice device_;
    std::string clipboard_;
    platform::NoAds ads_;
    platform::NoSocial social_{clipboardWriter()};
    platform::ClipboardShare share_{clipboardWriter()};
    platform::LoggedAnalytics analytics_;
    engine::Director director_;
    shell::AppDelegate delegate_;
};

}  // namespace driver
