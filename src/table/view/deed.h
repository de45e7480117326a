#pragma once

#include "common/dialog.h"
#include "rulebook/city.h"
#include "table/view/stage.h"

/// The figures of a property, as every card prints them.
namespace table {

/// Fills the area with price, rents, mortgage value and building costs, sized to its height.
void addDeed(const Stage& stage, engine::Node& parent, int square,
             const rulebook::struct_city& city, engine::Rect area);

/// The frame of the auction and the trade: the property's card on the left, and room on the right.
struct DeedDialog {
    /// From the top edge to below the card.
    static constexpr float kCardBottom = 326;
    /// Where the amount picker begins.
    static constexpr float kPickerTop = kCardBottom + 8;

    DeedDialog(const Stage& stage, Tag tag, std::string_view titleKey, float height, int square,
               const rulebook::struct_city& city);

    common::Dialog dialog;
    engine::Rect beside;
};

}  // namespace table
