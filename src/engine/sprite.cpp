/*
 * Shows a picture of the texture cache as a node: plain, as a disc or in nine slices. setPicture
 * and setFrame differ only in how they look up the name, and both hand the result to show, which
 * resizes the node only as long as nobody has set a size.
 */
#include "engine/sprite.h"

#include <algorithm>

#include "engine/canvas.h"
#include "engine/director.h"

namespace engine {

Sprite::Sprite(std::string_view picture) {
    setAnchor(anchor::kCenter);
    setPicture(picture);
}

void Sprite::setPicture(std::string_view picture) {
    show(picture, Director::get().textures().get(picture));
}

void Sprite::setFrame(std::string_view frame) {
    show(frame, Director::get().textures().frame(frame));
}

void Sprite::show(std::string_view name, Picture picture) {
    // Frames of one atlas share a texture, so the name has to match too, and one name can stand
    // for both a file and a frame.
    if (name == pictureName_ && picture.texture == picture_.texture) return;
    pictureName_ = name;
    picture_ = std::move(picture);
    // Sprite's own setSize would mark the size as set, and later pictures would no longer bring
    // theirs.
    if (!sized_) Node::setSize(picture_.size());
    requestRedraw();
}

void Sprite::setSize(Size size) {
    sized_ = true;
    Node::setSize(size);
}

void Sprite::fitInto(Size box) {
    const Size natural = picture_.size();
    // An empty picture has no proportions to keep and would lead to a division by zero.
    if (natural.width <= 0 || natural.height <= 0) return setSize(box);
    // A picture of 200 by 100 in a box of 100 by 100 takes the smaller factor, 0.5, and becomes
    // 100 by 50.
    setSize(natural * std::min(box.width / natural.width, box.height / natural.height));
}

void Sprite::draw(Canvas& canvas) const {
    drawTinted(canvas, tint());
}

void Sprite::drawTinted(Canvas& canvas, Color color) const {
    const Rect area{{}, size()};
    if (round_) return canvas.drawDisc(picture_, area, color);
    if (nineSlice_) return canvas.drawNineSlice(picture_, area, color);
    canvas.drawPicture(picture_, area, color);
}

}  // namespace engine
