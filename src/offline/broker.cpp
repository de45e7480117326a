/*
 * Takes an offer for a city to the city's owner and trades once the owner agrees. When a computer
 * seat owns the city, the rulebook answers a person's offer; otherwise the device is handed over
 * and the owner answers in a dialog. Offers from computer seats are made in seat order, and the
 * walk pauses while a person decides. On these paths an accepted offer still counts as sold only
 * if the banker's trade succeeds.
 */
#include "offline/broker.h"

#include <utility>

#include "common/context.h"

namespace offline {

using namespace std::chrono_literals;
using rulebook::computer::TradeOffer;

void Broker::offerButtonClicked(int buyer, int square, int amount) {
    table::Table& table = play_.table;
    table.stage().breadcrumb("offerButtonClicked");
    if (!seating_.isComputer(table.city(square).owner)) return passChance({buyer, square, amount});

    // The trade is tried only after the owner accepts, and a trade that the banker turns down is
    // shown as a denied offer too.
    const bool sold = rulebook::computer::acceptsOffer(table.state(), square, amount) &&
                      play_.banker.trade(buyer, square, amount);
    sold ? play_.dealing.offerAccepted(buyer, 0.5s)
         : play_.dealing.offerDenied("ownerdeniedoffer_lbl");
}

void Broker::passChance(const TradeOffer& offer) {
    const int owner = play_.table.city(offer.square).owner;
    table::renderHandover(play_.table.stage(), table::Handover::ToOwner, owner, [=, this] {
        askOwner(offer, [=, this](bool sold) {
            sold ? play_.dealing.offerAccepted(offer.buyer, 0s)
                 : play_.dealing.offerDenied("offerdenied_lbl");
        });
    });
}

void Broker::makeOffers(int owner, int firstBuyer) {
    const rulebook::GameState& game = play_.table.state();
    for (int buyer = firstBuyer; buyer < game.seatCount(); ++buyer) {
        if (buyer == owner || !seating_.isComputer(buyer)) continue;
        const auto offer =
            rulebook::computer::offerFor(game, buyer, owner, play_.table.context().random);
        if (!offer) continue;
        if (!seating_.isComputer(owner)) {
            // Leaves the loop while the person decides; either answer restarts it at the next
            // seat. With owner 0 and an offer from seat 1, the answer calls makeOffers(0, 2).
            return askOwner(*offer, [=, this](bool) { makeOffers(owner, buyer + 1); });
        }
        tradeBetweenComputers(*offer);
    }
}

void Broker::askOwner(const TradeOffer& offer, std::function<void(bool)> onSettled) {
    table::renderacceptOrDenyTradeOfferLayout(
        play_.table.stage(), offer.buyer, play_.table.city(offer.square), offer.amount,
        [this, offer, onSettled = std::move(onSettled)](bool accepted) {
            onSettled(accepted && play_.banker.trade(offer.buyer, offer.square, offer.amount));
        });
}

void Broker::tradeBetweenComputers(const TradeOffer& offer) {
    if (!play_.banker.trade(offer.buyer, offer.square, offer.amount)) return;
    table::renderTwoVirtualPlayerTradeLayout(play_.table.stage(), offer.buyer,
                                             play_.table.city(offer.square), offer.amount);
    play_.table.closeAfter(2.0s, table::Tag::ComputerTradeNotice);
}

}  // namespace offline
