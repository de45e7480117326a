#pragma once

#include <optional>

#include "online/exchange/sitting.h"

namespace online {

/// Shows here what another seat has done with its token, its money or its cities.
class Replay {
public:
    explicit Replay(Sitting& sitting) : sitting_(sitting), banker_(sitting.play.banker) {}

    /// A move of a person at another device, for the sum that it states. Auctions and trades are
    /// not its concern.
    void apply(const wire::Move& move);

    /// The token sets off after `delay`.
    void walk(int seat, int steps, engine::Seconds delay);
    /// Starts a delayed walk now, because something that came after it has arrived.
    void finishWalk();

    /// Returns where the card sends the token, which then moves by a move of its own.
    std::optional<int> stopOnSpecialSquare(int seat, int square, int diceTotal);
    /// False when the seat owes nothing on that square.
    bool payRent(int seat, int square, int rent);

private:
    struct Walk {
        int seat;
        int steps;
    };

    void showDeal(const wire::Move& move, rulebook::Receipt receipt, table::MoneyFlow flow,
                  std::string_view phrase = {});

    Sitting& sitting_;
    table::Banker& banker_;
    std::optional<Walk> walk_;
};

}  // namespace online
