#pragma once

#include <optional>
#include <vector>

#include "online/match_setup.h"
#include "rulebook/game_state.h"

namespace online {

/// Who sits where, who is really there, and so which device speaks for the room.
class Roster {
public:
    Roster(const MatchSetup& setup, const rulebook::GameState& game);

    int size() const { return static_cast<int>(members_.size()); }
    const Member& member(int seat) const { return members_.at(seat); }
    std::optional<int> seatOf(const std::string& playerId) const;
    bool isLocal(int seat) const { return seat == localSeat_; }
    bool isComputer(int seat) const { return member(seat).computer; }

    /// Takes the server's word on whose app is in the foreground.
    void setPresence(const std::vector<int>& appfgplayerindex) { presence_ = appfgplayerindex; }
    bool isAway(int seat) const;
    /// The server plays computer players and people who are away.
    bool isDriven(int seat) const { return isComputer(seat) || isAway(seat); }

    /// The lowest seat other than `skip` at which a person is playing in the foreground.
    std::optional<int> getNextPlayerIndex(int skip) const;
    /// The seat whose device acts wherever exactly one must.
    int getSendIndex() const { return getNextPlayerIndex(rulebook::kNobody).value_or(0); }
    bool isRelay() const { return isLocal(getSendIndex()); }

    /// This device has missed moves, and only watches while the server plays its seat.
    bool isVirtualPlayer() const { return isVirtualPlayer_; }
    void setVirtualPlayer(bool isVirtual) { isVirtualPlayer_ = isVirtual; }

private:
    std::vector<Member> members_;
    int localSeat_;
    const rulebook::GameState& game_;
    std::vector<int> presence_;
    bool isVirtualPlayer_ = false;
};

}  // namespace online
