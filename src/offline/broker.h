#pragma once

#include "offline/seating.h"
#include "rulebook/computer.h"
#include "table/play.h"

namespace offline {

/// Brings an offer for a city to its owner, person or computer, and settles the trade.
class Broker {
public:
    Broker(table::Play& play, Seating seating) : play_(play), seating_(seating) {}

    /// A person's offer, from the trade dialog.
    void offerButtonClicked(int buyer, int square, int amount);

    /// Lets each computer seat make its offer to the seat whose turn begins. A person is asked
    /// about one offer at a time.
    void checkForVirtualPlayerTradecity(int owner) { makeOffers(owner, 0); }

private:
    /// Hands the device to the owner, and the owner's answer back to the buyer.
    void passChance(const rulebook::computer::TradeOffer& offer);
    void makeOffers(int owner, int firstBuyer);
    void askOwner(const rulebook::computer::TradeOffer& offer, std::function<void(bool)> onSettled);
    void tradeBetweenComputers(const rulebook::computer::TradeOffer& offer);

    table::Play& play_;
    Seating seating_;
};

}  // namespace offline
