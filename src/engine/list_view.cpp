/*
 * Keeps the rows in one content node and scrolls by moving that node, with a thumb to show the
 * place. Drags, glides and row changes go through scrollTo, which clamps the offset and places
 * content and thumb together. Touches build up a speed that the glide timer spends after release.
 */
#include "engine/list_view.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr Color kThumbColor{128, 138, 152, 190};
constexpr float kThumbWidth = 4;
constexpr float kShortestThumb = 24;
/// The share of its speed that a flicked list keeps from one frame to the next.
constexpr float kFriction = 0.93f;
constexpr std::string_view kGlide = "glide";

}  // namespace

ListView::ListView(Size size, Direction direction, float gap)
    : Layout(size),
      direction_(direction),
      gap_(gap),
      content_(add<Node>()),
      thumb_(add<Layout>(Size{}, kThumbColor)) {
    setClipping(true);
    setTouchEnabled(true);
    thumb_.setCornerRadius(kThumbWidth / 2);
    scrollTo(0);
}

Layout& ListView::addRow(Size rowSize) {
    if (rowCount() > 0) length_ += gap_;
    Layout& row = content_.add<Layout>(rowSize);
    const Vec2 centred = size().center() - rowSize.center();
    // Vertical rows lie below the content's origin: with heights of 50 and a gap of 10, they sit
    // at y -50 and -110.
    row.setPosition(vertical() ? Vec2{centred.x, -length_ - rowSize.height}
                               : Vec2{length_, centred.y});
    length_ += vertical() ? rowSize.height : rowSize.width;
    scrollTo(offset_);
    return row;
}

void ListView::removeAllRows() {
    content_.removeAllChildren();
    length_ = 0;
    scrollTo(0);
}

int ListView::rowCount() const {
    return static_cast<int>(content_.children().size());
}

void ListView::scrollTo(float offset) {
    const float range = std::max(0.f, length_ - window());
    offset_ = std::clamp(offset, 0.f, range);
    content_.setPosition(vertical() ? Vec2{0, size().height + offset_} : Vec2{-offset_, 0});

    thumb_.setVisible(scrollable());
    if (!scrollable()) return;
    // Here length_ exceeds window(), so range is above 0. With a window of 200 and a length of
    // 800, the thumb is 50 long and offset 300 puts it at 75.
    const float thumb = std::max(kShortestThumb, window() * window() / length_);
    const float along = (window() - thumb) * offset_ / range;
    thumb_.setSize(vertical() ? Size{kThumbWidth, thumb} : Size{thumb, kThumbWidth});
    thumb_.setPosition(vertical() ? Vec2{size().width - kThumbWidth - 1, window() - thumb - along}
                                  : Vec2{along, 1});
}

void ListView::onTouch(TouchPhase phase, Vec2 local) {
    // The sign makes a growing value mean a growing offset in both directions.
    const float finger = vertical() ? local.y : -local.x;
    if (phase == TouchPhase::Began) {
        speed_ = 0;
        // While the finger is down, resting bleeds off the speed that a release would have.
        unschedule(kGlide);
        schedule(kGlide, {}, [this] { speed_ *= 0.6f; });
    } else if (phase == TouchPhase::Moved) {
        speed_ = (speed_ + finger - lastFinger_) * 0.8f;
        scrollTo(offset_ + finger - lastFinger_);
    } else {
        // Scheduling a key that still runs changes only its interval, so without this the slowing
        // callback would stay in place of glide().
        unschedule(kGlide);
        schedule(kGlide, {}, [this] { glide(); });
    }
    lastFinger_ = finger;
}

void ListView::glide() {
    speed_ *= kFriction;
    // A speed of 10 ends after 42 calls.
    if (std::abs(speed_) < 0.5f) return unschedule(kGlide);
    scrollTo(offset_ + speed_);
}

}  // namespace engine
