#pragma once

#include "offline/auctioneer.h"
#include "offline/broker.h"

namespace offline {

/// Plays the turn of a computer seat: one chain of steps, which ends in exactly one `turnDone` of
/// the host unless the game ends first. What it chooses is the rulebook's business.
class ComputerPlayer {
public:
    ComputerPlayer(table::Table& table, table::Banker& banker, Auctioneer& auctioneer,
                   Broker& broker, table::TableHost& host);

    void playVirtualPlayer(int seat);
    /// Goes on with a turn that was saved at its landing: the seat chooses again whether to buy.
    void resumeLanding(int seat);
    /// Goes on with a turn that was saved once its roll had been dealt with: all that is left is
    /// to pass it, after `delay`.
    void resumeSettled(int seat, engine::Seconds delay);
    /// Goes on with the auction that the seat opened at its landing, and then passes its turn.
    void resumeAuction(int seat, const SavedAuction& saved);

    /// A rent that the seat can afford is still on its way when its turn has passed.
    bool isPayingRent() const { return payingRent_; }

private:
    using Arrival = table::Arrival;

    void redeemVirtualPlayerCity();
    void buildVirtualPlayerHouseOrHotel();
    void land(int diceTotal, Arrival arrival);
    void applySpecialSquare(int square, int diceTotal);
    void considerBuying(int square, Arrival arrival);
    /// What the end of the seat's auction leads to.
    table::Callback afterAuction();
    void payRent(int square);
    /// Raises money until the debt is paid. False when the seat went bankrupt instead, which
    /// ends its turn.
    bool mortgageVirtualPlayerCity();
    /// Ends the turn after `delay`, first closing `dialog` when there is one. This is the turn's
    /// last step once its roll has been dealt with, which leaving now keeps for the resumed turn.
    void passTurnAfter(engine::Seconds delay, std::optional<table::Tag> dialog = {});

    table::Table& table_;
    table::Banker& banker_;
    Auctioneer& auctioneer_;
    Broker& broker_;
    table::TableHost& host_;
    const table::Stage& stage_;
    int seat_ = 0;
    bool payingRent_ = false;
};

}  // namespace offline
