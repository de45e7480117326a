#pragma once

#include <optional>
#include <string>

#include "rulebook/holdings.h"
#include "table/table.h"

namespace table {

/// How a token came to the square that it stands on.
enum class Arrival { ByRoll, ByCard };

/// What a special square did.
struct SquareOutcome {
    /// Empty when there is nothing to show.
    std::string message;
    /// The change of the seat's money.
    int amount = 0;
    /// Where a card sends the token. The token has not moved yet.
    std::optional<int> moveTo;
};

/// Applies one rule and shows what it changed, and nothing more: no dialog, no coins, no next step.
/// So the same call serves a person's tap, a computer seat and a move replayed from elsewhere.
class Banker {
public:
    using Funds = rulebook::Funds;
    using Receipt = rulebook::Receipt;

    explicit Banker(Table& table);

    void showRoll(rulebook::Roll roll);
    rulebook::Walk moveToken(int seat, int steps);
    /// Forward to the square that a card names.
    rulebook::Walk sendPlayerToCity(int seat, int square);

    /// The prison takes its fee without asking.
    SquareOutcome checkForTaxableProperties(int seat, int square, int diceTotal);
    void payPrisonFee(int seat);
    /// Returns the rent, which is 0 when none is owed.
    int deductRent(int seat, int square);
    void payRent(int seat, int owner, int rent);

    Receipt buy(int seat, int square, Funds funds = Funds::Checked);
    Receipt buyFor(int seat, int square, int price, Funds funds = Funds::Checked);
    Receipt build(int seat, int square, int count);
    Receipt buildFor(int seat, int square, int count, int price);
    Receipt sell(int seat, int square, int count);
    Receipt sellFor(int seat, int square, int count, int refund);
    Receipt mortgage(int seat, int square);
    Receipt redeem(int seat, int square);
    Receipt redeemFor(int seat, int square, int price);
    Receipt trade(int buyer, int square, int amount, Funds funds = Funds::Checked);

    /// Hides the seat's token and marks its cities.
    void retire(int seat);

private:
    Receipt showDeal(int seat, int square, MoneyFlow flow, Receipt receipt);
    void showMoney(int seat, int amount, MoneyFlow flow);
    /// Shows a change of money a moment later, when the square's dialog has settled.
    void updateScore(int seat, int change);

    Table& table_;
    rulebook::GameState& state_;
    TableView& view_;
    /// Apart from the steps of a turn, so that a label catches up even when the turn is cut short.
    engine::Node& labelUpdates_;
};

}  // namespace table
