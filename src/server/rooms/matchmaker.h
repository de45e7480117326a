#pragma once

#include "server/rooms/directory.h"
#include "server/rooms/guess_limiter.h"
#include "server/session.h"

namespace server {

/// Answers the three requests by which a player comes to a room.
class Matchmaker {
public:
    Matchmaker(Directory& rooms, const Clock& clock) : rooms_(rooms), guesses_(clock) {}

    /// A public room by size and board, or a private one by its code.
    void search(const Call& call);
    void create(const Call& call);
    void join(const Call& call);

    void tick() { guesses_.tick(); }

private:
    Room* roomOfCode(const Call& call, const Room* wanted = nullptr);
    void admit(const Call& call, Room* room);

    Directory& rooms_;
    GuessLimiter guesses_;
};

}  // namespace server
