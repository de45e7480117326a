#pragma once

#include "server/allowance.h"
#include "server/rooms/directory.h"
#include "server/session.h"

namespace server {

/// Answers the three requests by which a player comes to a room.
class Matchmaker {
public:
    /// Wrong guesses of a room's code. An app tries each code three times, and a household shares
    /// an address.
    static constexpr int kGuesses = 60;
    static constexpr Time kGuessEarnedBack = 2s;
    /// The addresses of one network share a larger stock, which refills no faster than one
    /// address's, so that many of them guess no faster than one.
    static constexpr int kGuessesOfANetwork = 4 * kGuesses;

    Matchmaker(Directory& rooms, const Clock& clock)
        : rooms_(rooms),
          guesses_(clock, kGuesses, kGuessEarnedBack),
          networkGuesses_(clock, kGuessesOfANetwork, kGuessEarnedBack) {}

    /// A public room by size and board, or a private one by its code.
    void search(const Call& call);
    void create(const Call& call);
    void join(const Call& call);

    void tick() {
        guesses_.tick();
        networkGuesses_.tick();
    }

private:
    Room* roomOfCode(const Call& call, const Room* wanted = nullptr);
    void admit(const Call& call, Room* room);

    Directory& rooms_;
    Allowance guesses_;
    Allowance networkGuesses_;
};

/// The network that an address belongs to, as far as one holder is likely to have all of it: the
/// first 24 bits of an IPv4 address, the first 48 of an IPv6 one. Anything else stands for itself.
std::string networkOf(const std::string& address);

}  // namespace server
