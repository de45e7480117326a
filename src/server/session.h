#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "net/wire/frame.h"
#include "net/wire/json.h"
#include "server/allowance.h"
#include "server/clock.h"
#include "server/profile.h"
#include "server/protocol.h"
#include "server/rooms/records.h"

namespace server {

/// What the server knows of one connection to the game port.
struct Session {
    static constexpr std::size_t kFrameLimit = 8 * 1024;
    /// Chat lines: more than anyone types or taps, since a ready-made line takes two taps.
    static constexpr int kChatLines = 30;
    static constexpr Time kChatLineEarnedBack = 500ms;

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
    Stock chatLines;
    bool hasEnded = false;
    /// Has logged in once, and so no longer counts among those that are still greeting.
    bool hasGreeted = false;
    /// In the order of the connections.
    std::uint64_t serial = 0;

    bool isLoggedIn() const { return id != 0; }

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
