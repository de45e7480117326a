#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "net/wire/move.h"

namespace wire {

/// The "reconnect" member of a move notice.
enum class Resume { None = 0, Reconnected = 1, LonePlayer = 2, Rejoined = 3, PresenceChanged = 4 };

/// The entry of "appfgplayerindex" for a seat that plays for itself; otherwise it is the seat.
constexpr int kInForeground = -1;

/// One record of "bgplayercityinfo".
struct CityRecord {
    int owner = kUnused;
    int city = 0;
    int availability = 0;  ///< 0 free, 1 owned, 2 mortgaged, 3 not available
    int count = 0;         ///< 1 to 3 houses, 4 a hotel

    bool operator==(const CityRecord&) const = default;
};

std::string encodeCities(const std::vector<CityRecord>& cities);
/// Skips a record that is too short. Nothing if one names no square, seat, status or count.
std::optional<std::vector<CityRecord>> decodeCities(std::string_view text, int seatCount);

/// The server's record of a running room, which comes with every move notice. The members are
/// named as on the wire, and each list of integers has one entry for each seat.
struct RoomState {
    int nextturnindex = 0;
    std::vector<CityRecord> cities;
    std::vector<int> tokenposition;  ///< -1 leaves a token where it is
    std::vector<int> score;
    std::vector<int> gameplaying_status;  ///< 0 once the seat has left
    std::vector<int> appfgplayerindex;
    std::vector<int> emptyturn;
    /// 1 for a seat that has paid its way or rolled its way out of prison; empty from a server that
    /// does not say.
    std::vector<int> prisonsettled;

    bool fits(int seatCount) const;
    bool operator==(const RoomState&) const = default;
};

/// The state in a decoded move notice, if all of it fits a game of `seatCount` seats.
template <class MoveEvent>
std::optional<RoomState> readRoomState(const MoveEvent& event, int seatCount) {
    auto cities = decodeCities(event.bgplayercityinfo, seatCount);
    if (!cities) return {};
    RoomState state{event.nextturnindex, std::move(*cities),       event.tokenposition,
                    event.score,         event.gameplaying_status, event.appfgplayerindex,
                    event.emptyturn,     event.prisonsettled};
    if (!state.fits(seatCount)) return {};
    return state;
}

/// A move notice as the server writes it.
struct MoveNotice {
    std::string sender;
    std::string nextturn;
    std::string id;
    std::string movedata;
    std::string virtualPlayerTurnData;
    std::string lastmovestring;
    std::string lastvirtualmovestring;
    RoomState state;
    Resume reconnect = Resume::None;
    int realplayercount = 0;
    /// Tells two otherwise equal notices apart, of which a client would keep only one.
    int serial = 0;
};

/// The notice's JSON. This is the server's hot path, so it is printed without a JSON tree, and its
/// texts must need no escaping: ids and move texts never do.
std::string encodeMoveNotice(const MoveNotice& notice);

/// The seats whose "gameplaying_status" is 0.
std::vector<int> seatsThatLeft(const RoomState& state);

}  // namespace wire
