#pragma once

#include <memory>
#include <string>

#include "engine/bitmap.h"
#include "engine/text_style.h"

namespace engine {

/// A text that has been shaped and measured. It is never read as markup.
class TextBlock {
public:
    virtual ~TextBlock() = default;

    /// The box of its lines.
    virtual Size size() const = 0;
    /// The font size, after shrinking to fit.
    virtual float fontSize() const = 0;
    /// What rasterise() covers, from the box's top left, y downward: ink, outline and shadow.
    virtual Rect inkArea() const = 0;
    virtual Bitmap rasterise(float pixelsPerPoint) const = 0;
};

/// The one class that measures and draws text, for every script.
class Typesetter {
public:
    Typesetter();
    ~Typesetter();

    /// Wraps at the box's width and shrinks until the text fits. A side of 0 has no limit.
    std::shared_ptr<const TextBlock> set(const std::string& text, const TextStyle& style,
                                         Size box = {});

    /// Chinese and Japanese draw some shared characters differently.
    void preferJapaneseForms(bool japanese) { japanese_ = japanese; }
    /// For a reader of Arabic, a sentence runs from the right even if it opens with a Latin name.
    void preferRightToLeft(bool rightToLeft) { rightToLeft_ = rightToLeft; }

private:
    bool japanese_ = false;
    bool rightToLeft_ = false;
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace engine
