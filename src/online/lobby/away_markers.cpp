/*
 * Builds the two marker moves from stored values alone and sends them through the session. The
 * stored app status links the two halves: the absence sets it to hidden as its last step, and the
 * return does nothing unless it finds it so, then moves it on to just back. Without a connection
 * no marker goes out, but the status still changes, so the return runs its course.
 */
#include "online/lobby/away_markers.h"

#include <fmt/core.h>

#include "net/wire/move.h"

namespace online {
namespace {

using namespace std::chrono_literals;
using wire::MoveRequestType;
namespace key = common::key;

/// After a short absence the second marker is held back, so that the room can act on the first.
constexpr int kShortAbsenceSeconds = 4;
constexpr auto kShortAbsenceDelay = 3s;

/// The type of the last move, if this player has a part in what it began.
MoveRequestType repeatedType(const common::StorageWrapper& storage, bool answeringOffer) {
    const auto last = static_cast<MoveRequestType>(storage.getIntegerForKey(key::kLastRequestType));
    const bool ownTurn = storage.getIntegerForKey(key::kCurrentPlayerIndex) ==
                         storage.getIntegerForKey(key::kCurrentPlayerTurnIndex);
    const bool bidding =
        last == MoveRequestType::BID_REQUEST || last == MoveRequestType::BID_QUIT_REQUEST;
    // Any one of the three conditions is enough. In seat 2 during seat 0's turn, a last move of
    // BID_REQUEST is repeated, while a move of another kind gives NONE unless a trade offer is
    // open.
    return ownTurn || bidding || answeringOffer ? last : MoveRequestType::NONE;
}

// The two stored texts go in as they are, which `wire::encodeMove` would not leave them.
std::string marker(const common::StorageWrapper& storage, MoveRequestType type, int diceSum) {
    const auto number = [&](key::Number name) { return storage.getIntegerForKey(name); };
    // The order of the fields is the format, so none may be moved or dropped. The place of the
    // dice sum carries the background or foreground value, which is what tells the two markers
    // apart.
    return fmt::format("0|0|0|{}|{}|{}|{}|{}|{}|{}|{}|-1|{}|{}",
                       number(key::kCurrentPlayerTurnIndex), number(key::kDestIndex),
                       static_cast<int>(type), number(key::kCurrentPlayerIndex),
                       storage.getValueForKey(key::kCurrentPlayerScore), diceSum,
                       number(key::kBidIndex), number(key::kBidIndexFromRoom),
                       storage.getValueForKey(key::kScoreOfAllPlayers), number(key::kNextBidIndex));
}

void send(const common::StorageWrapper& storage, Session& session, const std::string& move) {
    session.client().sendMove(move, storage.getValueForKey(key::kRoomId),
                              storage.getValueForKey(key::kAccountId),
                              storage.getValueForKey(key::kCurrentPlayerName));
}

}  // namespace

void announceAbsence(common::StorageWrapper& storage, engine::Node& scene, Session& session) {
    if (storage.getIntegerForKey(key::kRealPlayerCount) < 2 ||
        !storage.getBoolForKey(key::kGameStarted) ||
        storage.getBoolForKey(key::kWorkingLayoutPresent)) {
        return;
    }
    scene.cleanup();
    storage.setBoolForKey(key::kStateIsNotZero, !session.isConnected());
    if (session.isConnected()) {
        const auto type = repeatedType(storage, storage.getBoolForKey(key::kTradeOfferOpen));
        // This must come before the marker is built, which reads the square from the store. The
        // cleared square also stays there for the return marker, unless another turn is recorded
        // in between.
        if (type == MoveRequestType::NONE) storage.setIntegerForKey(key::kDestIndex, wire::kUnused);
        send(storage, session, marker(storage, type, wire::BACKGROUND_MARKER));
    }
    storage.setIntegerForKey(key::kAppStatus, common::AppStatus::kHidden);
}

void announceReturn(common::Context& context, engine::Node& scene, Session& session) {
    common::StorageWrapper& storage = context.storage;
    if (storage.getIntegerForKey(key::kRealPlayerCount) == 1 ||
        storage.getIntegerForKey(key::kAppStatus) != common::AppStatus::kHidden ||
        storage.getBoolForKey(key::kWorkingLayoutPresent)) {
        return;
    }

    if (session.isConnected()) {
        // The text is made here, at capture, so a delayed send still carries the state at the
        // moment of return. The store and the session are held by reference and must outlive the
        // wait. Passing false means that an open trade offer alone no longer repeats the last
        // move.
        const auto sendForegroundData =
            [&storage, &session,
             move = marker(storage, repeatedType(storage, false), wire::FOREGROUND_MARKER)] {
                send(storage, session, move);
            };
        const int away = context.director.clock().secondsSinceMidnight() -
                         storage.getIntegerForKey(key::kTimeFromBackground);
        // An absence of 4 seconds still counts as short and waits 3 more; after 5 seconds the
        // marker goes out at once.
        if (away <= kShortAbsenceSeconds) {
            scene.run(engine::sequence(engine::wait(kShortAbsenceDelay), sendForegroundData));
        } else {
            sendForegroundData();
        }
    }
    storage.setIntegerForKey(key::kAppStatus, common::AppStatus::kJustBack);
    storage.setBoolForKey(key::kAppInForeground, true);
    context.director.post(kBackInForeground);
}

}  // namespace online
