#pragma once

#include "table/dealing.h"
#include "table/view/city_dialogs.h"
#include "table/view/message_dialogs.h"

namespace table {

/// The notice for a seat that stops on a free city with no money at all.
constexpr const char* kCannotBuyText = "Don't have enough money, to buy or auction the city";

/// A person's turn on this device, from the touch of the dice until `Dealing` takes over.
class Turn {
public:
    Turn(Table& table, Banker& banker, Dealing& dealing, TableHost& host);

    /// Lets the seat whose turn it is roll.
    void offerDice() { view_.dice.setDiceTouchEnableTrue(); }
    /// Applies the square that the seat stands on; on a card square the total picks the card.
    void land(int seat, int diceTotal, Arrival arrival = Arrival::ByRoll);
    /// Offers again the choice that a landing waits on: buy or auction, or the prison's way out,
    /// or once the prison's roll was chosen, the dice. Where there is none, the seat goes on to
    /// Done.
    void offerLanding(int seat);

    /// The seat that last touched the dice.
    int lastRollerIndex() const { return lastRollerIndex_; }

private:
    void diceClicked();
    void reportWalk(int seat, const rulebook::Walk& walk, rulebook::Roll roll);
    void applySpecialSquare(int seat, int square, int diceTotal);
    void prisonBtnClicked(int seat, PrisonChoice choice);
    void getPropertyAvaibility(int seat, int square, Arrival arrival);
    void renderRentLayout(int seat, int square);
    void buyBtnClicked(int seat, int square, BuyChoice choice);

    Table& table_;
    Banker& banker_;
    Dealing& dealing_;
    TableHost& host_;
    TableView& view_;
    int lastRollerIndex_ = 0;
    rulebook::Roll lastRoll_;
};

}  // namespace table
