#pragma once

#include "rulebook/movement.h"

namespace table {

/// Something that a person at this device has just done. The state already shows it.
struct Act {
    enum class Kind {
        Moved,
        SquareApplied,
        RentPaid,
        Bought,
        Built,
        Sold,
        Mortgaged,
        Redeemed,
        PrisonFeePaid,
        PrisonRollFailed,
    };
    /// The faces of a move that a card ordered, and of every act that needs no dice.
    static constexpr rulebook::Roll kNoRoll{-1, -1};

    Kind kind = Kind::Moved;
    int seat = 0;
    int square = 0;
    /// The change of the seat's money; negative when it paid.
    int amount = 0;
    /// The squares walked, or the buildings built or sold.
    int count = 0;
    rulebook::Roll roll = kNoRoll;
};

/// What the table leaves to the kind of game that is played at it.
class TableHost {
public:
    virtual ~TableHost() = default;

    virtual void acted(const Act& /*act*/) {}

    /// The seat pressed Done.
    virtual void turnDone(int seat) = 0;
    /// The seat pressed GIVE UP.
    virtual void gaveUp(int seat) = 0;
    /// The seat is in debt with nothing left to mortgage. True if that has put it out, in which
    /// case the host carries on; otherwise the seat is left with GIVE UP.
    virtual bool declareBankrupt(int /*seat*/) { return false; }

    /// The seat pressed AUCTION. The host ends the auction with `Dealing::renderDoneLayout`.
    virtual void openAuction(int seat, int square) = 0;
    /// The seat pressed OFFER. The host answers with `Dealing::offerAccepted` or `offerDenied`.
    virtual void offerMade(int seat, int square, int amount) = 0;
};

}  // namespace table
