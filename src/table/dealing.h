#pragma once

#include <string>

#include "rulebook/portfolio.h"
#include "table/banker.h"
#include "table/table_host.h"

namespace table {

/// The end of a person's turn: the Done bar, the five deals beside it, and debt. Every path that
/// leaves the Done bar comes back through `renderDoneLayout`, which alone decides what it offers.
class Dealing {
public:
    Dealing(Table& table, Banker& banker, TableHost& host);

    /// Done and the deals; for a seat in debt, GIVE UP and only the deals that raise money.
    void renderDoneLayout(int seat);
    /// The deals alone. Whichever the seat then chooses leads to the Done bar.
    void offerDeals(int seat);

    /// True when the seat is solvent. Otherwise its debt has taken over the turn.
    bool validateScore(int seat);
    /// Tells the host of a payment to or from the bank, lets the coins fly, then offers Done.
    void conclude(const Act& act);
    /// Shows a short notice, then offers Done.
    void renderTaxMsgLayout(const std::string& message, int seat);

    /// The answers to `TableHost::offerMade`. The host has already moved the city.
    void offerAccepted(int seat, engine::Seconds shownFor);
    void offerDenied(std::string_view textKey);

private:
    /// Done passes the turn; GIVE UP puts the seat out.
    void doneButtonClicked(int seat, TurnEnd kind);
    DealButtons buttonsFor(int seat) const;
    /// Shows a seat in debt a deal that raises money, if there is one.
    void pointAtMoney(int seat);
    void dealClicked(rulebook::Deal deal);
    /// BUILD and SELL.
    void buildBtnClicked(rulebook::Deal deal);
    /// MORTGAGE and REDEEM.
    void mortgageBtnClicked(rulebook::Deal deal);
    void tradeBtnClicked();
    void loadDataInListView(rulebook::Deal deal);
    /// The language key of the reason why the deal's list does not open, or null.
    const char* obstacleTo(rulebook::Deal deal) const;
    void cityChosen(rulebook::Deal deal, int square);
    /// A row of the build or sell list: opens the dialog that picks how many.
    void buildCitybtnClicked(rulebook::Deal deal, int square);
    void buildDoneBtnClicked(int square, int count);
    void sellDoneBtnClicked(int square, int count);
    void mortgageCity(int square);
    void redeemCity(int square);
    void tradeCity(int square);
    /// What the Back and Cancel buttons of the deals' lists and dialogs call.
    Callback backToDoneBar();
    void cancelButtonClicked();

    Table& table_;
    Banker& banker_;
    TableHost& host_;
    TableView& view_;
    /// The seat that the deals were last offered to.
    int seat_ = 0;
};

}  // namespace table
