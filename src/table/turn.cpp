/*
 * Runs a seat's turn as a chain of timed steps: a touch of the dice rolls, walks the token and
 * lands it, and the square then decides between the prison choice, a special effect, rent, a
 * purchase or nothing. The banker moves money and tokens, and the host hears of the results as an
 * Act. Paths that need no further answer end in Dealing's Done layout. The last roll is kept in
 * the object because card moves read it later.
 */
#include "table/turn.h"

#include "rulebook/rent.h"

namespace table {

using namespace std::chrono_literals;

namespace {

/// From stopping on somebody's city until Done is offered.
constexpr engine::Seconds kVisitTime = 1.7s;

}  // namespace

Turn::Turn(Table& table, Banker& banker, Dealing& dealing, TableHost& host)
    : table_(table), banker_(banker), dealing_(dealing), host_(host), view_(table.view()) {
    view_.dice.onRoll([this] { diceClicked(); });
}

void Turn::diceClicked() {
    view_.stage.breadcrumb("diceClicked");
    const int seat = table_.currentTurnIndex();
    if (!table_.state().isPlaying(seat)) return;
    const rulebook::Roll roll = table_.rollFor(seat);
    // Stored before anything is scheduled: a special square reports this roll, and a card's move
    // lands with its total.
    lastRollerIndex_ = seat;
    lastRoll_ = roll;
    view_.bottomBar.bottomLayoutvisiblity();
    banker_.showRoll(roll);

    rulebook::struct_player& player = table_.state().players[seat];
    // Only a seat that chose to roll its way out is settled. A failed roll returns here, before
    // any walk or landing is scheduled.
    if (player.prisonRollPending && !rulebook::settlePrisonRoll(player, roll)) {
        host_.acted({Act::Kind::PrisonRollFailed, seat, player.square(), 0, roll.total(), roll});
        return;
    }
    constexpr engine::Seconds kRollTime = 0.8s;
    table_.after(kRollTime, [=, this] {
        if (rulebook::isHeldInPrison(table_.player(seat))) return;
        reportWalk(seat, banker_.moveToken(seat, roll.total()), roll);
    });
    // Both timers start at the touch: a total of 3 lands after 0.8 + 1.5 = 2.3 s, a total of 4
    // after 3.8 s. The landing must follow the walk because land reads the square from the state.
    table_.after(kRollTime + (roll.total() <= 3 ? 1.5s : 3.0s),
                 [=, this] { land(seat, roll.total()); });
}

void Turn::reportWalk(int seat, const rulebook::Walk& walk, rulebook::Roll roll) {
    host_.acted({Act::Kind::Moved, seat, walk.to, walk.bonus, walk.steps, roll});
}

void Turn::land(int seat, int diceTotal, Arrival arrival) {
    const int square = table_.player(seat).square();
    if (square == rulebook::kPrisonSquare) {
        table_.announceSquare(square);
        table_.offerChoice();
        renderPrisonLayout(view_.stage,
                           [=, this](PrisonChoice choice) { prisonBtnClicked(seat, choice); });
    } else if (rulebook::isSpecial(square)) {
        applySpecialSquare(seat, square, diceTotal);
    } else {
        getPropertyAvaibility(seat, square, arrival);
    }
}

void Turn::offerLanding(int seat) {
    const int square = table_.player(seat).square();
    // The prison's way out has been chosen already: the roll.
    if (square == rulebook::kPrisonSquare && table_.player(seat).prisonRollPending) {
        return offerDice();
    }
    const bool free = rulebook::isProperty(square) && table_.city(square).isFree();
    // An owned city or a special square goes straight to Done, so its effect is not applied twice.
    // The total can be 0 because only applySpecialSquare reads it.
    if (square == rulebook::kPrisonSquare || free) return land(seat, 0);
    dealing_.renderDoneLayout(seat);
}

void Turn::applySpecialSquare(int seat, int square, int diceTotal) {
    const SquareOutcome outcome = banker_.checkForTaxableProperties(seat, square, diceTotal);
    host_.acted({Act::Kind::SquareApplied, seat, square, outcome.amount, diceTotal, lastRoll_});
    if (!dealing_.validateScore(seat)) return;
    if (outcome.message.empty()) return dealing_.renderDoneLayout(seat);

    renderTaxLayout(view_.stage, outcome.message, square);
    if (!outcome.moveTo) {
        table_.closeAfter(4.0s, Tag::TaxDialog, [=, this] { dealing_.renderDoneLayout(seat); });
        return;
    }
    // The target can itself be a special square. After a roll of 7 that square is applied with 7
    // again, though the walk is reported without a roll.
    table_.closeAfter(2.0s, Tag::TaxDialog, [this, seat, target = *outcome.moveTo] {
        reportWalk(seat, banker_.sendPlayerToCity(seat, target), Act::kNoRoll);
        land(seat, lastRoll_.total(), Arrival::ByCard);
    });
}

void Turn::prisonBtnClicked(int seat, PrisonChoice choice) {
    if (choice == PrisonChoice::Roll) {
        // diceClicked settles the roll only while this is set, so it has to precede the touch.
        table_.state().players[seat].prisonRollPending = true;
        offerDice();
        return;
    }
    banker_.payPrisonFee(seat);
    dealing_.conclude(
        {Act::Kind::PrisonFeePaid, seat, rulebook::kPrisonSquare, -rulebook::kPrisonFee});
}

void Turn::getPropertyAvaibility(int seat, int square, Arrival arrival) {
    view_.stage.breadcrumb("getPropertyAvaibility");
    const rulebook::struct_city& city = table_.city(square);
    const int money = table_.player(seat).money;
    // Rent is tested before the other cases. Further down, a seat with 0 gets only the notice,
    // unless a card brought it and the rules allow the offer; with 150 against a price of 200 the
    // dialog still opens, for the auction.
    if (rulebook::owesRent(table_.state(), seat, square)) return renderRentLayout(seat, square);
    if (!city.isFree()) {
        return table_.after(kVisitTime, [=, this] { dealing_.renderDoneLayout(seat); });
    }
    const bool offeredAnyway =
        arrival == Arrival::ByCard && table_.rules().offersCardCityWithoutMoney;
    if (money < 1 && !offeredAnyway) return dealing_.renderTaxMsgLayout(kCannotBuyText, seat);

    const bool affordable = money >= city.price;
    table_.offerChoice();
    table_.announce(view_.stage.text(affordable ? "banker_msg_lbl" : "doauctionofproperty_lbl"));
    renderBuyLayout(view_.stage, square, city, affordable,
                    [=, this](BuyChoice choice) { buyBtnClicked(seat, square, choice); });
}

void Turn::renderRentLayout(int seat, int square) {
    view_.money.MoneyAnimationOfRent(seat, table_.city(square).owner);
    const engine::Seconds delay = table_.rules().rentDelay;
    const auto pay = [=, this] {
        host_.acted({Act::Kind::RentPaid, seat, square, -banker_.deductRent(seat, square)});
        if (!dealing_.validateScore(seat)) return;
        // The delay already spent comes out of the visit: with 0.5 s, rent is paid at 0.5 s and
        // Done follows 1.2 s later, 1.7 s after the landing.
        table_.after(kVisitTime - delay, [=, this] { dealing_.renderDoneLayout(seat); });
    };
    delay > 0s ? table_.after(delay, pay) : pay();
}

void Turn::buyBtnClicked(int seat, int square, BuyChoice choice) {
    view_.stage.breadcrumb("buyBtnClicked");
    view_.topBar.announceTurn(seat);  // The title's question has been answered.
    if (choice == BuyChoice::Auction) return host_.openAuction(seat, square);
    if (choice == BuyChoice::Buy) {
        // A purchase that yields nothing falls through to Done, the same as declining.
        if (const auto paid = banker_.buy(seat, square)) {
            return dealing_.conclude({Act::Kind::Bought, seat, square, -paid.amount});
        }
    }
    dealing_.renderDoneLayout(seat);
}

}  // namespace table
