/*
 * Asks the questions that come before a game and stores the answers as they are picked, while the
 * callbacks decide what happens next. The seat dialog writes the count for a game against the
 * computer, and the colour dialog reads it back to work out the colours of all seats. The count
 * must therefore be in the store before the colour dialog opens. The resume and coin dialogs store
 * nothing themselves and just pass the choice on.
 */
#include "menu/setup/setup_dialogs.h"

#include <array>

#include "base/text.h"
#include "menu/setup/seat_colors.h"

namespace menu {

namespace {

struct SeatCount {
    int seats;
    Tag tag;
    std::string_view textKey;
};

// The rows appear in this order, from top to bottom.
constexpr std::array<SeatCount, 3> kSeatCounts{{
    {2, Tag::TwoSeats, "player_lbl2"},
    {3, Tag::ThreeSeats, "player_lbl3"},
    {4, Tag::FourSeats, "player_lbl4"},
}};

// Spreads the four colours evenly about the middle of the card, at -138, -46, 46 and 138. The step
// of 92 leaves a gap of 4 between buttons 88 wide.
Vec2 colorPlace(const Dialog& dialog, int color) {
    return dialog.at(-138 + 92.f * color, 156);
}

/// The colours of the game against the computer, however many seats it has.
void setVirtualPlayerSequence(common::StorageWrapper& storage, const std::vector<int>& colors) {
    storage.setValueForKey(key::kVirtualPlayerSequence, base::join(colors, "-"));
}

// Shows the pick by size and marker, then stores the colours that follow from it: colour 1 with
// two seats is written as "1-3". The four colour buttons must already be on the dialog, since each
// is looked up by its tag.
void selectColorBtnClick(Stage stage, const Dialog& dialog, int color) {
    for (int other = 0; other < kColorCount; ++other) {
        dialog.body().child(Tag::FirstColor + other)->setScale(other == color ? 1 : 0.8f);
    }
    // The old marker goes first, so that one marker at most carries this tag.
    dialog.body().removeChild(Tag::ColorMarker);
    addPicture(dialog.body(), colorMarkerPicture(color), colorPlace(dialog, color) + Vec2{0, 44},
               {30, 30})
        .setTag(Tag::ColorMarker);

    const int seats = stage.storage.getIntegerForKey(key::kSelectedPlayerCountVsComputer);
    setVirtualPlayerSequence(stage.storage, virtualPlayerSequence(color, seats));
}

}  // namespace

void renderGameSelectionLayout(Stage stage, const ResumeChoice& choice) {
    auto& context = stage.context;
    const Dialog dialog = stage.open({.height = 310,
                                      .title = context.text("select_lbl"),
                                      .tag = Tag::ResumeDialog,
                                      .overlayTag = Tag::ResumeOverlay});
    stage.addCloseButton(dialog, Tag::ResumeClose, choice.cancel);
    addTitledButton(dialog, "Guest_Bg.png", context.text("resume_last_game"), dialog.at(0, 124),
                    kWideButton, Tag::Resume, dialog.closing(choice.resume));
    Utilities::addtitleLabel(dialog.body(), context.text("or_lbl"), textStyle(18, kMuted),
                             dialog.at(0, 183), {kContentWidth, 36});
    addTitledButton(dialog, "Facebook_Bg.png", context.text("start_new_game"), dialog.at(0, 242),
                    kWideButton, Tag::NewGame, dialog.closing(choice.startNew));
}

void renderPlayerSelectionLayout(Stage stage, bool offerThreeSeats, Click onPlay) {
    constexpr float kRowPitch = 74;
    auto& context = stage.context;
    // The card grows with the rows: 204 + 3 * 74 = 426 with three, 352 with two. Either way 28
    // units stay free between the last row and the play button.
    const Dialog dialog = stage.open({.height = 204 + kRowPitch * (offerThreeSeats ? 3 : 2),
                                      .title = context.text("select_player_lbl"),
                                      .tag = Tag::SeatCountDialog});
    stage.addCloseButton(dialog, Tag::SeatCountClose);

    float down = 124;
    const float radioX = -140;
    auto& marker = addPicture(dialog.body(), "Game_User4_selected_single.png",
                              dialog.at(radioX, down), {30, 30});
    // The empty radio pictures are added after the marker, so it needs a higher order to stay
    // visible on top of them.
    marker.setZOrder(1);
    for (const auto& count : kSeatCounts) {
        // Skipping comes before `down` moves on, so the row for four seats closes up to the one
        // for two and leaves no gap.
        if (count.tag == Tag::ThreeSeats && !offerThreeSeats) continue;

        const Vec2 radio = dialog.at(radioX, down);
        // The row and its radio picture share this handler, so a click on either moves the marker
        // and stores the count. The place is captured by value because `down` changes with each
        // row.
        const Click btnPlayerSelectionClicked =
            context.withClick([stage, &marker, radio, seats = count.seats] {
                marker.setPosition(radio);
                stage.storage.setIntegerForKey(key::kSelectedPlayerCountVsComputer, seats);
            });
        Utilities::addButton(
            dialog.body(),
            {"SettingBg.png", context.text(count.textKey), textStyle(23), {kContentWidth, 64}},
            dialog.at(0, down), count.tag, btnPlayerSelectionClicked);
        addPictureButton(dialog.body(), "blankRadio.png", radio, {38, 38}, count.tag,
                         btnPlayerSelectionClicked);
        down += kRowPitch;
    }
    addPlayButton(stage.context, dialog, Tag::SeatCountPlay, dialog.closing(std::move(onPlay)));
}

void renderSelectColorLayout(Stage stage, Click onPlay) {
    const Dialog dialog = stage.open({.height = 330,
                                      .title = stage.context.text("select_color_lbl"),
                                      .tag = Tag::ColorDialog,
                                      .overlayTag = Tag::ColorOverlay});
    stage.addCloseButton(dialog, Tag::ColorClose);
    for (int color = 0; color < kColorCount; ++color) {
        addPictureButton(dialog.body(), colorButtonPicture(color), colorPlace(dialog, color),
                         {88, 88}, Tag::FirstColor + color,
                         stage.context.withClick([stage, dialog, color] {
                             selectColorBtnClick(stage, dialog, color);
                         }));
    }
    // Picks the first colour at once, so a valid sequence is stored even if the player goes
    // straight to the play button. It has to come after the loop that adds the buttons.
    selectColorBtnClick(stage, dialog, 0);
    addPlayButton(stage.context, dialog, Tag::ColorPlay, dialog.closing(std::move(onPlay)));
}

void renderCollectFreeCoinView(Stage stage, Click onAccept) {
    auto& context = stage.context;
    const Dialog dialog = stage.open({.frame = "Language.png",
                                      .height = 450,
                                      .title = context.text("freecoin_lbl"),
                                      .tag = Tag::OfferDialog,
                                      .overlayTag = Tag::OfferOverlay});
    // Turning the offer down removes the ads listener; accepting it leaves the listener alone and
    // runs `onAccept`.
    stage.addCloseButton(dialog, Tag::OfferDialog, [&context] { context.ads.removeListener(); });
    addPicture(dialog.body(), "coin 2.png", dialog.at(0, 150), {170, 124});
    Utilities::addtitleLabel(dialog.body(), context.text("earncoin_msg"), textStyle(21),
                             dialog.at(0, 280), {kContentWidth, 116});
    addTitledButton(dialog, "blue_round_btn.png", context.text("view_ad_lbl"), dialog.at(0, 386),
                    kWideButton, Tag::OfferAccept,
                    context.withClick(dialog.closing(std::move(onAccept))));
}

}  // namespace menu
