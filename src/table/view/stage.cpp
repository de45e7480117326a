/*
 * Bundles what the views share, so that they reach texts, sounds, settings and the scene's tagged
 * children through one object. Most calls pass straight on to the context or the scene and add the
 * country's currency or the venue's name on the way.
 */
#include "table/view/stage.h"

#include <fmt/core.h>

#include "base/breadcrumb.h"
#include "common/context.h"
#include "common/currency.h"

namespace table {

// Context and scene are kept as references and must outlive the stage; the seat looks are its own.
Stage::Stage(common::Context& context, engine::Node& scene, Venue venue, int country,
             std::vector<SeatLook> seats)
    : context_(context),
      scene_(scene),
      venue_(venue),
      country_(country),
      seats_(std::move(seats)) {}

std::string Stage::text(std::string_view key) const {
    return common::withCurrency(context_.text(key), currency());
}

std::string_view Stage::currency() const {
    return common::currencySymbol(country_);
}

std::string Stage::money(int amount) const {
    return common::stringConcate(currency(), std::to_string(amount));
}

// Read from storage on each call, so a changed setting shows in the next answer of isRightToLeft
// too.
int Stage::language() const {
    return context_.storage.getIntegerForKey(common::key::kSelectedLanguage);
}

bool Stage::isRightToLeft() const {
    return language() == common::kArabic;
}

void Stage::playSoundOnce(std::string_view file) const {
    context_.playSoundOnce(file);
}

Callback Stage::clicking(Callback next) const {
    return context_.withClick(std::move(next));
}

void Stage::breadcrumb(std::string_view method) const {
    base::breadcrumb(
        fmt::format("{}/{}", isOnline() ? "onlineGamePlayScene" : "gamePlayScene", method));
}

engine::Node* Stage::find(Tag tag) const {
    return scene_.child(tag);
}

void Stage::removeLayout(Tag tag) const {
    scene_.removeChild(tag);
}

void Stage::removeAllLayouts() const {
    removeTurnLayouts();
    removeLayout(Tag::CityCard);
}

void Stage::removeTurnLayouts() const {
    // A new dialog that belongs to a turn has to be listed here, or it stays open when the turn's
    // layouts are cleared. CityCard is left out on purpose: only removeAllLayouts closes it.
    for (const Tag tag :
         {Tag::BuyDialog, Tag::CardAfterDeal, Tag::ComputerTradeNotice, Tag::CityList,
          Tag::PrisonDialog, Tag::DoneBar, Tag::TaxDialog, Tag::OnlineNotice, Tag::MortgageNotice,
          Tag::OfferDialog, Tag::TradeDialog, Tag::SellDialog, Tag::BuildDialog, Tag::AuctionDialog,
          Tag::RedeemNotice, Tag::BuildNotice, Tag::PassToBidder, Tag::PassToOwner}) {
        removeLayout(tag);
    }
}

}  // namespace table
