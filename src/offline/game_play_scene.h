#pragma once

#include <memory>
#include <optional>

#include "common/context.h"
#include "offline/offline_game.h"

namespace offline {

/// The scene around a game on one device: it starts or resumes the game, saves it, and leaves.
class gamePlayScene final : public table::TableScene {
public:
    static std::unique_ptr<engine::Scene> createScene(common::Context& context);
    explicit gamePlayScene(common::Context& context);

    std::string_view typeName() const override { return "gamePlayScene"; }
    const table::Table* table() const override { return game_ ? &game_->table() : nullptr; }
    void onBackKey() override;

private:
    /// Escape and the window's close: the quit dialog during a game.
    void onKeyReleased();
    /// A result that was shared, or failed to be, ends the game as Back does.
    struct ShareWatcher final : platform::SocialListener {
        table::Callback onFinished;

        void onSharedSuccess(const std::string& /*message*/) override { onFinished(); }
        void onSharedFailed(const std::string& /*message*/) override { onFinished(); }
    };

    void startAds();
    void renderQuitLayout();
    void saveAndLeave();
    void leave();
    void leaveFinishedGame();
    void showCannotStart(const std::string& reason);
    void showCannotSave();

    common::Context& context_;
    SavedGames saves_;
    common::SavedGameMode mode_ = common::SavedGameMode::Local;
    std::optional<OfflineGame> game_;
    ShareWatcher shareWatcher_;
};

}  // namespace offline
