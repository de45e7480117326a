#include "menu/ui/stage.h"

#include <fmt/core.h>

#include "base/breadcrumb.h"
#include "menu/ad_units.h"

namespace menu {

using namespace std::chrono_literals;

void Stage::renderAlertView(std::string_view title, std::string text) const {
    base::breadcrumb("InitialScene/renderAlertView");
    auto& alert = open({.height = 316,
                        .title = std::string(title),
                        .tag = Tag::AlertBox,
                        .overlayTag = Tag::AlertOverlay,
                        .z = layer::kAlert});
    alert.frame().setTag(Tag::AlertFrame);
    alert.title().setTag(Tag::AlertTitle);
    alert.addMessage(std::move(text), 120);
    alert.addButton("yes.png", "OK", alert.at(0, 258), kHalfButton, Tag::AlertOk,
                    withClick(context, alert.closing()));
}

void Stage::renderToastLayout(std::string text) const {
    if (scene.child(Tag::Toast)) return;

    auto& strip = scene.add<engine::Layout>(Size{}, kWarning);
    auto& label = Utilities::addtitleLabel(strip, std::move(text), textStyle(15, engine::kWhite),
                                           {}, {kContentWidth, 0});
    strip.setSize({label.size().width + 50, label.size().height + 30});
    label.setPosition(strip.size().center());
    strip.setCornerRadius(14);
    strip.setAnchor(engine::anchor::kBottom);
    strip.setPosition(kVisibleSize.at(0.5f, 0.2f));
    strip.setTag(Tag::Toast);
    strip.setZOrder(layer::kToast);
    strip.run(engine::sequence(engine::wait(1.0s), engine::removeSelf()));
}

void Stage::LoadActivityIndicator() const {
    if (scene.child(Tag::ActivityIndicator)) return;

    constexpr int kFrameCount = 12;
    std::vector<std::string> frames;
    for (int frame = 1; frame <= kFrameCount; ++frame) {
        frames.push_back(fmt::format("working{}.png", frame));
    }
    context.director.textures().addAtlas("working.plist");

    auto& overlay = Utilities::addOverlay(scene, Tag::ActivityIndicator, layer::kAlert);
    overlay.setBackground(palette::kNavy.withAlpha(50));

    addPicture(overlay, frames.front(), kVisibleSize.center(), {92, 92})
        .run(engine::repeatForever(engine::animate(frames, 0.1s)));
}

void Stage::renderQuitLayout(Click onStay) const {
    base::breadcrumb("InitialScene/renderQuitLayout");
    auto& dialog = open({.frame = "selectplayer_bg.png",
                         .height = 296,
                         .title = context.text("exit_lbl"),
                         .overlayTag = Tag::QuitOverlay,
                         .z = layer::kQuit});
    Utilities::addtitleLabel(dialog, context.text("initialScene_exit_msg"), textStyle(22),
                             dialog.at(0, 136), {kContentWidth, 96});
    context.ads.show(kQuitBanner);

    dialog.addButton("yes.png", context.text("yes_btn_lbl"), dialog.at(-96, 236), kHalfButton,
                     Tag::QuitYes, withClick(context, [stage = *this] {
                         stage.context.ads.removeListener();
                         stage.menuCloseCallback();
                     }));
    dialog.addButton("no.png", context.text("no_btn_lbl"), dialog.at(96, 236), kHalfButton,
                     Tag::QuitNo,
                     withClick(context, [&dialog, &ads = context.ads, onStay = std::move(onStay)] {
                         ads.hide(kQuitBanner);
                         dialog.close();
                         onStay();
                     }));
}

}  // namespace menu
