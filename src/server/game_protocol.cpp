/*
 * Cuts the bytes of the clients' connections into requests and leads these to the accounts, the
 * matchmaker or the player's room. A connection starts as a greeting that may only log in; logIn
 * gives it the session id that its later requests must repeat. It is then known to sessions_,
 * sessionOfPlayer_, quiet_, sweep_ and the counts by address, and closed takes it out of them all.
 * A link needs opened first, then received, and closed last, because both of these look its
 * session up with at, which throws for an unknown link.
 */
#include "server/game_protocol.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <optional>
#include <utility>

#include "base/log.h"
#include "base/text.h"
#include "net/wire/move.h"
#include "net/wire/signing.h"
#include "server/secrets.h"

namespace server {
namespace {

using enum wire::WireRequestCode;
using wire::ConnectionType;
using wire::JsonObject;

constexpr int kSessionDigits = 9;
/// The newest version of the app, and the oldest that may play.
constexpr const char* kAppVersion = "1.0";

// Without a room the reply still carries the room's members, empty or zero. A new game then counts
// as a success, while a reconnect or rejoin is told that its game is gone.
JsonObject loginReply(const Session& session, ConnectionType type, const Room* room) {
    JsonObject json = room ? room->describeLive() : JsonObject();
    if (!room) {
        json.add("roomid", "")
            .add("activeplayercount", 0)
            .add("realplayercount", 0)
            .add("players", std::vector<JsonObject>())
            .add("msg",
                 type == ConnectionType::NewGame ? "" : "Sorry! This game is no longer available.");
    }
    addProfile(json, session.player)
        .add("playersessionid", session.id)
        .add("sid", session.id)
        .add("connectiontype", static_cast<int>(type))
        .add("playergameplayingstatus", room || type == ConnectionType::NewGame)
        .add("android_current_version", kAppVersion)
        .add("android_min_version", kAppVersion)
        .add("version_update_displaymsg", 0)
        .add("version_update_msg", "Please update the game to play online.")
        .add("daily_bonus", 0);
    return json;
}

// Whatever is not a reconnect or a rejoin, an unknown number included, counts as a new game, and
// for that logIn takes the player out of its room.
ConnectionType connectionTypeOf(const Call& call) {
    const auto type = static_cast<ConnectionType>(call.json.getJSONInt("connectiontype"));
    const bool returns = type == ConnectionType::Reconnect || type == ConnectionType::Rejoin;
    return returns ? type : ConnectionType::NewGame;
}

/// A request may leave out its room or its player, but must not name another.
bool namesOnly(const Call& call, const char* member, const std::string& own) {
    const wire::JsonValue named = call.json[member];
    return !named.exists() || named.text() == own;
}

void acceptIf(bool done, const Call& call, std::string_view reason) {
    if (done) return call.accept();
    call.refuse(reason);
}

/// The budget that a move spends once it is relayed: a move that reaches nobody costs the others
/// nothing.
Spending spendingOf(const std::optional<wire::Move>& move) {
    using enum wire::MoveRequestType;
    // A text that is no move of the game is refused, and so never spent.
    if (!move) return Spending::Move;
    if (move->isMarker() || move->type == REJOIN_DONE_REQUEST) return Spending::Presence;
    switch (move->type) {
        case TRADE_REQUEST:
        case VIRTUAL_TRADE_REQUEST: return Spending::Offer;
        case TRADE_ACCEPT_REQUEST:
        case TRADE_DENY_REQUEST: return Spending::OfferAnswer;
        default: return Spending::Move;
    }
}

/// What a request costs on its own, whatever comes of it; moves and chat cost only once relayed,
/// and what is answered only to its sender costs nothing here.
std::optional<Spending> spendingOf(wire::WireRequestCode code) {
    switch (code) {
        case JOIN_ROOM_IN_RANGE:
        case CREATE_ROOM:
        case JOIN_ROOM: return Spending::Rooms;
        case SUBSCRIBE_ROOM: return Spending::Subscription;
        case SYSTEM_PLAYER: return Spending::Computer;
        case START_GAME: return Spending::Start;
        case SIGN_OUT: return Spending::SignOut;
        case LAST_MOVE_TIME: return Spending::StallReport;
        case UPDATE_SCORE: return Spending::Score;
        default: return std::nullopt;
    }
}

// The move is read first because its kind picks the budget: a TRADE_REQUEST is held against Offer,
// a TRADE_DENY_REQUEST against OfferAnswer. The budget is checked before the room plays the move,
// since a move that has been played cannot be taken back here.
void relayMove(const Call& call, Room& room, Time now) {
    const std::string text = call.json.getJSONString("moveData");
    const auto move = room.readMove(text);
    const Spending spending = spendingOf(move);
    if (!call.session.mayAfford(spending, now)) {
        logging::debug("Room {} refused a move past its sender's budget: {}", room.id(),
                       wire::urlencode(text));
        return call.refuse("Too many moves at once. Please wait a moment.");
    }
    const Verdict verdict =
        room.play(call.playerId(), move, text, call.json.getJSONString("currentturnplayerid"));
    if (verdict == Verdict::Refused) {
        logging::debug("Room {} refused a move: {}", room.id(), wire::urlencode(text));
    }
    // Stale and refused moves cost the sender nothing.
    if (verdict == Verdict::Relayed) call.session.spend(spending, now);
    acceptIf(verdict == Verdict::Relayed, call,
             verdict == Verdict::Stale ? "The game has moved on." : "The move is not allowed.");
}

/// A line past the sender's budget reaches nobody, and the sender is told so.
void relayChat(const Call& call, Room& room, Time now) {
    if (!call.session.mayAfford(Spending::Chat, now)) {
        return call.refuse("Too many lines at once. Please wait a moment.");
    }
    const std::string text = call.json.getJSONString("chat");
    // The limit holds for the bytes as they came, before validUtf8 sees them, and a text of
    // exactly kChatByteLimit bytes is already too long.
    const bool sent =
        text.size() < wire::kChatByteLimit && room.chat(call.playerId(), base::validUtf8(text));
    if (sent) call.session.spend(Spending::Chat, now);
    acceptIf(sent, call, "The line cannot be sent.");
}

}  // namespace

GameProtocol::GameProtocol(Accounts& accounts, const Clock& clock, GameSettings settings,
                           std::uint64_t seed)
    : accounts_(accounts),
      clock_(clock),
      tickAtEachNewTime_(settings.tickAtEachNewTime),
      secretKey_(std::move(settings.signingKey)),
      newAccounts_(clock, settings.accountsPerAddress, 1h),
      signatures_(kRememberedSignatures, settings.usedLogins, clock.date()),
      rooms_(accounts, clock, seed),
      matchmaker_(rooms_, clock) {}

void GameProtocol::opened(Link& link) {
    Session& session = sessions_.emplace(&link, Session{link, clock_.now()}).first->second;
    session.serial = ++serials_;
    sweep_.add(session);
    // Counted before the limits are checked, so that closed can take the same counts back from a
    // connection that is turned away at once.
    Admissions& address = admissions_[link.address()];
    ++address.connections;
    ++address.greetings;
    ++greetings_;
    greetingOrder_.emplace_back(&link, session.serial);
    // One address may not crowd out everybody else.
    if (address.connections > kConnectionsOfAnAddress ||
        address.greetings > kGreetingsOfAnAddress) {
        session.hasEnded = true;
        return link.abort();
    }
    while (greetings_ > kGreetings && shedGreeting()) {
    }
}

bool GameProtocol::shed() {
    return shedGreeting() || shedQuietest();
}

// Ends the connection that has waited longest without logging in. Entries of greetingOrder_ are
// not removed when a connection logs in or closes; they are thrown away here as they come up.
// Returns false when no greeting is left to end.
bool GameProtocol::shedGreeting() {
    while (!greetingOrder_.empty()) {
        const auto [link, serial] = greetingOrder_.front();
        greetingOrder_.pop_front();
        const auto found = sessions_.find(link);
        // A later connection may have its Link at the same address in memory. The serial tells the
        // two apart, so an old entry does not end the newcomer.
        if (found == sessions_.end() || found->second.serial != serial) continue;
        Session& session = found->second;
        if (session.hasGreeted || session.hasEnded) continue;
        session.hasEnded = true;
        link->abort();
        return true;
    }
    return false;
}

/// Idle guests from many networks must not keep a newcomer out, and nor may anyone take the seat
/// of a game under way from its player.
bool GameProtocol::shedQuietest() {
    // The front has gone longest without a request, because handle moves a session to the back at
    // each one. Whoever is passed over goes to the back too, and the count taken at the start ends
    // the loop after one round. With A in a running game and B idle, A moves behind B and B is
    // ended.
    for (std::size_t looked = 0, count = quiet_.size(); looked < count; ++looked) {
        Session& session = *quiet_.front();
        const Room* room = rooms_.of(session.player.id);
        if (session.hasEnded || (room && room->isRunning())) {
            quiet_.splice(quiet_.end(), quiet_, quiet_.begin());
            continue;
        }
        session.hasEnded = true;
        session.link.abort();
        return true;
    }
    return false;
}

void GameProtocol::leaveGreetings(Session& session) {
    // Both logIn and closed come through here, and the exchange lets only the first of them lower
    // the counts.
    if (std::exchange(session.hasGreeted, true)) return;
    --admissions_[session.link.address()].greetings;
    --greetings_;
}

// Handles at most kRequestsAtATime requests in one call and returns true while more are waiting,
// so that one connection cannot hold up the others. Empty bytes add nothing and just go on with
// what waits. If the limit were 10 and 25 requests came at once, three calls would handle 10, 10
// and 5, and the first two would return true.
bool GameProtocol::received(Link& link, std::string_view bytes) {
    Session& session = sessions_.at(&link);
    std::vector<std::string>& waiting = session.waiting;
    if (!bytes.empty()) {
        std::vector<std::string> pieces = session.splitter.feed(bytes);
        if (waiting.empty()) {
            waiting = std::move(pieces);
        } else {
            std::ranges::move(pieces, std::back_inserter(waiting));
        }
    }
    const std::size_t end = std::min(waiting.size(), session.nextWaiting + kRequestsAtATime);
    // A request may end the session, and those behind it are then dropped unhandled.
    for (; session.nextWaiting < end && !session.hasEnded; ++session.nextWaiting) {
        handle(session, waiting[session.nextWaiting]);
    }
    if (session.nextWaiting < waiting.size() && !session.hasEnded) return true;
    waiting.clear();
    session.nextWaiting = 0;
    // Looked at only now, so that the whole requests that came before the overflow are still
    // answered.
    if (session.splitter.overflowed()) session.end();
    return false;
}

void GameProtocol::closed(Link& link) {
    Session& session = sessions_.at(&link);
    // The session itself goes last, because quiet_, sweep_ and sessionOfPlayer_ point at it. The
    // greeting is given up before the address, since leaveGreetings would otherwise create the
    // erased entry anew.
    logOut(session);
    leaveGreetings(session);
    const auto address = admissions_.find(link.address());
    if (--address->second.connections == 0) admissions_.erase(address);
    sweep_.remove(session);
    sessions_.erase(&link);
}

void GameProtocol::tick() {
    lastTick_ = clock_.now();
    sweep_.advance([now = clock_.now()](Session& session) {
        // A connection that has not logged in is held to the limit for greetings, a player to the
        // one for idling.
        const Time limit = session.isLoggedIn() ? timeout::kIdle : timeout::kGreeting;
        if (now - session.lastHeard >= limit) session.end();
    });
    rooms_.tick();
    matchmaker_.tick();
    newAccounts_.tick();
    logins_.tick();
    spent_.tick(clock_.now());
    signatures_.forget(clock_.date());
}

void GameProtocol::handle(Session& session, std::string_view piece) {
    // With this setting time moves on with the requests: the first one at a new time ticks before
    // it is handled, and others at the same time do not tick again.
    if (tickAtEachNewTime_ && clock_.now() != lastTick_) tick();
    const auto request = wire::readRequest(piece);
    if (!request) return session.end();

    const wire::JsonDocument json(request->payload);
    const Call call{session, request->code, json};
    // Before the login there is no id to compare, so only the kind of request counts.
    const bool isOwn =
        session.isLoggedIn() ? request->sessionId == session.id : request->code == LOGIN;
    if (!isOwn) {
        call.refuse("The session is not this connection's.", wire::ResultCode::auth_error);
        return session.end();
    }

    // Set after the check above, so requests with a wrong id do not keep a connection alive.
    session.lastHeard = clock_.now();
    // Keeps quiet_ in order of the last request. Splicing moves the node itself, so quietPlace
    // stays valid.
    if (session.isLoggedIn()) quiet_.splice(quiet_.end(), quiet_, session.quietPlace);
    try {
        dispatch(call);
    } catch (const base::DatabaseError& error) {
        logging::error("A request failed on the database: {}", error.what());
        call.refuse("The accounts are not available.", wire::ResultCode::connection_error);
        if (!session.isLoggedIn()) session.end();
    }
}

void GameProtocol::dispatch(const Call& call) {
    if (call.code == LOGIN) return logIn(call);
    if (!call.json.isObject()) return call.refuse("The request is not JSON.");
    // A sign-out may name somebody else: room.signOut gets both the sender and the player named,
    // and decides.
    if (call.code != SIGN_OUT && !namesOnly(call, "playerid", call.playerId())) {
        return call.refuse("That is another player.");
    }
    // Past its budget a request is not even looked at, as a chat line or a move past its own.
    if (const auto spending = spendingOf(call.code)) {
        // Moves and chat have no budget at this point and pass; relayMove and relayChat check
        // theirs.
        if (!call.session.mayAfford(*spending, clock_.now())) {
            return call.refuse("Too many requests at once. Please wait a moment.");
        }
        call.session.spend(*spending, clock_.now());
    }

    // These four work without a room, so they come before the lookup that refuses a player who has
    // none.
    switch (call.code) {
        case JOIN_ROOM_IN_RANGE: return matchmaker_.search(call);
        case CREATE_ROOM: return matchmaker_.create(call);
        case JOIN_ROOM: return matchmaker_.join(call);
        case UPDATE_SCORE: return updateScore(call);
        default: break;
    }
    // The room follows from the player, never from the request, whose roomid can only contradict
    // it.
    Room* room = rooms_.of(call.playerId());
    if (!room || !namesOnly(call, "roomid", room->id()))
        return call.refuse("You are not in that room.");
    // Any request that gets this far is a sign of life for the seat, even one that the room then
    // refuses.
    room->heardFrom(call.playerId());
    dispatchInRoom(call, *room);
}

void GameProtocol::dispatchInRoom(const Call& call, Room& room) {
    switch (call.code) {
        case MOVE: return relayMove(call, room, clock_.now());
        case CHAT: return relayChat(call, room, clock_.now());
        case HEALTH: return call.accept();
        case SUBSCRIBE_ROOM: return room.subscribe(call.playerId());
        case LIVE_ROOM_INFO: return call.answer(room.describeLive());
        case START_GAME:
            return acceptIf(rooms_.start(room, call.playerId()), call,
                            "There are too few players.");
        case SYSTEM_PLAYER:
            // Its signature covers a time that it does not carry, so the session has to vouch for
            // it.
            return acceptIf(room.seatComputer(readProfile(call.json)), call, "No seat is free.");
        case SIGN_OUT:
            return acceptIf(room.signOut(call.playerId(), call.json.getJSONString("playerid")),
                            call, "That is another player.");
        case LAST_MOVE_TIME: room.reportStall(); return call.accept();
        default: return call.refuse("There is no such request.");
    }
}

void GameProtocol::logIn(const Call& call) {
    Session& session = call.session;
    // Comes before anything is changed, so a refused login does not throw out the session that the
    // player already has.
    const auto authenticated = authenticate(call);
    if (const auto* reason = std::get_if<std::string_view>(&authenticated)) {
        call.refuse(*reason, wire::ResultCode::auth_error);
        return session.end();
    }
    const Profile& player = std::get<Profile>(authenticated);

    // The old connection of an app that reconnects often still looks open from here.
    if (const auto old = sessionOfPlayer_.find(player.id); old != sessionOfPlayer_.end()) {
        old->second->end();
        // Done here rather than left to closed, and before the new session is entered. When the
        // old link closes later, logOut finds it logged out already and leaves the new entry in
        // sessionOfPlayer_ alone.
        logOut(*old->second);
    }
    session.player = player;
    session.spent = &spent_.hold(player.id);
    session.id = secretNumber(kSessionDigits);
    session.quietPlace = quiet_.insert(quiet_.end(), &session);
    leaveGreetings(session);
    sessionOfPlayer_[player.id] = &session;

    const ConnectionType type = connectionTypeOf(call);
    // Has to come before the lookup, so that the reply tells of the player's rooms after it has
    // left.
    if (type == ConnectionType::NewGame) rooms_.leave(player.id);
    Room* room = rooms_.runningGameOf(player.id, call.json.getJSONString("roomid"));
    call.answer(loginReply(session, type, room));
    // The login reply goes out first, ahead of anything that the room sends once the link is
    // attached.
    if (room) room->attach(player.id, session.link, type);
}

// Returns the player's profile, or the reason for the refusal as the app shows it. The checks that
// need no account come first. A newcomer is counted and a signature remembered only once the
// accounts have let the player in, so a login that they refuse can be sent again.
std::variant<Profile, std::string_view> GameProtocol::authenticate(const Call& call) {
    const auto text = [&](const char* name) { return call.json.getJSONString(name); };
    const std::string timestamp = text("playertimestamp");
    const std::string signature = wire::signature(timestamp, text("userName"), secretKey_);
    const std::string deviceToken = text("playerdevicetoken");
    if (!sameSecret(text("playersignature"), signature) || deviceToken.empty()) {
        return "The login was refused.";
    }
    if (!logins_.allows(deviceToken)) return "Too many logins at once. Please try again later.";
    // Counted as soon as the signature fits, so logins that fail further down use up the device's
    // allowance too.
    logins_.use(deviceToken);
    // Without a key anybody signs any date, so only a signed one is worth checking. The date keeps
    // an overheard login from being replayed for ever, and the memory of the logins let in keeps
    // it from being let in twice. What another device signed locks nobody out.
    const std::time_t today = clock_.date();
    // Stays zero without a key, and then no signature is remembered.
    std::time_t expiry = 0;
    if (!secretKey_.empty()) {
        const auto date = wire::readODataUTCDate(timestamp);
        if (!date || std::abs(*date - today) > kClockDifference) {
            return "The login is dated too far from now. Please check the date and time of your "
                   "device.";
        }
        if (signatures_.isUsed(signature, deviceToken, today)) {
            return "The login has been used already. Please try again.";
        }
        // From then on the date check refuses the login by itself. If the difference allowed were
        // 600 seconds, a login dated 1000 would pass from 400 to 1600, and so be remembered until
        // 1600.
        expiry = *date + kClockDifference;
    }

    const std::string address = call.session.link.address();
    // Asked before accounts_.logIn, because it must tell how things stood before this login.
    const bool isNewcomer = !accounts_.coinsOfDevice(deviceToken);
    if (isNewcomer && !newAccounts_.allows(address)) {
        return "Too many new players have come from your address. Please try again later.";
    }
    auto player = accounts_.logIn(deviceToken, text("playerid"), readProfile(call.json));
    if (!player) return "The login was refused.";
    if (isNewcomer) newAccounts_.use(address);
    if (expiry != 0) signatures_.remember(signature, deviceToken, expiry);
    return *std::move(player);
}

// May be called twice for one session, by a newer login and then by closed: the cleared id makes
// the second call return at once. The player keeps its place in the room, which only hears that
// the connection is gone.
void GameProtocol::logOut(Session& session) {
    if (!session.isLoggedIn()) return;
    session.id = 0;
    quiet_.erase(session.quietPlace);
    sessionOfPlayer_.erase(session.player.id);
    spent_.letGo(session.player.id, *std::exchange(session.spent, nullptr));
    if (Room* room = rooms_.of(session.player.id)) room->disconnect(session.player.id);
}

void GameProtocol::updateScore(const Call& call) {
    const wire::JsonValue coins = call.json["score"];
    if (!coins.isNumber() || coins.integer() < 0) return call.refuse("That is no score.");
    // The score replaces the player's coins and is not added to them. The accounts come first: if
    // the database fails, the exception leaves the session's copy as it was.
    accounts_.setCoins(call.playerId(), coins.integer());
    call.session.player.coins = coins.integer();
    call.accept();
}

}  // namespace server
