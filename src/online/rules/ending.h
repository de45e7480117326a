#pragma once

#include <string>

#include "online/exchange/sitting.h"

namespace online {

/// The ways in which the game ends for this device. The first of them counts, so the pot cannot be
/// paid twice.
class Ending {
public:
    explicit Ending(Sitting& sitting) : sitting_(sitting) {}

    /// The local player is the last one at the table.
    void win(const std::string& reason);
    /// The same, before the server has said so.
    void winAndLeave(const std::string& reason);
    void giveUp();
    /// Signs out and goes straight to the menu.
    void leave();
    /// The server has let go of this device, or cannot be reached.
    void abandon(const std::string& message);

private:
    /// False when the game had ended already.
    bool renderWinnerLayout(bool won, const std::string& reason);

    Sitting& sitting_;
};

}  // namespace online
