#pragma once

#include "engine/node.h"
#include "engine/text_style.h"

namespace engine {

class TextBlock;

/// A text. Its size is always that of the text as set, so the anchor aligns it.
class Label : public Node {
public:
    /// `box` as for fitInto.
    Label(std::string text, const TextStyle& style, Size box = {});
    std::string_view typeName() const override { return "Label"; }

    const std::string& text() const { return text_; }
    void setText(std::string text);
    const TextStyle& style() const { return style_; }
    void setTextColor(Color color);

    /// From now on wraps between words at the box's width and shrinks until the text fits.
    /// A side of 0 has no limit, so {width, 0} only wraps.
    void fitInto(Size box);
    /// The font size in use, after shrinking.
    float fontSize() const;

    void draw(Canvas& canvas) const override;

private:
    void typeset();

    std::string text_;
    TextStyle style_;
    Size box_;
    std::shared_ptr<const TextBlock> block_;
};

}  // namespace engine
