/*
 * Builds the small pieces that the menu's screens share, mostly by adding a node to a given parent
 * and then adjusting its size, anchor or corners. The builders keep nothing between calls and
 * return a reference, so a caller can go on refining the piece. Player pictures start with a local
 * image, and a download is asked for only over a fast connection.
 */
#include "menu/ui/look.h"

#include "common/remote_sprite.h"

namespace menu {

engine::Label& addLeftLabel(engine::Node& parent, std::string text, engine::TextStyle style,
                            Vec2 left, Size box) {
    style.align = engine::Align::Left;
    auto& label = Utilities::addtitleLabel(parent, std::move(text), style, left, box);
    label.setAnchor(engine::anchor::kLeft);
    return label;
}

engine::Sprite& addPicture(engine::Node& parent, std::string_view picture, Vec2 position,
                           Size box) {
    auto& sprite = Utilities::addSprite(parent, picture, position);
    sprite.fitInto(box);
    return sprite;
}

engine::Button& addPictureButton(engine::Node& parent, std::string_view picture, Vec2 position,
                                 Size box, engine::Tag tag, Click onClick) {
    auto& button = Utilities::addButton(parent, {.picture = std::string(picture)}, position, tag,
                                        std::move(onClick));
    button.fitInto(box);
    return button;
}

engine::Button& withSocialSign(engine::Button& button) {
    // The height is read now, so the button needs its size before this call; one 62 high gets the
    // sign at y = 33.
    Utilities::addSprite(button, "social.png", {30, button.size().height / 2 + 2});
    return button;
}

bool isDownloadedPicture(std::string_view picture) {
    // Matches anywhere in the text, not just at its start; a plain http address does not count.
    return picture.find("https://") != std::string_view::npos;
}

engine::Sprite& addPlayerPicture(common::Context& context, engine::Node& parent,
                                 const std::string& picture, Vec2 position, float diameter) {
    // Either test puts the default avatar in place of a web address, but only the first one can
    // lead to the download below.
    const bool remote = isDownloadedPicture(picture) || common::isPictureAddress(picture);
    auto& local = Utilities::addAvatar(
        parent, remote ? std::string(Utilities::kDefaultAvatar) : picture, position, diameter);
    if (isDownloadedPicture(picture) && context.device.isConnectionTypeFast()) {
        Utilities::imageClipper(local, picture, local.size().center(), diameter);
    }
    return local;
}

engine::Label& addChevron(engine::Node& button, engine::Color color) {
    return Utilities::addtitleLabel(button, "›", textStyle(34, color),
                                    button.size().at(1, 0.5f) + Vec2{-24, 3});
}

engine::Layout& addDisc(engine::Node& parent, Vec2 position, float diameter, engine::Color color) {
    auto& disc = parent.add<engine::Layout>(Size{diameter, diameter}, color);
    // Half the side turns the square into a circle: 80 across gives a radius of 40.
    disc.setCornerRadius(diameter / 2);
    disc.setAnchor(engine::anchor::kCenter);
    disc.setPosition(position);
    return disc;
}

}  // namespace menu
