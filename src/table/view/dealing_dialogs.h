#pragma once

#include "rulebook/portfolio.h"
#include "table/view/stage.h"

/// Choosing a city, and what to build or sell there. Each dialog closes before it calls back.
namespace table {

/// `Tag::CityList` with one row for each of `squares`, or the deal's text for having none.
void loadDataInListView(const Stage& stage, rulebook::Deal deal, const rulebook::Cities& cities,
                        const std::vector<int>& squares,
                        const std::function<void(int square)>& onChosen, Callback onClosed);

/// `count` is 1 to 3 houses, or `rulebook::kHotel`. The choice and its price are also stored.
using BuildingsChosen = std::function<void(int count)>;

void renderBuildHouseHotelLayout(const Stage& stage, const rulebook::struct_city& city,
                                 BuildingsChosen onDone, Callback onBack);
void renderSellHouseHotelLayout(const Stage& stage, const rulebook::struct_city& city,
                                BuildingsChosen onDone, Callback onBack);

}  // namespace table
