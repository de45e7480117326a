/*
 * Builds a titled card on an overlay and offers helpers that place buttons, messages and lists on
 * it. Dialog::open creates the overlay, puts the dialog on it and links the two, so that close()
 * can remove both together. The helpers find their places through at(), which measures from the
 * frame's top edge, so the frame must exist before any of them runs.
 */
#include "menu/ui/dialog.h"

namespace menu {

using namespace std::chrono_literals;

namespace {

constexpr engine::TextStyle kTitleStyle{.size = 31, .color = palette::kPink, .outline = 3};
constexpr float kBandHeight = 78;
constexpr float kHeaderHeight = 92;
constexpr float kFootMargin = 26;

}  // namespace

Dialog& Dialog::open(common::Context& context, engine::Node& scene, const DialogLook& look) {
    // Without a tag there is nothing to replace, and the new dialog simply joins what is on the
    // scene.
    if (look.overlayTag != Tag::None) scene.removeChild(look.overlayTag);
    auto& overlay = Utilities::addOverlay(scene, look.overlayTag, look.z);
    auto& dialog = overlay.add<Dialog>(context, look);
    dialog.overlay_ = &overlay;
    overlay.setBackground(kDim);
    popIn(dialog, 0.96f, 0.16s);
    return dialog;
}

// The order of the members matters: at() reads frame_, so frame_ has to be set before title_. The
// title gets order 1 to stay above the head picture, which is added after it.
Dialog::Dialog(common::Context& context, const DialogLook& look)
    : Layout(kVisibleSize),
      context_(context),
      frame_(Utilities::addPanel(*this, look.frame, kVisibleSize.center(),
                                 {kDialogWidth, look.height})),
      title_(Utilities::addtitleLabel(*this, look.title, kTitleStyle, at(0, 36), {310, 54}, 1)) {
    Utilities::addSprite(*this, "dialogHead.png", at(0, kBandHeight / 2))
        .setSize({kDialogWidth, kBandHeight});
    setTag(look.tag);
    setAnchor(engine::anchor::kCenter);
    setPosition(kVisibleSize.center());
    setTouchEnabled(true);
}

void Dialog::close() {
    (overlay_ ? overlay_ : this)->removeFromParent();
}

// The dialog goes before `then` runs, so `then` can open another in its place. An empty `then`
// just closes.
Click Dialog::closing(Click then) {
    return [this, then = std::move(then)] {
        close();
        if (then) then();
    };
}

// The y axis points up, hence the subtraction: on a card 310 high, `down` = 36 lies 155 - 36 = 119
// above the middle.
Vec2 Dialog::at(float x, float down) const {
    return frame_.position() + Vec2{x, frame_.size().height / 2 - down};
}

void Dialog::addCloseButton(Tag tag, Click onClosed) {
    addPictureButton(*this, "Close.png", at(kDialogWidth / 2 - 14, 14), {50, 50}, tag,
                     withClick(context_, closing(std::move(onClosed))));
}

engine::Button& Dialog::addButton(std::string picture, std::string title, Vec2 position, Size size,
                                  Tag tag, Click onClick) {
    const auto style = textStyle(size.height * 0.38f, engine::kWhite);
    return Utilities::addButton(*this, {std::move(picture), std::move(title), style, size},
                                position, tag, std::move(onClick));
}

void Dialog::addPlayButton(Tag tag, Click onPlay) {
    Utilities::addButton(
        *this, {"Play_yellow.png", context_.text("play_btn_lbl"), textStyle(26), {220, 64}},
        at(0, frame_.size().height - 62), tag, withClick(context_, std::move(onPlay)));
}

engine::Sprite& Dialog::addMessage(std::string text, float height) {
    const Vec2 middle = at(0, kHeaderHeight + height / 2);
    auto& field = Utilities::addPanel(*this, "Login_bg.png", middle, {kContentWidth, height});
    Utilities::addtitleLabel(*this, std::move(text), textStyle(20), middle,
                             {kContentWidth - 32, height - 20});
    return field;
}

engine::ListView& Dialog::addList(float down, float gap) {
    const Size size{kDialogWidth - 28, frame_.size().height - down - kFootMargin};
    auto& list = add<engine::ListView>(size, engine::ListView::Direction::Vertical, gap);
    // The list is placed by its lower left corner, 14 from the card's side and 26 above its foot.
    list.setPosition(at(-size.width / 2, down + size.height));
    return list;
}

}  // namespace menu
