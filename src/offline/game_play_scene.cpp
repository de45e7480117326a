/*
 * Hosts one game on the device and decides what becomes of its save when the player goes. The
 * constructor starts the game or, when setup fails, leaves game_ empty and shows the reason.
 * Leaving a running game goes through the quit dialog, which settles pending steps, saves or
 * erases, and then pays out and returns to the menu. A finished game takes a shorter way that
 * erases the save.
 */
#include "offline/game_play_scene.h"

#include "base/breadcrumb.h"
#include "common/dialog.h"
#include "offline/ad_units.h"
#include "offline/game_setup.h"
#include "table/share_result.h"
#include "table/view/quit_dialog.h"

namespace offline {
namespace {

enum class AlertTag { Dialog = 7003, Leave, Stay };

common::Dialog renderAlert(common::Context& context, engine::Node& scene, const std::string& text) {
    common::Dialog alert(
        scene,
        {.tag = AlertTag::Dialog, .z = 13, .size = {400, 280}, .title = context.text("msg_lbl")});
    alert.addText(text, {.size = 20, .color = common::palette::kNavy}, 132, 116);
    return alert;
}

}  // namespace

std::unique_ptr<engine::Scene> gamePlayScene::createScene(common::Context& context) {
    return std::make_unique<gamePlayScene>(context);
}

gamePlayScene::gamePlayScene(common::Context& context) : gamePlayScene(context, std::nullopt) {}

gamePlayScene::gamePlayScene(common::Context& context, const GameSetup& setup)
    : gamePlayScene(context, std::optional(setup)) {}

gamePlayScene::gamePlayScene(common::Context& context, const std::optional<GameSetup>& given)
    : context_(context), saves_(context.settings.dataFolder, context.storage) {
    base::breadcrumb("gamePlayScene registered user!");
    context.storage.setBoolForKey(common::key::kIsGameLoaded, true);
    common::Utilities::addBackground(*this);
    startAds();

    // A setup that was handed in is used as it is. Only without one are the stored menu choices
    // read, which may also charge the wallet.
    const GameSetup setup = given ? *given : setUpGame(context, saves_);
    if (!setup.game) {
        showCannotStart(setup.error);
        return;
    }
    mode_ = setup.mode;
    // Set before the game exists, because ShareWatcher calls onFinished without testing whether it
    // holds anything.
    shareWatcher_.onFinished = [this] { leaveFinishedGame(); };
    game_.emplace(
        context, *this, Seating{mode_}, *setup.game,
        table::GameOverHandlers{
            .onShare = [this] { table::winnerLayoutButtonClick(context_, shareWatcher_); },
            .onBack = [this] { leaveFinishedGame(); }});
    if (setup.resumed) game_->setResumedGameLayout();
    game_->table().view().topBar.onBack([this] { renderQuitLayout(); });
}

void gamePlayScene::onBackKey() {
    onKeyReleased();
}

void gamePlayScene::onKeyReleased() {
    game_ ? renderQuitLayout() : leave();
}

void gamePlayScene::startAds() {
    context_.ads.start();
    for (const char* unit : {kSceneBanner, kQuitBanner, kGameStartInterstitial}) {
        context_.ads.cache(unit);
    }
    context_.ads.show(kGameStartInterstitial);
}

const char* gamePlayScene::questionOf(OfflineGame::Leaving leaving) {
    using Leaving = OfflineGame::Leaving;
    return leaving == Leaving::Saved    ? "exit_msg"
           : leaving == Leaving::InDebt ? "exit_debt_msg"
                                        : "initialScene_exit_msg";
}

void gamePlayScene::renderQuitLayout() {
    // An alert about a failed save may still be open when the player asks to quit again, and it
    // would otherwise share the screen with the new dialog.
    removeChild(AlertTag::Dialog);
    context_.ads.show(kQuitBanner);
    const OfflineGame::Leaving promised = game_->leavingNow();
    table::renderQuitLayout(
        game_->table().stage(), questionOf(promised), [this, promised] { saveAndLeave(promised); },
        [this] { context_.ads.hide(kQuitBanner); });
    // The game goes on behind the dialog, and the question follows what leaving would do.
    child(table::Tag::QuitDialog)->schedule("follow", {}, [this, promised] {
        // If a rent puts the first seat in debt while the dialog is open, Saved turns into InDebt.
        // The dialog is then drawn again with the new question and a new promise.
        if (game_->leavingNow() != promised) renderQuitLayout();
    });
}

std::optional<SavedGame> gamePlayScene::leaving() {
    if (!game_) return std::nullopt;
    game_->settle();
    return game_->resumable();
}

void gamePlayScene::saveAndLeave(OfflineGame::Leaving promised) {
    // What is under way happens first. Should it change what leaving does, as a roll that ends in
    // debt does, the dialog says so and waits for another answer.
    game_->settle();
    if (game_->leavingNow() != promised) return renderQuitLayout();
    context_.ads.hide(kQuitBanner);
    const std::optional<SavedGame> game = game_->resumable();
    // A failed write stops before leave, so the game stays open and the player decides whether to
    // go without a save.
    if (game && !saves_.saveGameData(mode_, *game)) return showCannotSave();
    // A game that is decided or lost to debt has nothing to resume, so an earlier save of this
    // mode must not remain to bring it back.
    if (!game) saves_.erase(mode_);
    leave();
}

void gamePlayScene::leave() {
    // A win may be declared seconds before its panel appears, and leaving in that gap must still
    // award the pot. payOut clears its flag as it pays, so a pot already awarded is not paid
    // twice.
    if (game_) game_->payOut();
    context_.ads.hide(kSceneBanner);
    context_.ads.show(kGameOverInterstitial);
    context_.scenes.show(common::SceneId::Menu);
}

// Reached from the result panels, which renderWinnerLayout shows after it has called payOut, so
// there is no payment to make here.
void gamePlayScene::leaveFinishedGame() {
    saves_.erase(mode_);
    context_.scenes.show(common::SceneId::Menu);
}

void gamePlayScene::showCannotStart(const std::string& reason) {
    renderAlert(context_, *this, reason)
        .addButton(0, 1, "btnBlue.png", context_.text("editprofile_back_btn"), AlertTag::Leave,
                   [this] { context_.scenes.show(common::SceneId::Menu); });
}

void gamePlayScene::showCannotSave() {
    // The quit dialog carries the repeating check that can call renderQuitLayout, which would
    // remove the alert shown here.
    removeChild(table::Tag::QuitDialog);
    const common::Dialog alert =
        renderAlert(context_, *this,
                    "The game could not be saved. The disk may be full. Leave without saving?");
    alert.addButton(0, 2, "btnRed.png", context_.text("yes_btn_lbl"), AlertTag::Leave,
                    [this] { leave(); });
    alert.addButton(1, 2, "btnBlue.png", context_.text("no_btn_lbl"), AlertTag::Stay,
                    alert.closing());
}

}  // namespace offline
