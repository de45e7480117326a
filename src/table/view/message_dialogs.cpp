/*
 * Builds the boards and cards that report an event or ask for a choice, and hands short toasts to
 * the shared popup code. Most dialogs start in `openBoard`, which sets the width, title and tag,
 * and then place their own pictures, texts and buttons; card squares go to `drawCard` instead. The
 * functions return as soon as the nodes are built, so what follows runs from actions and button
 * handlers, and the stage must outlive those. No state is kept here between calls.
 */
#include "table/view/message_dialogs.h"

#include "base/text.h"
#include "common/dialog.h"
#include "common/popups.h"
#include "rulebook/squares.h"
#include "table/view/square_print.h"
#include "table/view/style.h"

namespace table {
namespace {

using namespace std::chrono_literals;
using common::Dialog;
using engine::Size;
using engine::Vec2;
namespace Utilities = common::Utilities;

constexpr float kWidth = 400;
constexpr float kMessageSize = 22;

// Callers choose the height, because the offsets they pass to `at` and `addText` are distances
// down the board and have to fit in it.
Dialog openBoard(const Stage& stage, Tag tag, std::string_view titleKey, float height,
                 int z = z::kDialog) {
    return {stage.scene(),
            {.tag = tag, .z = z, .size = {kWidth, height}, .title = stage.text(titleKey)}};
}

/// The card comes in showing its icon, and turns over to show the message.
void drawCard(const Stage& stage, const std::string& message, int square) {
    constexpr Size kCard{kWidth, 280};
    const Dialog dialog(stage.scene(), {.tag = Tag::TaxDialog,
                                        .z = z::kDialog,
                                        .size = kCard,
                                        .panel = "taxCard.png",
                                        .band = ""});
    engine::Node& card = dialog.body();
    // Both faces are children of the card, and `front` stays hidden until the flip, so the message
    // is not readable early.
    auto& back = addSquareIcon(stage, card, square, kCard.center(), {150, 150});
    auto& front = addPlate(card, {{}, kCard}, engine::kClear);
    front.setVisible(false);
    const bool chest = rulebook::kindOf(square) == rulebook::SquareKind::CommunityChest;
    addPicture(front, chest ? "d1.png" : "chance2.png", dialog.at(0, 76), {88, 88});
    Utilities::addtitleLabel(front, message, ink(kMessageSize), dialog.at(0, 182),
                             {kCard.width - 72, 112});
    // `back` and `front` refer to nodes held by the card, not to locals, so this capture remains
    // good after the function has returned, for as long as the card keeps its children.
    const auto reveal = [&back, &front] {
        back.setVisible(false);
        front.setVisible(true);
    };

    // Drops whatever action the dialog may already be running on its body, which would compete
    // with the position and scale set next.
    card.stopAllActions();
    card.setPosition(engine::kVisibleSize.at(0.5f, 0.38f));
    card.setScale(0.2f);
    // The entrance takes 0.3 + 0.15 + 0.1 + 0.25 = 0.8 s; then the sound starts and the 0.35 s
    // flip begins, so the message is up after about 1.15 s.
    card.run(engine::sequence(
        engine::scaleTo(0.3s, 0.95f, engine::Ease::Out),
        engine::moveTo(0.15s, engine::kVisibleSize.at(0.5f, 0.48f)), engine::scaleTo(0.1s, 1),
        engine::wait(0.25s), [&stage] { stage.playSoundOnce("chance_and_community_chest.mp3"); },
        engine::flip(0.35s, reveal)));
}

}  // namespace

void renderTaxLayout(const Stage& stage, const std::string& message, int square) {
    stage.breadcrumb("renderTaxLayout");
    // Both branches use `Tag::TaxDialog`, so a caller can remove the result without knowing which
    // one was drawn.
    if (rulebook::isCardSquare(square)) return drawCard(stage, base::upperCase(message), square);
    const Dialog dialog = openBoard(stage, Tag::TaxDialog, "msg_lbl", 264);
    addSquareIcon(stage, dialog.body(), square, dialog.at(0, 114), {84, 84});
    dialog.addText(base::upperCase(message), ink(kMessageSize), 204, 86);
}

Tag noticeTag(const Stage& stage) {
    return stage.isOnline() ? Tag::OnlineNotice : Tag::TaxDialog;
}

void renderNotice(const Stage& stage, Tag tag, const std::string& message) {
    // The breadcrumb's text differs from the function's name, and the redeem and build notices
    // leave the same one, so a trail does not tell the three apart.
    stage.breadcrumb("renderTaxMsgLayout");
    openBoard(stage, tag, "msg_lbl", 210).addText(message, ink(kMessageSize), 132, 120);
}

void redeemMsgForVirtualPlayer(const Stage& stage, const std::string& message) {
    renderNotice(stage, Tag::RedeemNotice, message);
}

void buildMsgForVirtualPlayer(const Stage& stage, const std::string& message) {
    renderNotice(stage, Tag::BuildNotice, message);
}

void renderPrisonLayout(const Stage& stage, std::function<void(PrisonChoice)> onChoice) {
    stage.breadcrumb("renderPrisonLayout");
    const Dialog dialog = openBoard(stage, Tag::PrisonDialog, "select_lbl", 350);
    addSquareIcon(stage, dialog.body(), rulebook::kPrisonSquare, dialog.at(0, 112), {84, 84});
    // The lambda may capture by reference because it is used only during this call. The button
    // handler runs later, so it holds copies of `onChoice` and `choice`; both buttons need the
    // callback, which is why it is not moved.
    const auto addChoice = [&](PrisonChoice choice, const char* picture, const char* key, Tag tag,
                               float down) {
        Utilities::addButton(
            dialog.body(), {picture, stage.text(key), {.size = 21}, {290, 54}}, dialog.at(0, down),
            tag, stage.clicking(dialog.closing([onChoice, choice] { onChoice(choice); })))
            .setTitleOffset({0, 2});
    };
    addChoice(PrisonChoice::Roll, "button-red1.png", "rolldice_lbl", Tag::PrisonRoll, 194);
    dialog.addText(stage.text("or_lbl"), ink(20, common::palette::kRed), 244, 32);
    addChoice(PrisonChoice::Pay, "blue-button1.png", "give100_lbl", Tag::PrisonPay, 296);
}

void renderVirtualPlayerMortgageLayout(const Stage& stage, int seat) {
    // Checked before anything else, so an invalid seat leaves an open tax dialog standing.
    if (!stage.isSeat(seat)) return;
    stage.breadcrumb("renderVirtualPlayerMortgageLayout");
    stage.removeLayout(Tag::TaxDialog);
    const Dialog dialog =
        openBoard(stage, Tag::MortgageNotice, "citymortgaged_lbl", 280, z::kMortgageNotice);
    engine::Node& body = dialog.body();
    dialog.addText(stage.seat(seat).name + stage.text("hasmortgagedproperty_lbl"), ink(19), 98, 60);

    const Vec2 player = dialog.at(-115, 185);
    const Vec2 banker = dialog.at(115, 185);
    Utilities::addAvatar(body, stage.seat(seat).picture, player, 84);
    addPicture(body, "banker.png", banker, {84, 84});
    // Plain offsets count upward, so -60 puts the caption below the picture, whereas the second
    // argument of `dialog.at` counts downward.
    constexpr Vec2 kCaption{0, -60};
    Utilities::addtitleLabel(body, stage.seat(seat).name, ink(16), player + kCaption, {130, 28});
    Utilities::addtitleLabel(body, stage.text("banker_lbl"), ink(16), banker + kCaption, {130, 28});

    // The money goes to the player and the house to the bank.
    constexpr Vec2 kBelow{0, -30};
    // The money starts on the banker and jumps to the player; the house slides the other way, 30
    // lower, so that the two paths stay apart.
    addPicture(body, "rupees.png", banker, {36, 36}).run(engine::jumpTo(1.5s, player, 50));
    addPicture(body, "HOME.png", player + kBelow, {40, 40})
        .run(engine::moveTo(1.5s, banker + kBelow));
    // Run on the layer, so the whole dialog goes. The wait ends 0.1 s before the 1.5 s flights
    // would land, so change these times together.
    dialog.layer().run(engine::sequence(engine::wait(1.4s), engine::removeSelf()));
}

// `seat` must be a real seat, since its look is read directly. A reason other than `ToBidder` gets
// the trade title, text and tags.
void renderHandover(const Stage& stage, Handover reason, int seat, Callback onPassed) {
    const bool auction = reason == Handover::ToBidder;
    const Dialog dialog = openBoard(stage, auction ? Tag::PassToBidder : Tag::PassToOwner,
                                    auction ? "auction_lbl" : "trade_lbl", 320);
    const SeatLook& look = stage.seat(seat);
    dialog.addText(stage.text(auction ? "passchance_lbl" : "passchance_lbl1") + look.name, ink(20),
                   102, 68);
    Utilities::addAvatar(dialog.body(), look.picture, dialog.at(0, 184), 84);
    dialog.addButton(0, 1, "btnBlue.png", stage.text("pass_lbl"),
                     auction ? Tag::PassToBidderButton : Tag::PassToOwnerButton,
                     stage.clicking(dialog.closing(std::move(onPassed))));
}

void renderToastLayout(engine::Node& scene, const std::string& text) {
    common::renderToastLayout(scene, text, z::kFloating);
}

}  // namespace table
