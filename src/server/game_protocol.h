#pragma once

#include <cstdint>
#include <ctime>
#include <deque>
#include <filesystem>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

#include "server/allowance.h"
#include "server/rooms/matchmaker.h"
#include "server/secrets.h"
#include "server/sweep.h"

namespace server {

struct GameSettings {
    /// Signs the logins. With the empty key anybody can sign one.
    std::string signingKey;
    /// The accounts that the logins from one address may make in any hour.
    int accountsPerAddress = 30;
    /// Looks at the clock before each request that comes at a new time, as well as now and then.
    /// For a clock that a test harness moves, so that whatever falls due at a time happens
    /// before any request of that time, however busy the machine is.
    bool tickAtEachNewTime = false;
    /// Keeps the logins let in across a restart; with none, they are kept in memory only.
    std::filesystem::path usedLogins;
};

/// The game port: logs connections in, and takes each request to the room of its sender, which is
/// the only room that it can reach.
class GameProtocol final : public Protocol {
public:
    /// Requests of one connection that are handled in a turn, before every other connection
    /// with requests waiting has had its own.
    static constexpr std::size_t kRequestsAtATime = 1;
    /// A signed login is dated, and a date further than this from the server's is refused.
    static constexpr std::time_t kClockDifference = 15 * 60;
    /// Far more than the logins of a full server in half an hour, and a few megabytes.
    static constexpr std::size_t kRememberedSignatures = 100'000;
    /// Connections of one address: all of them, and those that have not logged in. An app logs in
    /// within a second, so even many devices behind one address greet a few at a time.
    static constexpr int kConnectionsOfAnAddress = 256;
    static constexpr int kGreetingsOfAnAddress = 16;
    /// Connections that have not logged in, from everywhere. Past it the oldest is closed.
    static constexpr int kGreetings = 1024;
    /// Logins of one device: each takes a seat's connection away and back, which its room hears
    /// of, and an app that is cut off again and again logs in a few times a minute at most.
    static constexpr int kLoginsOfADevice = 10;
    static constexpr Time kLoginEarnedBack = 3s;

    GameProtocol(Accounts& accounts, const Clock& clock, GameSettings settings, std::uint64_t seed);

    void opened(Link& link) override;
    bool received(Link& link, std::string_view bytes) override;
    void closed(Link& link) override;
    void tick() override;
    /// Ends the oldest connection that has not logged in, or else the one heard from longest ago
    /// of those that have a seat in no game that is under way.
    bool shed() override;

private:
    void handle(Session& session, std::string_view piece);
    void dispatch(const Call& call);
    void dispatchInRoom(const Call& call, Room& room);

    void logIn(const Call& call);
    /// The player, or why the login is refused.
    std::variant<Profile, std::string_view> authenticate(const Call& call);
    void logOut(Session& session);
    /// The session no longer counts among those that have yet to log in: it has, or it is gone.
    void leaveGreetings(Session& session);
    bool shedGreeting();
    bool shedQuietest();
    void updateScore(const Call& call);

    Accounts& accounts_;
    const Clock& clock_;
    const bool tickAtEachNewTime_;
    Time lastTick_{-1};
    std::string secretKey_;
    Quota newAccounts_;
    Allowance logins_{clock_, kLoginsOfADevice, kLoginEarnedBack};
    UsedSignatures signatures_;
    Directory rooms_;
    Matchmaker matchmaker_;
    std::unordered_map<Link*, Session> sessions_;
    struct Admissions {
        int connections = 0;
        int greetings = 0;
    };
    std::unordered_map<std::string, Admissions> admissions_;
    int greetings_ = 0;
    /// The connections that may still be greeting, the oldest first, with their serials.
    std::deque<std::pair<Link*, std::uint64_t>> greetingOrder_;
    std::uint64_t serials_ = 0;
    /// The sessions that are logged in, the one heard from longest ago first; but a seat of a
    /// game under way, once a shedding has passed it over, goes to the back.
    std::list<Session*> quiet_;
    std::unordered_map<std::string, Session*> sessionOfPlayer_;
    SpentByAccount spent_;
    Sweep<Session> sweep_{clock_, 10s};
};

}  // namespace server
