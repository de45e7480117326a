/*
 * Builds a short-lived text box on the engine's overlay, which removes itself after a few seconds.
 */
#include "platform/notice_banner.h"

#include "engine/director.h"
#include "engine/label.h"
#include "engine/layout.h"

namespace platform {

using namespace engine;
using namespace std::chrono_literals;

void showBanner(const std::string& text) {
    constexpr std::string_view kName = "banner";
    Node& overlay = Director::get().overlay();
    // The name is how a later call finds the banner still on show, so a new text replaces it
    // instead of covering it.
    if (Node* earlier = overlay.childNamed(kName)) earlier->removeFromParent();

    auto label = std::make_unique<Label>(text, TextStyle{.size = 17}, Size{400, 120});
    // The box is sized from the finished label plus a margin, so the label has to be made first.
    const Size size = Rect{{}, label->size()}.grown(20, 14).size;
    label->setPosition(size.center());

    auto& banner = overlay.add<Layout>(size, Color{38, 62, 92, 245});
    banner.setName(std::string(kName));
    banner.setCornerRadius(14);
    banner.setAnchor(anchor::kTop);
    banner.setPosition(kVisibleSize.at(0.5f, 0.9f));
    banner.addChild(std::move(label));
    // The steps run one after another, so the banner is gone after 3.3 seconds.
    banner.run(sequence(wait(3.0s), fadeOut(0.3s), removeSelf()));
}

}  // namespace platform
