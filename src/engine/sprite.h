#pragma once

#include "engine/node.h"
#include "engine/texture_cache.h"

namespace engine {

/// A picture: an atlas frame or a file, by name. It has its natural size until setSize().
class Sprite : public Node {
public:
    explicit Sprite(std::string_view picture);
    std::string_view typeName() const override { return "Sprite"; }

    const std::string& pictureName() const { return pictureName_; }
    /// Keeps a size that was set; otherwise takes the new picture's.
    void setPicture(std::string_view picture);
    /// The same, for an atlas frame that shares its name with a file.
    void setFrame(std::string_view frame);
    /// Stretches the picture, without scaling the children.
    void setSize(Size size) override;
    /// The largest size of the picture's proportions within the box.
    void fitInto(Size box);
    /// When stretched, keep the corners: a third of the picture's shorter side.
    void setNineSlice(bool nineSlice) { change(nineSlice_, nineSlice); }
    /// Show only the circle that fits the size.
    void setRound(bool round) { change(round_, round); }

    void draw(Canvas& canvas) const override;

protected:
    const Picture& picture() const { return picture_; }
    void drawTinted(Canvas& canvas, Color color) const;

private:
    void show(std::string_view name, Picture picture);

    std::string pictureName_;
    Picture picture_;
    bool sized_ = false;
    bool nineSlice_ = false;
    bool round_ = false;
};

}  // namespace engine
