/*
 * Turns a raw notice into a checked `MoveEvent`. A fresh move and a resume keep their texts in
 * different fields of the notice, so the kind is settled first and both texts are then decoded in
 * the same way.
 */
#include "online/exchange/move_event.h"

#include "base/log.h"

namespace online {
namespace {

wire::Resume resumeKind(int reconnect) {
    // Zero, negative numbers and numbers above the last known kind all count as no resume.
    const bool known =
        reconnect > 0 && reconnect <= static_cast<int>(wire::Resume::PresenceChanged);
    return known ? static_cast<wire::Resume>(reconnect) : wire::Resume::None;
}

}  // namespace

std::optional<MoveEvent> decodeEvent(const Tarnwick::move_struct& notice, int seatCount) {
    const wire::Resume resume = resumeKind(notice.reconnect);
    const bool isMove = resume == wire::Resume::None;
    const std::string& moveText = isMove ? notice.movedata : notice.lastmovestring;
    const std::string& turnText =
        isMove ? notice.virtualPlayerTurnData : notice.lastvirtualmovestring;

    auto state = wire::readRoomState(notice, seatCount);
    auto move = wire::decodeMove(moveText, seatCount);
    // Empty move text is valid and leaves `move` unset. In a resume, an unreadable last move is
    // tolerated too, since the state is what matters there.
    if (!state || (isMove && !move && !moveText.empty())) {
        logging::warning("Dropped a move notice that does not fit the game: {:?}", moveText);
        return std::nullopt;
    }
    MoveEvent event{.resume = resume,
                    .state = std::move(*state),
                    .move = std::move(move),
                    .hasTurnData = wire::hasTurnData(turnText),
                    .turnData = wire::decodeTurnData(turnText, seatCount)};
    if (event.hasTurnData && !event.turnData) {
        logging::warning("Dropped turn data that does not fit the game: {:?}", turnText);
    }
    return event;
}

}  // namespace online
