#pragma once

#include "common/dialog.h"
#include "table/view/stage.h"

namespace table {

/// A caption, an amount and the slider that sets it. Use it only while its dialog is open.
class AmountPicker {
public:
    static constexpr float kHeight = 80;

    /// Adds its nodes to the dialog, from `down` on, with an amount of 0.
    void build(const Stage& stage, const common::Dialog& dialog, float down, std::string caption);

    int amount() const { return amount_; }
    /// Sets the amount, and the least that the slider can make it.
    void setFloor(int floor);
    /// As if the slider had moved to `amount`.
    void setAmount(int amount);
    void setMaximum(int maximum);

    engine::Label& captionLabel() const { return *caption_; }
    engine::Label& amountLabel() const { return *label_; }
    engine::Slider& slider() const { return *slider_; }

private:
    void sliderMoved(int value);

    engine::Label* caption_ = nullptr;
    engine::Label* label_ = nullptr;
    engine::Slider* slider_ = nullptr;
    int floor_ = 0;
    int amount_ = 0;
};

}  // namespace table
