#pragma once

#include <optional>

#include "online/exchange/sitting.h"
#include "online/exchange/turn_clock.h"

namespace online {

/// Cash for a city.
struct Offer {
    int buyer = 0;
    int square = 0;
    int amount = 0;

    bool operator==(const Offer&) const = default;
};

Offer offerIn(const wire::Move& move);

/// Carries an offer to the owner's device and the answer back. The city changes hands on every
/// device when the server relays the acceptance, and not before.
class Trades {
public:
    Trades(Sitting& sitting, const TurnClock& clock) : sitting_(sitting), clock_(clock) {}

    void offerButtonClicked(Offer offer);
    /// Asks the local player, if the city is theirs.
    void receiveOffer(Offer offer);
    /// With turn data, it is the turn data that carries an acceptance out.
    void receiveAnswer(const wire::Move& answer, bool hasTurnData);

    /// The server's answers for the seats that it plays.
    void accept(Offer offer, bool silently);
    void deny();
    void tradeBetweenComputers(Offer offer);

    void seatLeft(int seat);
    void discard() { pending_.reset(); }

private:
    void AorDButtonClicked(Offer offer, bool accepted);
    void send(Offer offer, MoveType type);
    void setPending(Offer offer);
    void showAccepted(Offer offer);

    struct Pending {
        Offer offer;
        int owner = rulebook::kNobody;

        bool operator==(const Pending&) const = default;
    };

    Sitting& sitting_;
    const TurnClock& clock_;
    std::optional<Pending> pending_;
};

}  // namespace online
