#pragma once

#include "engine/layout.h"

namespace engine {

/// Rows that scroll by drag and wheel, clipped to the list's size. A drag that starts on a button
/// in a row scrolls the list and cancels the button's touch.
class ListView : public Layout {
public:
    enum class Direction { Vertical, Horizontal };

    explicit ListView(Size size, Direction direction = Direction::Vertical, float gap = 0);
    std::string_view typeName() const override { return "ListView"; }

    /// Appends an empty row, below or to the right of the last, centred across the list.
    Layout& addRow(Size size);
    void removeAllRows();
    int rowCount() const;

    /// How far the list is scrolled from its start, in points.
    float scrollOffset() const { return offset_; }
    void scrollTo(float offset);
    void scrollToEnd() { scrollTo(length_); }
    /// Whether there is more than shows at once.
    bool scrollable() const { return length_ > window(); }

    void onTouch(TouchPhase phase, Vec2 local) override;

private:
    bool vertical() const { return direction_ == Direction::Vertical; }
    float window() const { return vertical() ? size().height : size().width; }
    void glide();

    Direction direction_;
    float gap_;
    Node& content_;
    Layout& thumb_;
    float length_ = 0;
    float offset_ = 0;
    float lastFinger_ = 0;
    float speed_ = 0;
};

}  // namespace engine
