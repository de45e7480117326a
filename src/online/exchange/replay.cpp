/*
 * Repeats on this table what was done elsewhere, using the banker for the rules and the view for
 * the effects. `apply` handles relayed moves, while `ComputerTurns` calls `walk`,
 * `stopOnSpecialSquare` and `payRent` directly for the server's seats. A delayed walk waits in
 * `walk_` until its timer or a call to `finishWalk` completes it.
 */
#include "online/exchange/replay.h"

#include <utility>

#include "base/log.h"
#include "rulebook/rent.h"
#include "table/view/message_dialogs.h"

namespace online {
namespace {

using namespace std::chrono_literals;
using enum wire::MoveRequestType;
using table::MoneyFlow;

constexpr std::string_view kWalkTimer = "moveToken";

}  // namespace

void Replay::apply(const wire::Move& move) {
    const int seat = move.seat;
    const int square = move.square;
    const int count = move.propertyCount;
    const int amount = move.amount.value;
    switch (move.type) {
        case SETPOSITION_REQUEST:
            banker_.showRoll({move.die1, move.die2});
            // The delay leaves the dice in view for a moment before the token moves.
            return walk(seat, move.diceSum, 0.8s);
        case PRISON_ROLL_REQUEST: return banker_.showRoll({move.die1, move.die2});
        // A target square is not followed here; `ComputerTurns` uses it for its echo.
        case TAX_REQUEST: stopOnSpecialSquare(seat, square, move.diceSum); return;
        case RENT_REQUEST:
            if (payRent(seat, square, amount)) sitting_.announce(seat, " paid rent for ", square);
            return;
        case PRISON_PAY_REQUEST:
            banker_.payPrisonFee(seat);
            return sitting_.view.money.MoneyReveresed(seat);
        case BUY_REQUEST:
            return showDeal(move, banker_.buy(seat, square, rulebook::Funds::Trusted),
                            MoneyFlow::Out, " has bought ");
        case MORTGAGE_REQUEST:
            return showDeal(move, banker_.mortgage(seat, square), MoneyFlow::In, " has mortgaged ");
        case REDEEM_REQUEST:
            return showDeal(move, banker_.redeemFor(seat, square, amount), MoneyFlow::Out,
                            " has redeemed ");
        case BUILD_REQUEST:
            return showDeal(move, banker_.buildFor(seat, square, count, amount), MoneyFlow::Out);
        case SELL_REQUEST:
            return showDeal(move, banker_.sellFor(seat, square, count, amount), MoneyFlow::In);
        default: return;
    }
}

void Replay::showDeal(const wire::Move& move, rulebook::Receipt receipt, MoneyFlow flow,
                      std::string_view phrase) {
    // A refused deal ends here, with no announcement and no money effect.
    if (!receipt) return logging::warning("Ignored an illegal move: {}", wire::encodeMove(move));
    if (!phrase.empty()) sitting_.announce(move.seat, phrase, move.square);
    table::MoneyEffects& money = sitting_.view.money;
    flow == MoneyFlow::In ? money.MoneyAnimation(move.seat) : money.MoneyReveresed(move.seat);
}

void Replay::walk(int seat, int steps, engine::Seconds delay) {
    if (steps < 1) return;
    // There is room for one walk, so a new one replaces a walk that is still waiting. `MoveRouter`
    // therefore calls `finishWalk` before it handles the next move.
    walk_ = {seat, steps};
    if (delay == 0s) return finishWalk();
    sitting_.timers.scheduleOnce(kWalkTimer, delay, [this] { finishWalk(); });
}

void Replay::finishWalk() {
    sitting_.timers.unschedule(kWalkTimer);
    // `walk_` is emptied before the token moves, so a second call finds nothing and a walk of 5
    // steps cannot become 10.
    if (const auto walk = std::exchange(walk_, {})) banker_.moveToken(walk->seat, walk->steps);
}

std::optional<int> Replay::stopOnSpecialSquare(int seat, int square, int diceTotal) {
    if (!rulebook::isSpecial(square)) return std::nullopt;
    const table::SquareOutcome outcome = banker_.checkForTaxableProperties(seat, square, diceTotal);
    // The prison square shows no dialog, but its outcome is still applied and its target returned.
    if (square != rulebook::kPrisonSquare && !outcome.message.empty()) {
        table::renderTaxLayout(sitting_.view.stage, outcome.message, square);
        sitting_.dismissAfter(4.0s, table::Tag::TaxDialog);
    }
    return outcome.moveTo;
}

bool Replay::payRent(int seat, int square, int rent) {
    // A rent of zero passes and counts as paid. `owesRent` comes before the owner is read, so the
    // payment below is made only where rent is due.
    if (rent < 0 || !rulebook::owesRent(sitting_.table.state(), seat, square)) return false;
    const int owner = sitting_.table.city(square).owner;
    banker_.payRent(seat, owner, rent);
    sitting_.view.money.MoneyAnimationOfRent(seat, owner);
    return true;
}

}  // namespace online
