/*
 * Builds a notice, a spinner and the quit dialog as tagged children of the given scene. The tag is
 * the record that one is showing: the notice and the spinner look for it and give way, while the
 * quit dialog replaces its predecessor. A notice removes itself after its second; the spinner has
 * no end of its own.
 */
#include "common/popups.h"

#include <fmt/core.h>

#include "common/dialog.h"

namespace common {

using namespace std::chrono_literals;
using engine::kVisibleSize;

void renderToastLayout(engine::Node& scene, std::string text, int z) {
    if (scene.child(PopupTag::Toast)) return;

    // Empty at first, because its size follows from the label, which has to be laid out within 360
    // by 120 before.
    auto& strip = scene.add<engine::Layout>(engine::Size{}, palette::kRed);
    auto& label = Utilities::addtitleLabel(strip, std::move(text), {.size = 16}, {}, {360, 120});
    strip.setSize({label.size().width + 50, label.size().height + 30});
    label.setPosition(strip.size().center());
    strip.setCornerRadius(14);
    strip.setAnchor(engine::anchor::kBottom);
    strip.setPosition(kVisibleSize.at(0.5f, 0.2f));
    strip.setTag(PopupTag::Toast);
    strip.setZOrder(z);
    // Removal also frees the tag, so that the next notice can show.
    strip.run(engine::sequence(engine::wait(1.0s), engine::removeSelf()));
}

void LoadActivityIndicator(engine::Node& scene, int z, engine::Color veil) {
    constexpr int kFrameCount = 12;
    if (scene.child(PopupTag::ActivityIndicator)) return;

    // Added ahead of the sprite and the animation, which ask for the frames by name.
    engine::Director::get().textures().addAtlas("working.plist");
    std::vector<std::string> frames;
    for (int frame = 1; frame <= kFrameCount; ++frame) {
        frames.push_back(fmt::format("working{}.png", frame));
    }

    auto& overlay = Utilities::addOverlay(scene, PopupTag::ActivityIndicator, z);
    overlay.setBackground(veil);
    Utilities::addSprite(overlay, frames.front(), kVisibleSize.center())
        .run(engine::repeatForever(engine::animate(frames, 0.1s)));
}

void renderQuitLayout(Context& context, engine::Node& scene, QuitQuestion question) {
    const Dialog dialog(scene, {.tag = PopupTag::Quit,
                                .z = question.z,
                                .size = {Dialog::kHeadWidth, 270},
                                .title = context.text("exit_lbl"),
                                .panel = "selectplayer_bg.png",
                                .heading = Heading::Head});
    dialog.layer().setBackground(question.dim);
    dialog.addText(context.text(question.textKey), {.size = 22, .color = palette::kNavy}, 132, 92);

    // Added without a handler, because the handler needs a reference to the button itself.
    auto& yes = dialog.addButton(0, 2, "yes.png", context.text("yes_btn_lbl"), PopupTag::Yes, {});
    yes.onClick(context.withClick([&yes, onYes = std::move(question.onYes)] {
        // Disabled first, so that a second tap cannot repeat onYes. That one must be set: unlike
        // onNo, it is called untested.
        yes.setTouchEnabled(false);
        onYes();
    }));
    dialog.addButton(1, 2, "no.png", context.text("no_btn_lbl"), PopupTag::No,
                     context.withClick(dialog.closing(std::move(question.onNo))));
}

}  // namespace common
