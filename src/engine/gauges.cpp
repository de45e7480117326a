/*
 * Shows a number as a visible share of a picture and turns touches on a slider into whole values.
 * The setters clamp their input and store it through change(), so the draw methods work from
 * values already in range. A touch ends in the same setter that the game calls, but the handler
 * runs from the touch path alone.
 */
#include "engine/gauges.h"

#include <algorithm>
#include <cmath>

#include "engine/canvas.h"
#include "engine/director.h"

namespace engine {
namespace {

/// A thin track must still be easy to hit.
constexpr float kLeastSliderReach = 40;

// The picture is laid out at full size and then clipped, so its corners keep their shape: a share
// of 0.25 shows the first 50 of 200 points.
void drawShare(Canvas& canvas, const Picture& picture, Size size, float share, Color tint) {
    canvas.clipped({{}, {size.width * share, size.height}}, [&] {
        canvas.drawNineSlice(picture, {{}, size}, tint);
    });
}

}  // namespace

void Gauge::setPercent(float percent) {
    change(percent_, std::clamp(percent, 0.f, 100.f));
}

void ProgressBar::draw(Canvas& canvas) const {
    drawShare(canvas, picture(), size(), percent() / 100, tint());
}

void RadialTimer::draw(Canvas& canvas) const {
    // The sign carries the direction: 25 percent gives 0.25, or -0.25 when reversed.
    canvas.drawSweep(picture(), {{}, size()}, percent() / (reversed_ ? -100.f : 100.f), tint());
}

Slider::Slider(std::string_view track, std::string_view fill, std::string_view thumb)
    : Sprite(track),
      fill_(Director::get().textures().get(fill)),
      thumb_(Director::get().textures().get(thumb)) {
    setNineSlice(true);
    setTouchEnabled(true);
}

void Slider::setOtherThumbs(std::string_view pressed, std::string_view disabled) {
    pressedThumb_ = Director::get().textures().get(pressed);
    disabledThumb_ = Director::get().textures().get(disabled);
}

void Slider::setValue(int value) {
    change(value_, std::clamp(value, 0, maximum_));
}

void Slider::setMaximum(int maximum) {
    change(maximum_, std::max(maximum, 0));
    // Clamps the old value again: 80 becomes 50 under a maximum of 50.
    setValue(value_);
}

Rect Slider::touchArea() const {
    // A track 10 points high gains 15 above and below.
    return Rect{{}, size()}.grown(thumb_.size().width / 2,
                                  std::max(0.f, kLeastSliderReach - size().height) / 2);
}

void Slider::onTouch(TouchPhase phase, Vec2 local) {
    // Comes before the early return so that a cancelled touch still releases the thumb.
    change(pressed_, phase == TouchPhase::Began || phase == TouchPhase::Moved);
    if (phase == TouchPhase::Cancelled || !touchEnabled() || size().width <= 0) return;
    const double share = std::clamp(local.x / size().width, 0.f, 1.f);
    const int before = value_;
    setValue(static_cast<int>(std::lround(share * maximum_)));
    if (value_ != before && handler_) handler_(value_);
}

void Slider::draw(Canvas& canvas) const {
    Sprite::draw(canvas);
    const float share = maximum_ > 0 ? float(value_) / float(maximum_) : 0;
    drawShare(canvas, fill_, size(), share, kWhite);
    const Picture& active = pressed_ ? pressedThumb_ : thumb_;
    // Being disabled outranks being pressed.
    const Picture& thumb = touchEnabled() ? active : disabledThumb_;
    canvas.drawPicture(thumb, {size().at(share, 0.5f) - thumb.size().center(), thumb.size()},
                       kWhite);
}

}  // namespace engine
