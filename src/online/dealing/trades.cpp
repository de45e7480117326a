/*
 * Runs one cash offer for a city from the click to the answer. `setPending` notes the offer with
 * the city's owner at that moment, and an answer counts only while it matches that note. Clicking
 * a button just sends a move; money and city change hands in `receiveAnswer` or `accept`. The turn
 * clock decides whether there is still time to show the outcome.
 */
#include "online/dealing/trades.h"

#include "table/view/city_dialogs.h"
#include "table/view/trade_dialogs.h"

namespace online {
namespace {

using namespace std::chrono_literals;
using table::Tag;

/// With less of the turn left, its dialogs are about to close and nothing new is shown.
constexpr double kLeastTimeForCard = 3.5;
// In percent of the turn, as `TurnClock::percent` gives it.
constexpr double kLeastTimeForAnotherOffer = 4;

}  // namespace

Offer offerIn(const wire::Move& move) {
    return {move.seat, move.square, move.amount.value};
}

void Trades::offerButtonClicked(Offer offer) {
    setPending(offer);
    send(offer, MoveType::TRADE_REQUEST);
}

void Trades::receiveOffer(Offer offer) {
    const rulebook::struct_city& city = sitting_.table.city(offer.square);
    // An offer for a city without an owner, or to its own owner, leaves the pending offer as it
    // was.
    if (!city.isHeld() || city.owner == offer.buyer) return;
    setPending(offer);
    // The offer is noted even where the owner is not local, so that this device can recognise the
    // answer when it arrives.
    if (!sitting_.roster.isLocal(city.owner)) return;

    sitting_.context.storage.setBoolForKey(common::key::kTradeOfferOpen, true);
    table::renderacceptOrDenyTradeOfferLayout(
        sitting_.view.stage, offer.buyer, city, offer.amount,
        [this, offer](bool accepted) { AorDButtonClicked(offer, accepted); });
}

void Trades::AorDButtonClicked(Offer offer, bool accepted) {
    sitting_.context.storage.setBoolForKey(common::key::kTradeOfferOpen, false);
    // `pending_` is left in place, since the relayed answer is matched against it.
    send(offer, accepted ? MoveType::TRADE_ACCEPT_REQUEST : MoveType::TRADE_DENY_REQUEST);
}

void Trades::receiveAnswer(const wire::Move& answer, bool hasTurnData) {
    const Offer offer = offerIn(answer);
    // Buyer, square, amount and owner must all match. With 200 pending, an answer for 150 is
    // ignored, and so is a second copy of an answer, because the first one cleared `pending_`.
    if (pending_ != Pending{offer, sitting_.table.city(offer.square).owner}) return;
    pending_.reset();
    if (answer.type == MoveType::TRADE_DENY_REQUEST) return deny();
    if (hasTurnData) return;
    // The banker can still refuse an accepted offer, and it is then shown as denied.
    sitting_.play.banker.trade(offer.buyer, offer.square, offer.amount) ? showAccepted(offer)
                                                                        : deny();
}

void Trades::accept(Offer offer, bool silently) {
    pending_.reset();
    const auto paid = sitting_.play.banker.trade(offer.buyer, offer.square, offer.amount,
                                                 rulebook::Funds::Trusted);
    if (paid && !silently) showAccepted(offer);
}

void Trades::deny() {
    pending_.reset();
    // The offer is cleared before this test, so it is over even when there is no time left to say
    // so.
    if (clock_.percent() < kLeastTimeForAnotherOffer) return;
    sitting_.play.dealing.offerDenied("offerdenied_lbl");
}

void Trades::tradeBetweenComputers(Offer offer) {
    accept(offer, true);
    const rulebook::struct_city& city = sitting_.table.city(offer.square);
    // `accept` does not report failure, so the new owner shows whether the trade went through.
    if (city.owner != offer.buyer) return;
    table::renderTwoVirtualPlayerTradeLayout(sitting_.view.stage, offer.buyer, city, offer.amount);
    sitting_.dismissAfter(1.5s, Tag::ComputerTradeNotice);
}

void Trades::seatLeft(int seat) {
    if (pending_ && pending_->owner == seat) pending_.reset();
    table::TradeDialog& dialog = sitting_.view.trade;
    if (!dialog.isOpenForCityOf(seat)) return;
    dialog.close();
    sitting_.play.dealing.renderDoneLayout(sitting_.turnSeat());
}

void Trades::send(Offer offer, MoveType type) {
    wire::Move move = sitting_.sender.about(offer.buyer, type, offer.square);
    // Replaces the buyer's money, which `about` puts here, with the price that `offerIn` reads
    // back.
    move.amount.value = offer.amount;
    sitting_.sender.sendData(move);
}

void Trades::setPending(Offer offer) {
    const rulebook::struct_city& city = sitting_.table.city(offer.square);
    pending_ = {offer, city.owner};
    // The owner may have left while the list of cities was open.
    if (!city.isHeld()) deny();
}

void Trades::showAccepted(Offer offer) {
    // Tested before the clock, so a local buyer is told of the deal however little time is left.
    if (sitting_.roster.isLocal(offer.buyer)) {
        return sitting_.play.dealing.offerAccepted(offer.buyer, 0.5s);
    }
    if (clock_.percent() < kLeastTimeForCard) return;
    table::renderBoughtCard(sitting_.view.stage, offer.square, sitting_.table.city(offer.square),
                            offer.buyer, table::Acquisition::Trade);
    sitting_.dismissAfter(2.0s, Tag::CardAfterDeal);
}

}  // namespace online
