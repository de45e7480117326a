/*
 * Builds a caption, an amount label and a slider inside a dialog, and keeps the amount at the
 * slider's value or the floor, whichever is higher. Every change of amount_ passes through
 * sliderMoved, which also rewrites the label. The node pointers are set by build, which has to run
 * first.
 */
#include "table/view/amount_picker.h"

#include <algorithm>

#include "table/view/style.h"

namespace table {

void AmountPicker::build(const Stage& stage, const common::Dialog& dialog, float down,
                         std::string caption) {
    constexpr engine::Size kAmountBox{120, 38};
    constexpr float kGap = 5;
    engine::Node& body = dialog.body();
    const float direction = stage.isRightToLeft() ? -1 : 1;

    // The pair is centred for an amount of typical length, so that neither half moves.
    caption_ = &common::Utilities::addtitleLabel(body, std::move(caption), ink(19), {}, {250, 32});
    caption_->setPosition(dialog.at(-direction * 30, down + 20));
    const engine::Vec2 past{direction * (caption_->size().width / 2 + kGap), 0};
    label_ = &common::Utilities::addtitleLabel(body, "", ink(26, common::palette::kPink),
                                               caption_->position() + past, kAmountBox);
    // Left to right this is 0, so the amount grows rightwards from the caption; right to left it
    // is 1 and grows leftwards.
    label_->setAnchor({0.5f - direction / 2, 0.5f});

    slider_ = &body.add<engine::Slider>("Slider_Back.png", "Slider_PressBar.png",
                                        "SliderNode_Normal.png");
    slider_->setOtherThumbs("SliderNode_Press.png", "SliderNode_Disable.png");
    slider_->setSize({dialog.innerWidth() - 30, slider_->size().height});
    slider_->setPosition(dialog.at(0, down + 58));
    slider_->onChange([this](int value) { sliderMoved(value); });
    setFloor(0);
}

// This also lowers a higher amount: 80 with a new floor of 50 becomes 50.
void AmountPicker::setFloor(int floor) {
    floor_ = floor;
    slider_->setValue(floor);
    sliderMoved(floor);
}

void AmountPicker::setAmount(int amount) {
    slider_->setValue(amount);
    sliderMoved(amount);
}

// With a floor and amount of 60 and a maximum of 40 the amount stays 60, since sliderMoved never
// goes below the floor.
void AmountPicker::setMaximum(int maximum) {
    slider_->setMaximum(std::max(maximum, 0));
    slider_->setValue(amount_);
}

void AmountPicker::sliderMoved(int value) {
    amount_ = std::max(value, floor_);
    label_->setText(std::to_string(amount_));
}

}  // namespace table
