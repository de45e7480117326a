/*
 * Builds a snapshot of the game for each notice, wraps it in a frame and hands that to the
 * audience seat by seat. The public calls differ in who hears the notice and which resume code it
 * carries; all of them go through `notice`, which reads the referee and the roster at that moment.
 * So a caller changes the game first if the news should show it, and calls `remember` before
 * `relay` if the move is to count as the last one.
 */
#include "server/game/announcer.h"

#include "net/wire/frame.h"

namespace server {
namespace {

using wire::Resume;

/// Long enough that two notices of one read never share a number.
constexpr int kSerialCycle = 1'000'000;

std::string frameOf(const wire::MoveNotice& notice) {
    return wire::noticeFrame(wire::UpdateType::move_completed, wire::encodeMoveNotice(notice));
}

}  // namespace

wire::RoomState Announcer::state() const {
    const rulebook::GameState& game = referee_.game();
    const auto perSeat = [&](auto valueOf) {
        std::vector<int> values(game.players.size());
        for (int seat = 0; seat < game.seatCount(); ++seat) values[seat] = valueOf(seat);
        return values;
    };
    // Each list is indexed by seat. An away seat holds its own number in `appfgplayerindex`: with
    // only seat 2 away, entry 2 is 2 and the rest are `kInForeground`.
    wire::RoomState state{
        .nextturnindex = referee_.turn().seat,
        .tokenposition = perSeat([&](int seat) { return game.players[seat].square(); }),
        .score = perSeat([&](int seat) { return game.players[seat].money; }),
        .gameplaying_status = perSeat([&](int seat) { return roster_.hasLeft(seat) ? 0 : 1; }),
        .appfgplayerindex =
            perSeat([&](int seat) { return roster_.isAway(seat) ? seat : wire::kInForeground; }),
        .emptyturn = perSeat([&](int seat) { return roster_.skippedTurns(seat); }),
        .prisonsettled =
            perSeat([&](int seat) { return game.players[seat].prisonSettled ? 1 : 0; })};

    // Free cities are listed too, which takes back a purchase that never reached the server.
    state.cities.reserve(rulebook::kSquareCount);
    // Squares that are no property are skipped, so an entry's place in the list is not its square;
    // the entry names that itself.
    for (int square = 0; square < rulebook::kSquareCount; ++square) {
        if (!rulebook::isProperty(square)) continue;
        const rulebook::struct_city& city = game.cities[square];
        state.cities.push_back(
            {city.owner, square, static_cast<int>(city.availability_status), city.property_count});
    }
    return state;
}

// The sums are those held now. A caller that moves money afterwards must write them again, as
// `closeAuction` does after the sale.
wire::Move Announcer::ownMove(wire::MoveRequestType type) const {
    const int seat = referee_.turn().seat;
    const rulebook::struct_player& player = referee_.game().players[seat];
    return {.colour = player.colour,
            .seat = seat,
            .type = type,
            .senderSeat = seat,
            .amount = {.value = player.money},
            .allMoney = rulebook::scores(referee_.game())};
}

// The sender hears its own move too. Without `next`, both turn data fields keep their defaults.
void Announcer::relay(std::string_view move, int sender, const std::optional<Action>& next) {
    wire::MoveNotice news = notice(move, sender, Resume::None);
    if (next) news.lastvirtualmovestring = news.virtualPlayerTurnData = wire::encodeTurnData(*next);
    broadcast(news);
}

void Announcer::presenceChanged(int seat) {
    broadcast(notice("", seat, Resume::PresenceChanged), seat);
}

void Announcer::reconnected(int seat) {
    send(notice("", seat, Resume::Reconnected), seat);
    presenceChanged(seat);
}

// The seat is left out of the broadcast because it has already had the move, under its own resume
// code.
void Announcer::rejoined(int seat, std::string_view move) {
    send(notice(move, seat, Resume::Rejoined), seat);
    broadcast(notice(move, seat, Resume::None), seat);
}

// Numbers start at 1, and 999,999 is followed by 0.
wire::MoveNotice Announcer::notice(std::string_view move, int sender, Resume resume) {
    serial_ = (serial_ + 1) % kSerialCycle;
    return {.sender = roster_.id(sender),
            .nextturn = roster_.id(referee_.turn().seat),
            .id = roomId_,
            .movedata = std::string(move),
            .lastmovestring = lastMove_,
            .state = state(),
            .reconnect = resume,
            .realplayercount = roster_.peopleCount(),
            .serial = serial_};
}

void Announcer::send(const wire::MoveNotice& notice, int seat) {
    audience_.sendTo(seat, frameOf(notice));
}

// Encoded once, so every seat gets the same serial. Seats that have left are not filtered out
// here.
void Announcer::broadcast(const wire::MoveNotice& notice, int except) {
    const std::string frame = frameOf(notice);
    for (int seat = 0; seat < roster_.size(); ++seat) {
        if (seat != except) audience_.sendTo(seat, frame);
    }
}

}  // namespace server
