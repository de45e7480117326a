#pragma once

#include <memory>
#include <optional>

#include "common/context.h"
#include "offline/game_setup.h"
#include "offline/offline_game.h"

namespace offline {

/// The scene around a game on one device: it starts or resumes the game, saves it, and leaves.
class gamePlayScene final : public table::TableScene {
public:
    static std::unique_ptr<engine::Scene> createScene(common::Context& context);
    explicit gamePlayScene(common::Context& context);
    /// Plays the game that is set up; the other constructor sets up the one that the menu chose.
    gamePlayScene(common::Context& context, const GameSetup& setup);

    /// Lets what is under way happen and gives the game as leaving it now would save it: what a
    /// save and a resume make of it, without the disk. Nothing once there is nothing to resume.
    std::optional<SavedGame> leaving();

    std::string_view typeName() const override { return "gamePlayScene"; }
    const table::Table* table() const override { return game_ ? &game_->table() : nullptr; }
    /// Null while there is no game.
    const OfflineGame* game() const { return game_ ? &*game_ : nullptr; }
    void onBackKey() override;

private:
    gamePlayScene(common::Context& context, const std::optional<GameSetup>& given);

    /// Escape and the window's close: the quit dialog during a game.
    void onKeyReleased();
    /// A result that was shared, or failed to be, ends the game as Back does.
    struct ShareWatcher final : platform::SocialListener {
        table::Callback onFinished;

        void onSharedSuccess(const std::string& /*message*/) override { onFinished(); }
        void onSharedFailed(const std::string& /*message*/) override { onFinished(); }
    };

    void startAds();
    /// The language key of what the quit dialog asks.
    static const char* questionOf(OfflineGame::Leaving leaving);
    /// The quit dialog, asking what leaving would do now.
    void renderQuitLayout();
    /// Yes, to the question that `promised` asked.
    void saveAndLeave(OfflineGame::Leaving promised);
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
