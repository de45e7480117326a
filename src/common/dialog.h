#pragma once

#include <functional>
#include <string>

#include "common/palette.h"
#include "common/utilities.h"

namespace common {

/// What the title stands on: a tinted band, or the scalloped head of the dialogs that are not
/// about the game in play.
enum class Heading { Band, Head };

struct DialogLook {
    engine::Tag tag;
    int z = 10;
    engine::Size size;
    std::string title{};
    std::string panel = "auctionBoard.png";
    /// Without a band the title stands on the panel itself, in pink.
    std::string band = "colorButton.png";
    engine::Color bandColor = palette::kSlate;
    Heading heading = Heading::Band;
    engine::Tag titleTag{};
};

/// A cream panel under a title band, in the middle of a dimmed layer that takes every touch.
/// This object only builds: the nodes belong to the scene, and it may be dropped at any time.
class Dialog {
public:
    static constexpr float kBandHeight = 58;
    /// The width that the head is drawn for.
    static constexpr float kHeadWidth = 420;
    /// Between the panel's edge and its contents.
    static constexpr float kMargin = 22;
    /// What a row of buttons takes at the foot of the panel.
    static constexpr float kFootHeight = 82;

    /// Replaces an open dialog of the same tag.
    Dialog(engine::Node& scene, const DialogLook& look);

    engine::Layout& layer() const { return layer_; }
    /// As large as the panel; the parent of everything on it.
    engine::Layout& body() const { return body_; }
    engine::Sprite& panel() const { return panel_; }
    float innerWidth() const { return body_.size().width - 2 * kMargin; }
    /// The point `down` from the panel's top edge and `right` of its middle.
    engine::Vec2 at(float right, float down) const;

    /// Centred `down` from the top, wrapping and shrinking to the inner width and `height`.
    engine::Label& addText(std::string text, const engine::TextStyle& style, float down,
                           float height) const;
    /// The `index`th of `count` equal buttons at the foot.
    engine::Button& addButton(int index, int count, std::string picture, std::string title,
                              engine::Tag tag, Utilities::Click onClick) const;
    /// The round cross on the top right corner.
    engine::Button& addCloseButton(engine::Tag tag, Utilities::Click onClick,
                                   std::string picture = "cardCancelButton.png") const;

    /// A handler that removes the dialog and then calls `next`, if there is one.
    Utilities::Click closing(Utilities::Click next = {}) const;

private:
    void addBand(const DialogLook& look) const;
    void addHead(const DialogLook& look) const;

    engine::Layout& layer_;
    engine::Layout& body_;
    engine::Sprite& panel_;
};

/// Navy or white, whichever reads better on the colour.
engine::Color inkOn(engine::Color background);

}  // namespace common
