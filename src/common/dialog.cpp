/*
 * Builds a dialog in one go: an overlay on the scene, a body of the panel's size, then the panel
 * and its title. Texts and buttons follow as children of the body. Dialog holds plain references
 * into the scene, so its methods need the layer to be still there. Handlers made by closing hold a
 * checked reference instead and may outlive both.
 */
#include "common/dialog.h"

#include <algorithm>

namespace common {
namespace {

using namespace std::chrono_literals;
using engine::Size;
using engine::Vec2;

constexpr float kTitleSize = 28;
constexpr Size kWidestButton{160, 50};
constexpr float kButtonGap = 12;
/// The dialog rises by this much as it opens.
constexpr Vec2 kRise{0, 12};

engine::Layout& replaceOverlay(engine::Node& scene, const DialogLook& look) {
    scene.removeChild(look.tag);
    return Utilities::addOverlay(scene, look.tag, look.z);
}

}  // namespace

// The members are initialised in their declared order, which matters: the body is added to the
// layer, and the panel to the body.
Dialog::Dialog(engine::Node& scene, const DialogLook& look)
    : layer_(replaceOverlay(scene, look)),
      body_(layer_.add<engine::Layout>(look.size)),
      panel_(Utilities::addPanel(body_, look.panel, look.size.center(), look.size)) {
    body_.setAnchor(engine::anchor::kCenter);
    const Vec2 place = engine::kVisibleSize.at(0.5f, 0.48f);
    // y grows upwards, so the body starts 12 below its place and glides up to it.
    body_.setPosition(place - kRise);
    body_.run(engine::moveTo(0.12s, place, engine::Ease::Out));
    look.heading == Heading::Head ? addHead(look) : addBand(look);
}

void Dialog::addHead(const DialogLook& look) const {
    constexpr float kHeight = 78;
    constexpr engine::TextStyle kStyle{.size = 31, .color = palette::kPink, .outline = 3};
    Utilities::addSpriteInLayout(body_, "dialogHead.png", at(0, kHeight / 2))
        .setSize({look.size.width, kHeight});
    Utilities::addtitleLabel(body_, look.title, kStyle, at(0, 36), {310, 54}).setTag(look.titleTag);
}

void Dialog::addBand(const DialogLook& look) const {
    engine::TextStyle style{.size = kTitleSize, .color = palette::kPink};
    if (!look.band.empty()) {
        Utilities::addPanel(body_, look.band, at(0, kBandHeight / 2),
                            {look.size.width, kBandHeight})
            .setTint(look.bandColor);
        style.color = inkOn(look.bandColor);
    }
    if (look.title.empty()) return;
    // On a band the title sits at the middle, 29 down; without one it sits lower, at 43.5.
    const float down = look.band.empty() ? kBandHeight * 0.75f : kBandHeight / 2;
    Utilities::addtitleLabel(body_, look.title, style, at(0, down),
                             {innerWidth() - kMargin, kBandHeight - 10})
        .setTag(look.titleTag);
}

Vec2 Dialog::at(float right, float down) const {
    return body_.size().at(0.5f, 1) + Vec2{right, -down};
}

engine::Label& Dialog::addText(std::string text, const engine::TextStyle& style, float down,
                               float height) const {
    return Utilities::addtitleLabelInLayout(body_, std::move(text), style, at(0, down),
                                            {innerWidth(), height});
}

engine::Button& Dialog::addButton(int index, int count, std::string picture, std::string title,
                                  engine::Tag tag, Utilities::Click onClick) const {
    // A panel 420 wide has an inner width of 376. Two buttons keep the widest pitch, 172; three
    // get 388 / 3 = 129.3, so each is 117.3 wide. One gap is added because a row has one gap fewer
    // than buttons.
    const float pitch =
        std::min(kWidestButton.width + kButtonGap, (innerWidth() + kButtonGap) / count);
    // Centres the row: two buttons at a pitch of 172 stand at -86 and 86, a lone one at 0.
    const float right = pitch * (index - (count - 1) / 2.f);
    const Utilities::ButtonLook look{std::move(picture),
                                     std::move(title),
                                     {.size = 19},
                                     Size{pitch - kButtonGap, kWidestButton.height}};
    // Only x comes from `at`; y counts from the panel's foot.
    const Vec2 position{at(right, 0).x, kFootHeight / 2 + 4};
    auto& button = Utilities::addButtonInLayout(body_, look, position, tag, std::move(onClick));
    button.setTitleOffset({0, 2});
    return button;
}

engine::Button& Dialog::addCloseButton(engine::Tag tag, Utilities::Click onClick,
                                       std::string picture) const {
    auto& button =
        Utilities::addButton(body_, {.picture = std::move(picture)},
                             body_.size().at(1, 1) - Vec2{8, 8}, tag, std::move(onClick));
    button.fitInto({44, 44});
    return button;
}

Utilities::Click Dialog::closing(Utilities::Click next) const {
    // Captures the layer and not the Dialog, which may be gone by the click. The layer may be gone
    // too, hence the test.
    return [layer = engine::NodeRef<engine::Node>(layer_), next = std::move(next)] {
        if (layer) layer->removeFromParent();
        if (next) next();
    };
}

engine::Color inkOn(engine::Color background) {
    // Green weighs most, as it does for the eye. The slate band comes to 69 and gets white; gold
    // comes to 197 and gets navy.
    const float brightness = 0.299f * background.r + 0.587f * background.g + 0.114f * background.b;
    return brightness > 150 ? palette::kNavy : engine::kWhite;
}

}  // namespace common
