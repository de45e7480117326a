/*
 * Builds widgets in layers: `placed` sets the position and z order of a node just added to its
 * parent, small builders wrap it for a sprite, label or button, and the larger ones combine those.
 * The builders return references to the nodes in the tree, so callers go on configuring them in
 * place. Picture and flag names can come from other players, so addAvatar and addFlag check them
 * first and fall back to a default.
 */
#include "common/utilities.h"

#include <algorithm>

#include "base/text.h"
#include "common/palette.h"
#include "common/remote_sprite.h"
#include "engine/director.h"

namespace common::Utilities {

using namespace engine;

namespace {

// The z order imageClipper uses, as it takes none from its caller.
constexpr int kAvatarZ = 5;

// Returns the node as its own type T, so a builder can add, place and return a Sprite or Label in
// one expression without a cast.
template <class T>
T& placed(T& node, Vec2 position, int z) {
    node.setPosition(position);
    node.setZOrder(z);
    return node;
}

// A name whose number does not parse counts as 0 and is turned down by the range check. The last
// test rejects a spelling such as "07.png", even if it parses as 7. Taking front() is valid
// because the name is known to end in ".png" and so is not empty.
bool isFlag(std::string_view name) {
    if (!name.ends_with(".png")) return false;
    const int number = base::parseInt(name.substr(0, name.size() - 4)).value_or(0);
    return number >= 1 && number <= kFlagCount && name.front() != '0';
}

}  // namespace

Sprite& addBackground(Node& scene) {
    Director::get().textures().addAtlas("gameAssets.plist");
    Sprite& background = addSprite(scene, "background.png", kVisibleSize.center());
    background.setSize(kVisibleSize);
    return background;
}

// The layer is as large as the view and sits at the origin, unlike the widgets here that are
// centred on a position.
Layout& addOverlay(Node& scene, Tag tag, int z) {
    Layout& overlay = placed(scene.add<Layout>(kVisibleSize, palette::kDim), {}, z);
    overlay.setTag(tag);
    overlay.setTouchEnabled(true);
    return overlay;
}

Sprite& addSprite(Node& parent, std::string_view picture, Vec2 position, int z) {
    return placed(parent.add<Sprite>(picture), position, z);
}

Sprite& addSpriteInLayout(Layout& parent, std::string_view picture, Vec2 position, int z) {
    return addSprite(parent, picture, position, z);
}

Sprite& addSpriteInLayoutFromPlist(Node& parent, std::string_view frame, Vec2 position, int z) {
    Sprite& sprite = addSprite(parent, "", position, z);
    sprite.setFrame(frame);
    return sprite;
}

Sprite& addPanel(Node& parent, std::string_view picture, Vec2 position, Size size, int z) {
    Sprite& panel = addSprite(parent, picture, position, z);
    panel.setNineSlice(true);
    panel.setSize(size);
    return panel;
}

Label& addtitleLabel(Node& parent, std::string text, const TextStyle& style, Vec2 position,
                     Size box, int z) {
    return placed(parent.add<Label>(std::move(text), style, box), position, z);
}

Label& addtitleLabelInLayout(Layout& parent, std::string text, const TextStyle& style,
                             Vec2 position, Size box, int z) {
    return addtitleLabel(parent, std::move(text), style, position, box, z);
}

Button& addButton(Node& parent, const ButtonLook& look, Vec2 position, Tag tag, Click onClick,
                  int z) {
    Button& button = placed(parent.add<Button>(look.picture), position, z);
    // A default Size leaves the button as its picture made it; only a given size turns on the
    // nine-slice.
    if (look.size != Size{}) {
        button.setNineSlice(true);
        button.setSize(look.size);
    }
    button.setTitle(look.title, look.style);
    button.setTag(tag);
    button.onClick(std::move(onClick));
    return button;
}

LabelledButton addButtonWithLabelInLayout(Node& parent, const ButtonLook& look,
                                          std::string_view icon, Vec2 position, Tag tag,
                                          Click onClick, int z) {
    constexpr float kGap = 7;
    // The look's title and style are left out here, because a separate label shows them beside the
    // icon.
    Button& button = addButton(parent, {.picture = look.picture, .size = look.size}, position, tag,
                               std::move(onClick), z);
    const Size size = button.size();
    Sprite& symbol = addSprite(button, icon, size.center());
    // The icon takes at most 72% of the button's height and is never enlarged beyond its own: on a
    // button 100 high, an icon of 90 is limited to 72 and one of 40 stays at 40.
    const float side = std::min(size.height * 0.72f, symbol.size().height);
    symbol.fitInto({size.width, side});
    const float margin = std::max(kGap, size.width * 0.05f);
    if (!look.title.empty()) {
        symbol.setPosition({margin + symbol.size().width / 2, size.height / 2});
    }
    // The label fills what the icon leaves. On a button of 200 by 100 with a fitted icon 72 wide,
    // the margin is 10, the label starts at 10 + 72 + 7 = 89 and is 200 - 89 - 10 = 101 wide. It
    // is made even for an empty title, since LabelledButton must refer to one.
    const float left = margin + symbol.size().width + kGap;
    Label& label = addtitleLabel(button, look.title, look.style, {left, size.height / 2},
                                 {size.width - left - margin, size.height * 0.84f});
    // Makes `left` the label's left edge instead of its centre, so texts of different lengths
    // start at the same place.
    label.setAnchor(anchor::kLeft);
    return {button, label};
}

Button& addButtonInLayout(Layout& parent, const ButtonLook& look, Vec2 position, Tag tag,
                          Click onClick, int z) {
    return addButton(parent, look, position, tag, std::move(onClick), z);
}

LabelledButton addButtonWithReturnLabel(Node& parent, const ButtonLook& look, std::string_view icon,
                                        Vec2 position, Tag labelTag, int z) {
    LabelledButton made =
        addButtonWithReturnLabelAndClickableButton(parent, look, icon, position, labelTag, {}, z);
    made.button.setTouchEnabled(false);
    return made;
}

// The tag goes to the label and the button keeps a default one, so a search for `labelTag` is
// meant to find the text to rewrite.
LabelledButton addButtonWithReturnLabelAndClickableButton(Node& parent, const ButtonLook& look,
                                                          std::string_view icon, Vec2 position,
                                                          Tag labelTag, Click onClick, int z) {
    LabelledButton made =
        addButtonWithLabelInLayout(parent, look, icon, position, {}, std::move(onClick), z);
    made.label.setTag(labelTag);
    return made;
}

TextField& addTextFieldInLayout(Node& parent, std::string placeholder, std::string text,
                                const TextStyle& style, Vec2 position, Size size, int z) {
    TextField& field =
        placed(parent.add<TextField>(std::move(placeholder), style, size), position, z);
    field.setText(std::move(text));
    return field;
}

// The result is the timer, but its parent is the clipping layout and not `parent`. To move or
// remove the whole gauge, handle the layout, which carries kRadialClipTag.
RadialTimer& addProgressRadialInLayout(Node& parent, std::string_view picture, bool reversed,
                                       float percent, Vec2 position, Size size, int z) {
    Layout& clip = placed(parent.add<Layout>(size), position, z);
    // Needed so that `position` is the centre of the gauge, as with the other builders.
    clip.setAnchor(anchor::kCenter);
    clip.setClipping(true);
    clip.setTag(kRadialClipTag);
    RadialTimer& timer = placed(clip.add<RadialTimer>(picture, reversed), size.center(), 0);
    timer.setSize(size);
    timer.setPercent(percent);
    return timer;
}

Sprite& imageClipper(Node& parent, const std::string& url, Vec2 position, float diameter) {
    Sprite& avatar =
        placed(RemoteSprite::createWithURL(parent, url, "user_fb.png"), position, kAvatarZ);
    avatar.setSize({diameter, diameter});
    avatar.setRound(true);
    return avatar;
}

Sprite& addAvatar(Node& parent, const std::string& picture, Vec2 position, float diameter, int z) {
    if (isPictureAddress(picture)) {
        // Placed a second time because imageClipper has set kAvatarZ, which the caller's `z` must
        // replace.
        return placed(imageClipper(parent, picture, position, diameter), position, z);
    }
    // The name is looked up before a sprite is made from it, so an unknown one never reaches
    // addSprite.
    const bool known = Director::get().textures().has(picture);
    Sprite& avatar = addSprite(parent, known ? picture : kDefaultAvatar, position, z);
    avatar.fitInto({diameter, diameter});
    return avatar;
}

Sprite& addFlag(Node& parent, std::string_view flag, Vec2 position, Size box, int z) {
    // The atlas has to be known before the frame is set below. A name such as "200.png" is out of
    // range and shows kDefaultFlag.
    Director::get().textures().addAtlas("country_flags.plist");
    Sprite& sprite =
        addSpriteInLayoutFromPlist(parent, isFlag(flag) ? flag : kDefaultFlag, position, z);
    sprite.fitInto(box);
    return sprite;
}

}  // namespace common::Utilities
