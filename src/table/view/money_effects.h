#pragma once

#include "table/view/stage.h"

namespace table {

enum class MoneyFlow { In, Out };

/// Flying coins and floating amounts. They change no label, and clear themselves away.
class MoneyEffects {
public:
    explicit MoneyEffects(const Stage& stage) : stage_(stage) {}

    /// From the bank to the seat.
    void MoneyAnimation(int seat);
    /// From the seat to the bank.
    void MoneyReveresed(int seat);
    void MoneyAnimationOfRent(int payer, int owner);

    /// "+" or "-" and the amount, floating from the seat's money label; online with a sound.
    void animateScore(int seat, int amount, MoneyFlow flow);

    /// Removes whatever is still in the air.
    void clear();

private:
    const Stage& stage_;
};

}  // namespace table
