/*
 * Ends the game on screen with a panel for the winner or for a bankrupt player. Both go through
 * openPanel, which first clears what is still lying on the table and then opens the dialog with
 * its ribbon and the Share and Back buttons. The callers only add their own pictures and texts to
 * the dialog it returns.
 */
#include "table/view/game_over_panel.h"

#include "base/text.h"
#include "common/context.h"
#include "common/dialog.h"
#include "engine/particles.h"
#include "table/view/money_effects.h"
#include "table/view/style.h"

namespace table {
namespace {

using common::Dialog;
namespace Utilities = common::Utilities;

constexpr float kWidth = 400;

struct PanelLook {
    const char* panel;
    const char* ribbon;
    float height;
};

Dialog openPanel(const Stage& stage, const PanelLook& look, GameOverHandlers handlers) {
    stage.breadcrumb("renderWinnerLayout");
    // The scene's actions have been stopped, so whatever they were to remove would stay for good.
    stage.removeAllLayouts();
    stage.removeLayout(Tag::Toast);
    stage.removeLayout(Tag::DebtArrow);
    // This object is made just for the clearing, which has to happen before the panel opens.
    MoneyEffects(stage).clear();

    // Sets both the panel's depth and the tag of its Back button.
    const bool online = stage.isOnline();
    Dialog dialog(stage.scene(), {.z = online ? z::kOnlineGameOver : z::kOfflineGameOver,
                                  .size = {kWidth, look.height},
                                  .panel = look.panel,
                                  .band = ""});
    addPicture(dialog.body(), look.ribbon, dialog.at(0, 14), {kWidth + 40, 110});
    // Neither button closes the panel by itself; that is left to the handlers.
    dialog.addButton(0, 2, "winnerShare.png", "Share", Tag::Share, std::move(handlers.onShare));
    dialog.addButton(1, 2, "winnerBack.png", "Back",
                     online ? Tag::OnlineGameOverBack : Tag::OfflineGameOverBack,
                     stage.clicking(std::move(handlers.onBack)));
    return dialog;
}

}  // namespace

void renderWinnerPanel(const Stage& stage, int winner, Winners winners, const std::string& reason,
                       GameOverHandlers handlers) {
    const Dialog dialog =
        openPanel(stage, {"winner-borad.png", "Congratulation.png", 460}, std::move(handlers));
    engine::Node& body = dialog.body();
    dialog.addText("WINNER", ink(34, kAgreed), 92, 44);

    // The device user's picture comes from storage, another winner's from the seat. The name is
    // read from the seat in both cases, so winner must be a seat.
    const std::string picture =
        winners == Winners::DeviceUser
            ? stage.context().storage.getValueForKey(common::key::kUserImage)
            : stage.seat(winner).picture;
    Utilities::addAvatar(body, picture, dialog.at(0, 214), 104);
    // Covers 122 to 178 below the top while the avatar starts at 162, so the crown overlaps its
    // upper edge and is added after it.
    addPicture(body, "crown.png", dialog.at(0, 150), {70, 56});
    dialog.addText(base::upperCase(stage.seat(winner).name), ink(28), 294, 40);
    dialog.addText(reason, ink(18, kMuted), 344, 54);

    // The particles belong to the dialog's layer, not its body, as they are placed by the visible
    // screen and not by the panel.
    auto& confetti = dialog.layer().add<engine::Particles>("particle_texture (1).plist");
    confetti.setPosition(engine::kVisibleSize.at(0.5f, 0.78f));
    auto& sparkles = dialog.layer().add<engine::Particles>("particle_textureaa1.plist");
    sparkles.setPosition(engine::kVisibleSize.center());
    // Puts the sparkles behind the panel.
    sparkles.setZOrder(-1);
}

void renderBankruptPanel(const Stage& stage, GameOverHandlers handlers) {
    const Dialog dialog =
        openPanel(stage, {"auctionBoard.png", "bankruptRibbon.png", 400}, std::move(handlers));
    addPicture(dialog.body(), "bankrupt.png", dialog.at(0, 188), {240, 230});
}

}  // namespace table
