#pragma once

#include "engine/sprite.h"

namespace engine {

/// A picture of which only a share, 0 to 100 percent, is shown. Animate it with tween().
class Gauge : public Sprite {
public:
    using Sprite::Sprite;
    float percent() const { return percent_; }
    void setPercent(float percent);

private:
    float percent_ = 100;
};

/// Fills from the left; the picture is stretched as a nine-slice.
class ProgressBar : public Gauge {
public:
    using Gauge::Gauge;
    std::string_view typeName() const override { return "ProgressBar"; }
    void draw(Canvas& canvas) const override;
};

/// Sweeps clockwise from twelve o'clock, or the other way when reversed.
class RadialTimer : public Gauge {
public:
    explicit RadialTimer(std::string_view picture, bool reversed = false)
        : Gauge(picture), reversed_(reversed) {}
    std::string_view typeName() const override { return "RadialTimer"; }
    void draw(Canvas& canvas) const override;

private:
    bool reversed_;
};

/// A track with a thumb that picks a whole number from 0 to a maximum, at first 100.
class Slider : public Sprite {
public:
    /// `fill`, which may be empty, covers the track left of the thumb.
    Slider(std::string_view track, std::string_view fill, std::string_view thumb);
    std::string_view typeName() const override { return "Slider"; }

    /// The thumb under a finger, and while the slider takes no touches.
    void setOtherThumbs(std::string_view pressed, std::string_view disabled);

    int value() const { return value_; }
    /// Does not call the handler.
    void setValue(int value);
    int maximum() const { return maximum_; }
    void setMaximum(int maximum);
    /// Called when the finger changes the value.
    void onChange(std::function<void(int value)> handler) { handler_ = std::move(handler); }

    void onTouch(TouchPhase phase, Vec2 local) override;
    void draw(Canvas& canvas) const override;

protected:
    Rect touchArea() const override;

private:
    Picture fill_;
    Picture thumb_;
    Picture pressedThumb_ = thumb_;
    Picture disabledThumb_ = thumb_;
    bool pressed_ = false;
    int value_ = 0;
    int maximum_ = 100;
    std::function<void(int)> handler_;
};

}  // namespace engine
