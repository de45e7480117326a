#pragma once

#include "rulebook/city.h"
#include "table/view/stage.h"

/// The dialogs that show a property's card.
namespace table {

/// `Tag::CityCard`, with a button that closes it.
void renderCityCard(const Stage& stage, int square, const rulebook::struct_city& city);

enum class BuyChoice { Buy, Auction, Pass };

/// `Tag::BuyDialog` with its three buttons; it closes before it calls `onChoice`.
void renderBuyLayout(const Stage& stage, int square, const rulebook::struct_city& city,
                     bool affordable, std::function<void(BuyChoice)> onChoice);

enum class Acquisition { Purchase, Auction, Trade };

/// The card with its buyer's name and no buttons, for the caller to remove: `Tag::BuyDialog` for a
/// purchase, `Tag::CardAfterDeal` otherwise.
void renderBoughtCard(const Stage& stage, int square, const rulebook::struct_city& city, int buyer,
                      Acquisition how);

}  // namespace table
