/*
 * Carries out walks, payments and property deals by letting the rulebook change the game state
 * first and then bringing tokens, labels and board into line with it. Property deals pass through
 * showDeal, which shows a result only if the rulebook accepted it. Money from squares, walk
 * bonuses and the prison fee goes through updateScore instead, so for a moment the label lags
 * behind the state. Read a balance from the state, never from what is on display.
 */
#include "table/banker.h"

#include <cstdlib>

#include "rulebook/rent.h"
#include "rulebook/special_squares.h"

namespace table {

using namespace std::chrono_literals;

Banker::Banker(Table& table)
    : table_(table),
      state_(table.state()),
      view_(table.view()),
      labelUpdates_(table.stage().scene().add<engine::Node>()) {}

void Banker::showRoll(rulebook::Roll roll) {
    view_.dice.animateDice(roll.die1, roll.die2);
}

rulebook::Walk Banker::moveToken(int seat, int steps) {
    view_.stage.breadcrumb("moveToken");
    // The state moves first; the walk it returns tells the view where the token started and how
    // far it went.
    const rulebook::Walk walk = rulebook::moveToken(state_, seat, steps);
    view_.tokens.setPlayerTokenPosition(seat, walk.from, walk.steps);
    if (walk.bonus > 0) updateScore(seat, walk.bonus);
    return walk;
}

rulebook::Walk Banker::sendPlayerToCity(int seat, int square) {
    // Going through moveToken as a count of steps lets a card's move earn the same walk bonus as a
    // rolled one.
    return moveToken(seat, rulebook::stepsBetween(table_.player(seat).square(), square));
}

SquareOutcome Banker::checkForTaxableProperties(int seat, int square, int diceTotal) {
    view_.stage.breadcrumb("checkForTaxableProperties");
    table_.announceSquare(square);
    const rulebook::SquareEffect effect = rulebook::effectOf(square, diceTotal);
    // This changes the state at once, so the debt test further down already sees the new balance.
    SquareOutcome outcome{.amount = rulebook::applyEffect(state_, seat, effect),
                          .moveTo = effect.moveTo};

    if (!effect.textKey.empty()) outcome.message = view_.stage.text(effect.textKey);
    if (effect.moveTo == rulebook::kFirstCitySquare) {
        outcome.message += table_.city(rulebook::kFirstCitySquare).name;
    }
    // The givers' labels change immediately and without an animation; only the receiving seat goes
    // through updateScore.
    if (effect.giftFromEachSeat > 0) {
        for (int giver = 0; giver < state_.seatCount(); ++giver) {
            if (giver != seat) view_.seats.setMoney(giver, table_.player(giver).money);
        }
    }
    // The gift is tested separately, so that an effect whose own money is 0 still updates the
    // receiver's label.
    if (effect.money != 0 || effect.giftFromEachSeat > 0) updateScore(seat, outcome.amount);

    // A debt may skip the square's dialog, so the top bar has to say where it came from.
    const bool unexplained = table_.player(seat).inDebt() && !table_.rules().namesSquares;
    if (unexplained && !outcome.message.empty()) table_.explainDebt(outcome.message);
    return outcome;
}

void Banker::payPrisonFee(int seat) {
    rulebook::payPrisonFee(state_, seat);
    updateScore(seat, -rulebook::kPrisonFee);
}

int Banker::deductRent(int seat, int square) {
    view_.stage.breadcrumb("deductRent");
    if (!rulebook::owesRent(state_, seat, square)) return 0;

    const int rent = rulebook::rentOf(state_.cities, square);
    payRent(seat, table_.city(square).owner, rent);
    return rent;
}

// Takes the sum as given and does not ask whether it is owed; deductRent makes that check before
// it calls here.
void Banker::payRent(int seat, int owner, int rent) {
    rulebook::deductRent(state_, seat, owner, rent);
    showMoney(seat, rent, MoneyFlow::Out);
    showMoney(owner, rent, MoneyFlow::In);
}

Banker::Receipt Banker::buy(int seat, int square, Funds funds) {
    return showDeal(seat, square, MoneyFlow::Out, rulebook::buy(state_, seat, square, funds));
}

Banker::Receipt Banker::buyFor(int seat, int square, int price, Funds funds) {
    return showDeal(seat, square, MoneyFlow::Out,
                    rulebook::buyFor(state_, seat, square, price, funds));
}

Banker::Receipt Banker::build(int seat, int square, int count) {
    return showDeal(seat, square, MoneyFlow::Out, rulebook::build(state_, seat, square, count));
}

Banker::Receipt Banker::buildFor(int seat, int square, int count, int price) {
    return showDeal(seat, square, MoneyFlow::Out,
                    rulebook::buildFor(state_, seat, square, count, price));
}

Banker::Receipt Banker::sell(int seat, int square, int count) {
    return showDeal(seat, square, MoneyFlow::In, rulebook::sell(state_, seat, square, count));
}

Banker::Receipt Banker::sellFor(int seat, int square, int count, int refund) {
    return showDeal(seat, square, MoneyFlow::In,
                    rulebook::sellFor(state_, seat, square, count, refund));
}

Banker::Receipt Banker::mortgage(int seat, int square) {
    return showDeal(seat, square, MoneyFlow::In, rulebook::mortgage(state_, seat, square));
}

Banker::Receipt Banker::redeem(int seat, int square) {
    return showDeal(seat, square, MoneyFlow::Out, rulebook::redeem(state_, seat, square));
}

Banker::Receipt Banker::redeemFor(int seat, int square, int price) {
    return showDeal(seat, square, MoneyFlow::Out, rulebook::redeemFor(state_, seat, square, price));
}

Banker::Receipt Banker::trade(int buyer, int square, int amount, Funds funds) {
    if (!rulebook::isProperty(square)) return {rulebook::Refusal::NotAProperty};
    // Read before the trade, which may change the owner, because the seller's label still has to
    // be updated afterwards.
    const int seller = table_.city(square).owner;
    const Receipt receipt = rulebook::trade(state_, buyer, square, amount, funds);
    // showDeal covers only the buyer, so the seller's side is shown here, and only if the trade
    // went through.
    if (receipt) showMoney(seller, amount, MoneyFlow::In);
    return showDeal(buyer, square, MoneyFlow::Out, receipt);
}

void Banker::retire(int seat) {
    rulebook::retire(state_, seat);
    view_.tokens.hide(seat);
    view_.board.show(state_.cities);
}

// A refusal leaves the view untouched and is handed back, so that the caller can decide what to
// tell the player.
Banker::Receipt Banker::showDeal(int seat, int square, MoneyFlow flow, Receipt receipt) {
    if (receipt) {
        showMoney(seat, receipt.amount, flow);
        view_.board.show(square, table_.city(square));
    }
    return receipt;
}

void Banker::showMoney(int seat, int amount, MoneyFlow flow) {
    // The label takes the whole balance from the state, and amount feeds only the animation. If
    // 500 loses 100 and then 50 before either update runs, both set 350.
    view_.seats.setMoney(seat, table_.player(seat).money);
    view_.money.animateScore(seat, amount, flow);
}

void Banker::updateScore(int seat, int change) {
    labelUpdates_.run(engine::sequence(engine::wait(0.92s), [this, seat, change] {
        // Table::finish does not stop the actions on this node, so an update still waiting then
        // must drop out by itself.
        if (table_.isFinished()) return;
        // The sign becomes the direction: a change of -150 is shown as 150 going out.
        showMoney(seat, std::abs(change), change < 0 ? MoneyFlow::Out : MoneyFlow::In);
    }));
}

}  // namespace table
