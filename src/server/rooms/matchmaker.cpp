/*
 * Handles requests to search for, create or join a room: it picks a room from the directory and
 * seats the sender there. Searches and joins end in `admit`, which answers them. A private room of
 * others is reached only through `roomOfCode`, which keeps count of wrong codes by address, by
 * network and by session.
 */
#include "server/rooms/matchmaker.h"

#include <algorithm>
#include <boost/asio/ip/address.hpp>

#include "rulebook/board.h"

namespace server {
namespace {

// The numbers are those of the request. Any other number matches no case in `search` and finds no
// room, as Creator does.
enum class RoomMode { Public = -1, Creator = 0, Joiner = 1 };

/// An app gives up after three.
constexpr int kWrongCodesOfASession = 10;

RoomMode modeOf(const Call& call) {
    return static_cast<RoomMode>(call.json.getJSONInt("privateroommode"));
}

int sizeOf(const Call& call) {
    return call.json.getJSONInt("maxuser");
}

int boardOf(const Call& call) {
    return call.json.getJSONInt("countryselection");
}

/// The apps show the message of a join that succeeds without a room, and go back to the menu. A
/// failure would make them try again.
void turnAway(const Call& call, std::string_view message) {
    call.session.link.send(resultFrame(call.code, wire::ResultCode::success, message));
}

}  // namespace

void Matchmaker::search(const Call& call) {
    // Kept for `create`, which takes from it whether the new room is to be public.
    call.session.searchedPublicRooms = modeOf(call) == RoomMode::Public;
    switch (modeOf(call)) {
        case RoomMode::Public: return admit(call, rooms_.openPublic(sizeOf(call), boardOf(call)));
        case RoomMode::Joiner: return admit(call, roomOfCode(call));
        default: return admit(call, nullptr);
    }
}

void Matchmaker::create(const Call& call) {
    const int size = sizeOf(call);
    const int board = boardOf(call);
    if (size < rulebook::kMinSeats || size > rulebook::kMaxSeats || board < 0 ||
        board >= rulebook::kCountryCount) {
        return call.refuse("There is no such room size or board.");
    }

    // Two players who search at the same moment both find nothing, yet should meet.
    const bool isPublic = call.session.searchedPublicRooms;
    Room* room = isPublic ? rooms_.openPublic(size, board) : nullptr;
    if (!room) room = &rooms_.create(size, board);
    // Changes nothing for a room that openPublic found, as that one is public already.
    if (isPublic) rooms_.makePublic(*room);

    rooms_.enter(*room, call.session.player, call.session.link);
    call.session.link.send(
        wire::noticeFrame(wire::UpdateType::room_created, room->describe().print()));
}

void Matchmaker::join(const Call& call) {
    Room* room = rooms_.withId(call.json.getJSONString("roomid"));
    // Somebody already in the room needs no code. If they are alone there and ask in public mode,
    // the room is opened to strangers.
    if (room && room == rooms_.of(call.playerId())) {
        if (modeOf(call) == RoomMode::Public && room->takenPlaces() == 1) rooms_.makePublic(*room);
    } else if (room && room->isPrivate()) {
        room = roomOfCode(call, room);
    }
    admit(call, room);
}

std::string networkOf(const std::string& address) {
    boost::system::error_code error;
    boost::asio::ip::address parsed = boost::asio::ip::make_address(address, error);
    if (error) return address;
    // Without this, the first six bytes of every mapped IPv4 address would be zero, and all those
    // clients would share one /48.
    if (parsed.is_v6() && parsed.to_v6().is_v4_mapped()) {
        parsed = boost::asio::ip::make_address_v4(boost::asio::ip::v4_mapped, parsed.to_v6());
    }
    if (parsed.is_v4()) {
        auto bytes = parsed.to_v4().to_bytes();
        bytes[3] = 0;
        return boost::asio::ip::address_v4(bytes).to_string() + "/24";
    }
    auto bytes = parsed.to_v6().to_bytes();
    // Six bytes are kept, which is 48 bits.
    std::fill(bytes.begin() + 6, bytes.end(), 0);
    return boost::asio::ip::address_v6(bytes).to_string() + "/48";
}

// Null means a wrong code, a code of a room other than `wanted`, or an exhausted allowance, and
// the caller cannot tell which. A right code is not charged to the allowances.
Room* Matchmaker::roomOfCode(const Call& call, const Room* wanted) {
    const std::string address = call.session.link.address();
    const std::string network = networkOf(address);
    if (guesses_.allows(address) && networkGuesses_.allows(network)) {
        Room* room = rooms_.withCode(call.json.getJSONInt("privatecode"));
        if (room && (!wanted || room == wanted)) return room;
        guesses_.use(address);
        networkGuesses_.use(network);
    }
    // Tries turned down unseen count too, so a session that keeps on trying reaches its limit.
    ++call.session.wrongCodes;
    return nullptr;
}

void Matchmaker::admit(const Call& call, Room* room) {
    if (room && rooms_.enter(*room, call.session.player, call.session.link)) {
        call.answer(room->describe());
    } else if (room && room->isPrivate()) {
        turnAway(call, room->hasStarted() ? "Sorry! This game has already started."
                                          : "Sorry! This room is full.");
    } else {
        call.refuse("No room was found.", wire::ResultCode::resource_not_found);
    }
    // Checked after the answer, so the tenth wrong code is still replied to before the session
    // ends.
    if (call.session.wrongCodes >= kWrongCodesOfASession) call.session.end();
}

}  // namespace server
