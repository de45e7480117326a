/*
 * Leads a seat from the Done bar through a deal's list and dialog to the banker, and back again. A
 * successful deal with the bank ends in conclude, which tells the host, checks for debt and
 * schedules the next Done bar; a refused or cancelled one returns without telling the host. A
 * trade goes to the host instead, which answers through offerAccepted or offerDenied. The lists
 * and dialogs work on seat_, so offerDeals must have run for the right seat before a deal is
 * chosen.
 */
#include "table/dealing.h"

#include "table/view/dealing_dialogs.h"
#include "table/view/message_dialogs.h"

namespace table {

using namespace std::chrono_literals;
using rulebook::Deal;

Dealing::Dealing(Table& table, Banker& banker, TableHost& host)
    : table_(table), banker_(banker), host_(host), view_(table.view()) {
    // The callback holds this pointer, so the object must neither move nor go away while the bar
    // can still call it.
    view_.bottomBar.onDeal([this](Deal deal) { dealClicked(deal); });
}

void Dealing::renderDoneLayout(int seat) {
    view_.stage.breadcrumb("renderDoneLayout");
    table_.choiceMade();
    view_.dice.setDiceTouchEnableFalse();
    offerDeals(seat);
    // The old arrow goes first, because the debt may be paid by now or another deal may be the one
    // to point at.
    view_.stage.removeLayout(Tag::DebtArrow);

    const bool inDebt = table_.player(seat).inDebt();
    if (!inDebt) table_.announceDebtPaid(seat);
    const TurnEnd kind = inDebt ? TurnEnd::GiveUp : TurnEnd::Done;
    // The qualifier is needed, since the plain name would find this member function. The button
    // keeps the kind it was drawn with, so a change in the seat's debt takes effect only when the
    // bar is rendered again.
    table::renderDoneLayout(view_.stage, kind, [=, this] { doneButtonClicked(seat, kind); });
    if (inDebt) pointAtMoney(seat);
}

/// Mortgage first, for it leaves the seat's rents as they are.
void Dealing::pointAtMoney(int seat) {
    // If neither deal is lit, no arrow appears and GIVE UP is all that the seat has left.
    const DealButtons buttons = buttonsFor(seat);
    for (const Deal deal : {Deal::Mortgage, Deal::Sell}) {
        if (buttons.at(static_cast<std::size_t>(deal)) == DealButton::Lit) {
            return view_.bottomBar.ArrowAnimation(seat, deal);
        }
    }
}

void Dealing::doneButtonClicked(int seat, TurnEnd kind) {
    view_.bottomBar.bottomLayoutvisiblity();
    kind == TurnEnd::GiveUp ? host_.gaveUp(seat) : host_.turnDone(seat);
}

void Dealing::offerDeals(int seat) {
    seat_ = seat;
    view_.bottomBar.renderbottomLastLayout(buttonsFor(seat));
}

bool Dealing::validateScore(int seat) {
    if (!table_.player(seat).inDebt()) return true;
    // The host is asked only when the rulebook finds the seat bankrupt, and it may decline. The
    // seat then gets the bar with GIVE UP, but the result is false either way.
    const bool putOut = rulebook::isBankrupt(table_.state(), seat) && host_.declareBankrupt(seat);
    if (!putOut) renderDoneLayout(seat);
    return false;
}

void Dealing::conclude(const Act& act) {
    // The host hears of the deal before the debt check, so it also learns of one that leaves the
    // seat in debt.
    host_.acted(act);
    if (!validateScore(act.seat)) return;

    view_.bottomBar.bottomLayoutvisiblity();
    // The amount is signed from the seat's side: a loan of 100 arrives as 100, a build that costs
    // 100 as -100.
    if (act.amount > 0) {
        view_.money.MoneyAnimation(act.seat);
    } else {
        view_.money.MoneyReveresed(act.seat);
    }
    // The seat is copied because act is only a reference and may be gone when the step runs three
    // seconds later.
    table_.after(3.0s, [this, seat = act.seat] { renderDoneLayout(seat); });
}

void Dealing::renderTaxMsgLayout(const std::string& message, int seat) {
    // The tag is picked once, so that the layout closed later is the one drawn here.
    const Tag tag = noticeTag(view_.stage);
    renderNotice(view_.stage, tag, message);
    table_.closeAfter(table_.rules().noticeTime, tag, [=, this] { renderDoneLayout(seat); });
}

void Dealing::offerAccepted(int seat, engine::Seconds shownFor) {
    view_.trade.setAcceptLablForTrade();
    table_.closeAfter(shownFor, Tag::TradeDialog, [=, this] { renderDoneLayout(seat); });
}

// Schedules no return to the Done bar; the dialog's own cancel callback leads there.
void Dealing::offerDenied(std::string_view textKey) {
    view_.trade.showRefused(view_.stage.text(textKey));
}

DealButtons Dealing::buttonsFor(int seat) const {
    const auto button = [&](Deal deal) {
        const bool open = rulebook::isOpenTo(table_.state(), seat, deal);
        // A solvent seat sees open deals lit and the others grey. In debt, a seat that could both
        // build and sell gets Sell lit and Build locked.
        if (!table_.player(seat).inDebt()) return open ? DealButton::Lit : DealButton::Grey;
        if (deal == Deal::Mortgage && rulebook::isBankrupt(table_.state(), seat)) {
            return DealButton::Grey;
        }

        const bool raisesMoney = deal == Deal::Mortgage || deal == Deal::Sell;
        return open && raisesMoney ? DealButton::Lit : DealButton::Locked;
    };
    // The order must match the values of Deal, because pointAtMoney uses them as indexes.
    return {button(Deal::Build), button(Deal::Sell), button(Deal::Mortgage), button(Deal::Redeem),
            button(Deal::Trade)};
}

void Dealing::dealClicked(Deal deal) {
    // offerDeals leaves the dice as they are, so they have to be turned off once a deal is chosen.
    view_.dice.setDiceTouchEnableFalse();
    switch (deal) {
        case Deal::Build:
        case Deal::Sell: return buildBtnClicked(deal);
        case Deal::Mortgage:
        case Deal::Redeem: return mortgageBtnClicked(deal);
        case Deal::Trade: return tradeBtnClicked();
    }
}

// Only building and selling are checked before their list opens.
void Dealing::buildBtnClicked(Deal deal) {
    if (const char* obstacle = obstacleTo(deal)) {
        renderTaxMsgLayout(view_.stage.text(obstacle), seat_);
        return;
    }
    loadDataInListView(deal);
}

void Dealing::mortgageBtnClicked(Deal deal) {
    loadDataInListView(deal);
}

void Dealing::tradeBtnClicked() {
    loadDataInListView(Deal::Trade);
}

void Dealing::loadDataInListView(Deal deal) {
    table::loadDataInListView(
        view_.stage, deal, table_.state().cities, rulebook::citiesFor(table_.state(), seat_, deal),
        [=, this](int square) { cityChosen(deal, square); }, backToDoneBar());
}

const char* Dealing::obstacleTo(Deal deal) const {
    const bool open = rulebook::isOpenTo(table_.state(), seat_, deal);
    if (deal == Deal::Sell && !open) return "no_house_and_hotel_to_build";
    if (deal != Deal::Build) return nullptr;
    if (!open) return "no_same_color_city_lbl";
    // The comparison is strict: a seat with exactly kLeastMoneyToBuild may go on to the list.
    const bool poor = table_.player(seat_).money < rulebook::kLeastMoneyToBuild;
    return poor ? "notenoughtmoneytobuild_house_hotel_msg" : nullptr;
}

void Dealing::cityChosen(Deal deal, int square) {
    // Without this the arrow would stay up through the dialog and the coins, until the next
    // renderDoneLayout.
    view_.stage.removeLayout(Tag::DebtArrow);
    switch (deal) {
        case Deal::Build:
        case Deal::Sell: return buildCitybtnClicked(deal, square);
        case Deal::Mortgage: return mortgageCity(square);
        case Deal::Redeem: return redeemCity(square);
        case Deal::Trade: return tradeCity(square);
    }
}

void Dealing::buildCitybtnClicked(Deal deal, int square) {
    if (deal == Deal::Build) {
        return renderBuildHouseHotelLayout(
            view_.stage, table_.city(square),
            [=, this](int count) { buildDoneBtnClicked(square, count); }, backToDoneBar());
    }
    renderSellHouseHotelLayout(
        view_.stage, table_.city(square),
        [=, this](int count) { sellDoneBtnClicked(square, count); }, backToDoneBar());
}

void Dealing::buildDoneBtnClicked(int square, int count) {
    // The banker can still refuse, since obstacleTo compared the money with a fixed minimum and
    // not with the price of this count.
    const auto paid = banker_.build(seat_, square, count);
    if (!paid) {
        return renderTaxMsgLayout(view_.stage.text("notenoughtmoneytobuildhouse_lbl"), seat_);
    }
    conclude({Act::Kind::Built, seat_, square, -paid.amount, count});
}

void Dealing::sellDoneBtnClicked(int square, int count) {
    const auto refund = banker_.sell(seat_, square, count);
    if (!refund) return renderDoneLayout(seat_);
    conclude({Act::Kind::Sold, seat_, square, refund.amount, count});
}

void Dealing::mortgageCity(int square) {
    const auto loan = banker_.mortgage(seat_, square);
    if (!loan) return renderDoneLayout(seat_);
    conclude({Act::Kind::Mortgaged, seat_, square, loan.amount});
}

void Dealing::redeemCity(int square) {
    const auto paid = banker_.redeem(seat_, square);
    // This text is shown as it stands, not looked up as a key, and is copied because the rules
    // hold only a string_view.
    if (!paid) return renderTaxMsgLayout(std::string(table_.rules().cannotRedeemText), seat_);
    conclude({Act::Kind::Redeemed, seat_, square, -paid.amount});
}

void Dealing::tradeCity(int square) {
    // No money or city changes hands here; the dialog only passes the amount on to the host.
    view_.trade.open(square, table_.city(square), table_.player(seat_).money,
                     {.onOffer = [=, this](int amount) { host_.offerMade(seat_, square, amount); },
                      .onCancel = backToDoneBar()});
}

Callback Dealing::backToDoneBar() {
    // seat_ is read when the button is pressed, not when the callback is made.
    return [this] { cancelButtonClicked(); };
}

void Dealing::cancelButtonClicked() {
    renderDoneLayout(seat_);
}

}  // namespace table
