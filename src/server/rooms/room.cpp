/*
 * Takes people from a reserved place to a seat, hands the seats to a Game at the start, and from
 * then on passes moves, sign-outs and changes of connection to it. Whether game_ is set separates
 * the two phases, and many methods branch on it. A seat number is an index into seats_. Before the
 * start the seats close up when somebody leaves; after it no member is added or erased, so the
 * numbers that the game holds stay valid. The game answers through the Audience methods sendTo and
 * seatLeft, which use the same numbers.
 */
#include "server/rooms/room.h"

#include <algorithm>
#include <utility>

#include "net/wire/frame.h"
#include "server/rooms/records.h"
#include "server/secrets.h"

namespace server {
namespace {

using wire::JsonObject;
using wire::UpdateType;
using wire::WireRequestCode;

/// The apps time their turns by themselves, but every room record names this.
constexpr int kTurnSeconds = 30;

std::string notice(UpdateType type, const JsonObject& json) {
    return wire::noticeFrame(type, json.print());
}

// The lambda holds a reference to playerId, so it must not outlive that string.
auto hasId(const std::string& playerId) {
    return [&playerId](const auto& member) { return member.profile.id == playerId; };
}

}  // namespace

// The maximum is the chosen size until the start and the number of seats afterwards: a private
// room for 4 that starts with 2 players reports 2 from then on.
JsonObject Room::describe() const {
    JsonObject json;
    json.add("roomid", id_)
        .add("turntime", kTurnSeconds)
        .add("minuser", rulebook::kMinSeats)
        .add("maxuser", hasStarted() ? seatCount() : settings_.size)
        .addBool("isactive", hasStarted())
        .add("privatecode", settings_.privateCode)
        .add("countryselection", settings_.board)
        .add("activeplayercount", playingCount())
        .add("realplayercount", peopleCount())
        .add("msg", "");
    return json;
}

// Players who have left a started game keep their element in the list, with a playing status of
// false, so positions in the list still match seat numbers.
JsonObject Room::describeLive() const {
    std::vector<JsonObject> players;
    players.reserve(seats_.size());
    for (int seat = 0; seat < seatCount(); ++seat) {
        players.push_back(listEntry(seats_[seat].profile, isPlaying(seat)));
    }
    JsonObject json = describe();
    json.add("players", players);
    return json;
}

void Room::subscribe(const std::string& playerId) {
    // A repeated request is answered to that player alone and takes no second seat.
    if (const auto taken = seatOf(playerId))
        return sendTo(*taken, subscription(seats_[*taken].profile));

    const auto place = std::ranges::find_if(arriving_, hasId(playerId));
    if (place == arriving_.end()) return;
    // The member is moved out before the erase, which invalidates `place`. It leaves arriving_
    // before it enters seats_, so takenPlaces() does not count it twice.
    Member member = std::move(*place);
    arriving_.erase(place);
    seat(std::move(member));
}

bool Room::seatComputer(Profile computer) {
    // An open room has at least one person seated or arriving, so computers do not gather in a
    // deserted one.
    if (isPrivate() || !isOpen()) return false;
    computer.id = secretId();
    computer.isComputer = true;
    seat({std::move(computer)});
    // seat() has already broadcast the subscription, so this list includes the computer.
    broadcast(notice(UpdateType::system_player_seated, describeLive()));
    return true;
}

void Room::seat(Member member) {
    // The colour is settled before the member joins seats_; afterwards its own wish would count as
    // taken.
    member.profile.colour = freeColour(member.profile.colour);
    seats_.push_back(std::move(member));
    // The newcomer is seated by now, so this broadcast is also the answer to their own request.
    broadcast(subscription(seats_.back().profile));
}

std::string Room::subscription(const Profile& player) const {
    JsonObject json = describe();
    return wire::responseFrame(WireRequestCode::SUBSCRIBE_ROOM, wire::ResultCode::success,
                               addNewcomer(json, player).print());
}

// Gives the wanted colour if it is free, or else the lowest free one: with 0 and 2 taken, a wish
// for 2 gives 1. The search ends, since n seats take at most n colours.
int Room::freeColour(int wanted) const {
    const auto isTaken = [&](int colour) {
        return std::ranges::any_of(seats_,
                                   [=](const Member& m) { return m.profile.colour == colour; });
    };
    if (wanted < rulebook::kSeatColourCount && !isTaken(wanted)) return wanted;
    int colour = 0;
    while (isTaken(colour)) ++colour;
    return colour;
}

// Reserved places do not count: a public room for 4 with three seated and one arriving has to
// wait. The player who asks must be seated too.
bool Room::mayStart(const std::string& playerId) const {
    return seatOf(playerId) && seatCount() >= (isPrivate() ? rulebook::kMinSeats : settings_.size);
}

void Room::start(const std::string& playerId, const rulebook::Cities& board, const Clock& clock,
                 std::uint64_t seed) {
    // People who have not subscribed by now do not take part, and the owner is told that they
    // left. arriving_ is already empty when the loop runs, so a look at the room from within the
    // callback finds no places held for them.
    for (const Member& late : std::exchange(arriving_, {})) owner_.playerLeft(late.profile.id);
    std::vector<Profile> players;
    players.reserve(seats_.size());
    // The copies are in seat order, which makes the game's seat numbers the indexes of seats_.
    for (const Member& member : seats_) players.push_back(member.profile);
    // Audience is a private base, so the conversion has to be made here, inside the class;
    // make_unique could not make it.
    game_ = std::make_unique<Game>(id_, newGame(board, players), players, clock, seed,
                                   static_cast<Audience&>(*this));

    const int first = game_->state().nextturnindex;
    broadcast(notice(UpdateType::game_started, JsonObject()
                                                   .add("id", id_)
                                                   .add("sender", playerId)
                                                   .add("nextturn", players[first].id)
                                                   .add("nextturnindex", first)
                                                   .add("playersize", seatCount())));
}

std::optional<wire::Move> Room::readMove(std::string_view text) const {
    return game_ ? game_->read(text) : std::nullopt;
}

Verdict Room::play(const std::string& playerId, const std::optional<wire::Move>& move,
                   std::string_view text, std::string_view actorId) {
    const auto seat = seatOf(playerId);
    return game_ && seat ? game_->play(*seat, move, text, actorId) : Verdict::Refused;
}

bool Room::chat(const std::string& playerId, std::string_view text) {
    const auto seat = seatOf(playerId);
    if (!seat) return false;
    JsonObject json;
    json.add("chat", text)
        .add("sender", playerId)
        .add("sendername", seats_[*seat].profile.name)
        .add("senderindex", *seat);
    broadcast(notice(UpdateType::chat, json), *seat);
    return true;
}

bool Room::signOut(const std::string& playerId, const std::string& leaverId) {
    const auto from = seatOf(playerId);
    const auto leaver = seatOf(leaverId);
    // Once there is a game it decides, and both players must have a seat.
    if (game_) return from && leaver && game_->signOut(*from, *leaver);

    // A computer can be sent away only by the sole person seated. With two people there,
    // peopleCount() is 2 and the computer stays.
    const bool dismissesComputer =
        from && leaver && seats_[*leaver].profile.isComputer && peopleCount() == 1;
    // Players who sign themselves out need no seat here, so one who has only a reserved place can
    // give it up too.
    if (leaverId != playerId && !dismissesComputer) return false;
    leaveWaitingRoom(leaverId, WireRequestCode::SIGN_OUT);
    return true;
}

void Room::reportStall() {
    if (game_) game_->reportStall();
}

void Room::heardFrom(const std::string& playerId) {
    if (const auto seat = seatOf(playerId); seat && game_) game_->heardFrom(*seat);
}

void Room::disconnect(const std::string& playerId) {
    const auto seat = seatOf(playerId);
    // The link is cleared first, because the steps below may broadcast and must not use a
    // connection that is gone.
    if (seat) seats_[*seat].link = nullptr;
    if (!game_) return leaveWaitingRoom(playerId, WireRequestCode::HEALTH);
    if (!seat) return;

    if (isRunning()) {
        game_->disconnect(*seat);
    } else {
        // With the game over no seat is kept for a return, so a lost connection counts as the
        // player's own sign-out.
        game_->signOut(*seat, *seat);
    }
}

/// An app that rejoins has a board to build first, and sends a move when it is ready.
void Room::attach(const std::string& playerId, Link& link, wire::ConnectionType type) {
    const auto seat = seatOf(playerId);
    if (!seat || !game_) return;
    // The new link is in place before the game hears of it, so that what the game sends to this
    // seat goes out on it.
    seats_[*seat].link = &link;
    game_->heardFrom(*seat);
    if (type == wire::ConnectionType::Reconnect) game_->reconnect(*seat);
}

void Room::tick() {
    if (game_) game_->tick();
}

/// The seats close up, so the apps are sent the new order.
void Room::leaveWaitingRoom(const std::string& playerId, WireRequestCode reason) {
    // This comes before the search for a seat, as the player may have only a reserved place.
    owner_.playerLeft(playerId);
    std::erase_if(arriving_, hasId(playerId));
    const auto seat = seatOf(playerId);
    if (!seat) return;

    // The leaver is taken out before the notice is made, so that its player list shows the seats
    // closed up. The broadcast no longer reaches the leaver, who is therefore sent a separate
    // copy. `*seat` remains the old number, the one that the apps still show.
    const Member leaver = std::move(seats_[*seat]);
    seats_.erase(seats_.begin() + *seat);
    const std::string farewell = signOutNotice(leaver.profile, *seat, reason);
    if (leaver.link) leaver.link->send(farewell);
    broadcast(farewell);
    broadcast(notice(UpdateType::live_room, describeLive()));
}

void Room::seatLeft(int seat, WireRequestCode reason) {
    Member& leaver = seats_[seat];
    // The notice goes out while the link is still set, so a leaver who is connected gets it too.
    broadcast(signOutNotice(leaver.profile, seat, reason));
    leaver.link = nullptr;
    owner_.playerLeft(leaver.profile.id);
    // The order of the two tests matters: the flag is set only once the game is over, so an early
    // leaver does not use it up. Later departures find it set and count nothing again.
    if (!game_->isOver() || std::exchange(isCounted_, true)) return;
    std::vector<std::string> people;
    // Those who left during the game are still in seats_, so they count as having played.
    for (const Member& member : seats_) {
        if (!member.profile.isComputer) people.push_back(member.profile.id);
    }
    const auto winner = game_->winner();
    owner_.gameEnded(people, winner ? std::optional(seats_[*winner].profile.id) : std::nullopt);
}

std::string Room::signOutNotice(const Profile& leaver, int seat, WireRequestCode reason) const {
    // Before the start the lists are those of the seats that the apps still show.
    const std::size_t shown = seats_.size() + 1;
    // The leaver is already out of seats_ here: if one of three has left, two remain, `shown` is
    // 3, and each list gets three starting values.
    const wire::RoomState state =
        game_ ? game_->state()
              : wire::RoomState{.tokenposition = std::vector(shown, 0),
                                .score = std::vector(shown, rulebook::kStartingMoney),
                                .appfgplayerindex = std::vector(shown, wire::kInForeground),
                                .emptyturn = std::vector(shown, 0)};
    JsonObject json = describeLive();
    json.add("leftuserplayerid", leaver.id)
        .add("leftplayername", leaver.name)
        .add("leftplayerindex", seat)
        .add("reqtype", static_cast<int>(reason))
        .add("emptyturn", state.emptyturn)
        .add("tokenposition", state.tokenposition)
        .add("score", state.score)
        .add("appfgplayerindex", state.appfgplayerindex)
        .add("leftplayerindexarray", wire::seatsThatLeft(state));
    return notice(UpdateType::signed_out, json);
}

std::optional<int> Room::seatOf(const std::string& playerId) const {
    const auto found = std::ranges::find_if(seats_, hasId(playerId));
    if (found == seats_.end()) return std::nullopt;
    return static_cast<int>(found - seats_.begin());
}

// People who are still arriving are not included, which is why isDeserted() looks at arriving_ as
// well.
int Room::peopleCount() const {
    if (game_) return game_->roster().peopleCount();
    return static_cast<int>(
        std::ranges::count_if(seats_, [](const Member& m) { return !m.profile.isComputer; }));
}

void Room::sendTo(int seat, std::string_view frame) {
    // A seat without a link misses the frame; nothing is kept for later.
    if (Link* link = seats_[seat].link) link->send(frame);
}

void Room::broadcast(std::string_view frame, int except) {
    for (int seat = 0; seat < seatCount(); ++seat) {
        if (seat != except) sendTo(seat, frame);
    }
}

}  // namespace server
