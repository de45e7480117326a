/*
 * Turns a stop on a square into a `SquareEffect` and carries out its money part. `effectOf` only
 * looks the effect up, on card squares by the dice total; `applyEffect` then collects any gifts
 * from the other seats and credits the sum to the seat. A `moveTo` is left in the effect for the
 * caller to act on.
 */
#include "rulebook/special_squares.h"

#include <array>

#include "rulebook/movement.h"

namespace rulebook {
namespace {

constexpr int kLowestTotal = 2;
using CardTable = std::array<SquareEffect, 11>;

constexpr SquareEffect kGoToPrison{"deductscorebydicevalue_msg9_lbl", 0, kPrisonSquare};
constexpr SquareEffect kGoToRestHouse{"deductscorebydicevalue_msg11_lbl", 0, kRestHouseSquare};

// The order is the rule: the card for a total stands at that total minus 2, so 7 draws the sixth
// card, which pays 2000, and 10 sends the token to prison.
constexpr CardTable kChance{{
    {"deductscorebydicevalue_msg1_lbl", -4000},
    {"deductscorebydicevalue_msg2_lbl", 1500},
    {"deductscorebydicevalue_msg3_lbl", -3500},
    {"deductscorebydicevalue_msg4_lbl", 1000},
    {"deductscorebydicevalue_msg5_lbl", -3800},
    {"deductscorebydicevalue_msg6_lbl", 2000},
    {"deductscorebydicevalue_msg7_lbl", -3300},
    {"deductscorebydicevalue_msg8_lbl", 0, kFirstCitySquare},
    kGoToPrison,
    {"deductscorebydicevalue_msg10_lbl", 6000},
    kGoToRestHouse,
}};

constexpr CardTable kCommunityChest{{
    {.textKey = "deductscorebydicevalue_communitychest_msg1_lbl", .giftFromEachSeat = 500},
    kGoToPrison,
    {"deductscorebydicevalue_communitychest_msg2_lbl", 2500},
    {"deductscorebydicevalue_communitychest_msg3_lbl", -4000},
    {"deductscorebydicevalue_communitychest_msg4_lbl", 2000},
    {"deductscorebydicevalue_communitychest_msg5_lbl", -3500},
    kGoToRestHouse,
    {"deductscorebydicevalue_communitychest_msg6_lbl", -4500},
    {"deductscorebydicevalue_communitychest_msg7_lbl", 1500},
    {"deductscorebydicevalue_communitychest_msg8_lbl", -2500},
    {"deductscorebydicevalue_communitychest_msg9_lbl", 3000},
}};

SquareEffect deductScoreByDiceValue(const CardTable& cards, int diceTotal) {
    // A steered roll can total more than 12 and would run past the 11 cards, so it gets an empty
    // effect instead.
    if (diceTotal < kLowestTotal || diceTotal - kLowestTotal >= std::ssize(cards)) return {};
    return cards[diceTotal - kLowestTotal];
}

// A giver must have more than the gift, so giving never takes its last money: with 500 asked,
// seats with 900, 501 and 500 bring in 1000. A gift of 0 adds nothing.
int collectGifts(GameState& game, int seat, int gift) {
    int sum = 0;
    for (int giver = 0; giver < game.seatCount(); ++giver) {
        // A seat that has left the game gives like the others: the money alone decides.
        if (giver == seat || game.players[giver].money <= gift) continue;
        credit(game, giver, -gift);
        sum += gift;
    }
    return sum;
}

}  // namespace

SquareEffect effectOf(int square, int diceTotal) {
    switch (kindOf(square)) {
        case SquareKind::Start: return {"", kStartBonus};
        case SquareKind::IncomeTax: return {"incometax_msg_lbl", -500};
        case SquareKind::WealthTax: return {"wealthtax_msg_lbl", -500};
        case SquareKind::Prison: return {"prison_msg_lbl", -kPrisonFee};
        case SquareKind::Club: return {"club_msg_lbl", -1000};
        case SquareKind::RestHouse: return {"resthouse_msg_lbl", 1000};
        case SquareKind::Chance: return deductScoreByDiceValue(kChance, diceTotal);
        case SquareKind::CommunityChest: return deductScoreByDiceValue(kCommunityChest, diceTotal);
        case SquareKind::Utility:
        case SquareKind::City: break;
    }
    return {};
}

int applyEffect(GameState& game, int seat, const SquareEffect& effect) {
    // The bank's money and the gifts are summed first, so the seat is credited once, with the same
    // figure that is returned.
    const int change = effect.money + collectGifts(game, seat, effect.giftFromEachSeat);
    credit(game, seat, change);
    return change;
}

}  // namespace rulebook
