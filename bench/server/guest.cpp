/*
 * Carries out one player's requests in lockstep: each is framed, sent, and followed by a blocking
 * read until its answer comes. Requests go through exchange, which relies on await to find and
 * check the answer. Logging in comes first, since it fills the session and id that later frames
 * carry. Move frames are only built here, not sent, so a caller can store them for later.
 */
#include "guest.h"

#include <stdexcept>
#include <vector>

#include "crowd.h"
#include "net/wire/signing.h"

namespace bench {

using enum wire::WireRequestCode;
using wire::JsonDocument;
using wire::JsonObject;
using wire::MoveRequestType;

std::string Guest::await(std::string_view header) {
    std::string last;
    // The first two characters end the wait and the rest decide success: for "0400", a "0800"
    // frame is passed over, while "0405" is thrown as refused. Only the last frame of each read is
    // examined, so the awaited one must not be followed by another in the same read.
    while (!last.starts_with(header.substr(0, 2))) {
        for (std::string& piece : splitter.feed(receiveSome(socket))) last = std::move(piece);
    }
    if (!last.starts_with(header)) throw std::runtime_error("refused: " + last);
    return last.substr(header.size());
}

std::string Guest::exchange(const std::string& request, const std::string& answer) {
    sendAll(socket, request);
    return await(answer.substr(0, 4));
}

std::string Guest::ask(wire::WireRequestCode code, const JsonObject& json) {
    return exchange(wire::requestFrame(code, session, json.print()), wire::responseFrame(code, 0));
}

void Guest::logIn(const std::string& name) {
    JsonObject json;
    json.add("userName", name)
        .add("playername", name)
        .add("playerimageurl", "usr1.png")
        .add("playercountry", "77.png")
        .add("playerdevicetoken", name)
        .add("playersignature", wire::signature("", name, ""));
    const JsonDocument reply(
        exchange(wire::loginFrame(json.print()), wire::responseFrame(LOGIN, 0)));
    id = reply.getJSONString("playerid");
    session = reply.getJSONInt("playersessionid");
}

std::string Guest::create(const JsonObject& wish) {
    // Waits for the room's notice rather than a response, because the notice's payload holds the
    // room id.
    return exchange(wire::requestFrame(CREATE_ROOM, session, wish.print()),
                    wire::noticeFrame(wire::UpdateType::room_created, ""));
}

std::string Guest::moveFrame(const std::string& room, int seat, MoveRequestType type, int steps,
                             int square) const {
    wire::Move move{
        .seat = seat, .type = type, .senderSeat = seat, .allMoney = std::vector(kSeats, 50000)};
    // Done leaves these fields at their defaults and ignores `steps` and `square`.
    if (type == MoveRequestType::SETPOSITION_REQUEST) {
        move.die1 = steps / 2;
        // Takes the remainder, so the dice add up for odd rolls too: 7 becomes 3 and 4.
        move.die2 = steps - steps / 2;
        move.diceSum = steps;
        move.square = move.spare = square;
    }
    JsonObject json;
    json.add("playername", "Player")
        .add("moveData", wire::encodeMove(move))
        .add("roomid", room)
        .add("currentturnplayerid", id);
    return wire::requestFrame(MOVE, session, json.print());
}

}  // namespace bench
