#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <deque>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "net/wire/frame.h"
#include "net/wire/json.h"
#include "server/allowance.h"
#include "server/clock.h"
#include "server/profile.h"
#include "server/protocol.h"
#include "server/rooms/records.h"

namespace server {

/// What a connection's requests may cost the server, or the others in its room, beyond an answer
/// to the connection itself. Each has a stock of its own.
enum class Spending {
    /// Searches, creations and joins of rooms.
    Rooms,
    Subscription,
    Computer,
    Start,
    SignOut,
    StallReport,
    /// A write to the accounts.
    Score,
    Chat,
    /// Relayed: the markers of an app that hides or comes back, and a rejoined app's ready move.
    Presence,
    Offer,
    OfferAnswer,
    /// Relayed: every other move.
    Move,
};

struct Budget {
    int size;
    Time refillOfOne;
};

/// Each is far more than an honest app spends: it searches, creates and joins once a game, sends
/// two markers each time that it hides, offers a city a few times a turn, and its player taps a
/// move or two a second, which is also about as fast as a relay echoes the computer's. A reader of
/// 64 KB a second still takes in all that one member may have relayed, at about a kilobyte a
/// notice, and the bursts of every kind together stay well within the queue of a slow reader.
/// The rest (a ping, the list of the seats) is answered only to its sender, whose own queue holds
/// it back.
inline constexpr std::array<Budget, 12> kBudgets = {{
    {20, 1s},     // Rooms
    {10, 1s},     // Subscription
    {10, 1s},     // Computer
    {5, 1s},      // Start
    {5, 1s},      // SignOut
    {5, 5s},      // StallReport
    {10, 5s},     // Score
    {30, 500ms},  // Chat: more than anyone types or taps, since a ready-made line takes two taps
    {10, 1s},     // Presence
    {10, 1s},     // Offer
    {10, 1s},     // OfferAnswer
    {40, 100ms},  // Move
}};
static_assert(kBudgets.size() == static_cast<std::size_t>(Spending::Move) + 1);

/// What an account's connections have spent of each budget. An account is one device's, so this
/// is the device's as well: a reconnect, a second connection or a new login goes on with what the
/// last one left.
struct Spent {
    std::array<Stock, kBudgets.size()> stocks;
    /// The sessions that spend from it.
    int spenders = 0;

    Time fullAgainAt() const {
        Time latest{};
        for (const Stock& stock : stocks) latest = std::max(latest, stock.fullAgainAt());
        return latest;
    }
};

/// The spending of every account that is logged in, and of those that have gone until it would
/// have refilled: then it is forgotten, so that only the accounts of the last minute or so take
/// memory.
class SpentByAccount {
public:
    /// For a session of the account, until `letGo`. It stays where it is.
    Spent& hold(const std::string& accountId) {
        Spent& spent = spent_[accountId];
        ++spent.spenders;
        return spent;
    }

    void letGo(const std::string& accountId, Spent& spent) {
        if (--spent.spenders == 0) refills_.emplace_back(spent.fullAgainAt(), accountId);
    }

    /// Forgets the accounts that nobody spends for and that are full again. As with `Allowance`,
    /// it looks only at those that were due, each once.
    void tick(Time now) {
        while (!refills_.empty() && refills_.front().first <= now) {
            const auto found = spent_.find(refills_.front().second);
            if (found != spent_.end() && found->second.spenders == 0 &&
                found->second.fullAgainAt() <= now) {
                spent_.erase(found);
            }
            refills_.pop_front();
        }
    }

    std::size_t size() const { return spent_.size(); }

private:
    std::unordered_map<std::string, Spent> spent_;
    /// When each account that was let go would be full again, in the order of the letting go.
    std::deque<std::pair<Time, std::string>> refills_;
};

/// What the server knows of one connection to the game port.
struct Session {
    static constexpr std::size_t kFrameLimit = 8 * 1024;

    Link& link;
    Time lastHeard;
    wire::FrameSplitter splitter{kFrameLimit};
    /// Requests that have come and wait their turn, from `nextWaiting` on.
    std::vector<std::string> waiting;
    std::size_t nextWaiting = 0;
    /// 0 until the login.
    int id = 0;
    Profile player;
    /// A request to create a room does not say which kind; the search before it did.
    bool searchedPublicRooms = false;
    int wrongCodes = 0;
    /// The account's, from the login on.
    Spent* spent = nullptr;
    bool hasEnded = false;
    /// Has logged in once, and so no longer counts among those that are still greeting.
    bool hasGreeted = false;
    /// In the order of the connections.
    std::uint64_t serial = 0;
    /// Its place among the sessions that are logged in, the one heard from longest ago first.
    std::list<Session*>::iterator quietPlace;

    bool isLoggedIn() const { return id != 0; }

    bool mayAfford(Spending what, Time now) const {
        const Budget& budget = kBudgets[static_cast<std::size_t>(what)];
        return spent->stocks[static_cast<std::size_t>(what)].allows(now, budget.size,
                                                                    budget.refillOfOne);
    }
    void spend(Spending what, Time now) {
        spent->stocks[static_cast<std::size_t>(what)].use(
            now, kBudgets[static_cast<std::size_t>(what)].refillOfOne);
    }

    void end() {
        hasEnded = true;
        link.close();
    }
};

/// One request, and the way to answer it.
struct Call {
    Session& session;
    wire::WireRequestCode code;
    const wire::JsonValue& json;

    const std::string& playerId() const { return session.player.id; }

    void answer(const wire::JsonObject& reply) const {
        session.link.send(wire::responseFrame(code, wire::ResultCode::success, reply.print()));
    }
    void accept() const { session.link.send(resultFrame(code, wire::ResultCode::success)); }
    void refuse(std::string_view reason, int result = wire::ResultCode::bad_request) const {
        // A client would take any response with the code of a creation for the end of a login.
        const bool creates = code == wire::WireRequestCode::CREATE_ROOM;
        session.link.send(
            resultFrame(creates ? wire::WireRequestCode::JOIN_ROOM : code, result, reason));
    }
};

}  // namespace server
