#include <gtest/gtest.h>

#include <fmt/core.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "net/wire/frame.h"
#include "net/wire/json.h"
#include "net/wire/signing.h"
#include "server/game_protocol.h"
#include "server/manual_clock.h"
#include "server/rooms/matchmaker.h"
#include "server/secrets.h"
#include "support/temp_folder.h"

namespace server {
namespace {

/// A connection that keeps what it is sent.
class Recorder final : public Link {
public:
    void send(std::string_view bytes) override { answers.emplace_back(bytes); }
    void close() override { closed = true; }
    std::string address() const override { return "127.0.0.1"; }

    std::vector<std::string> answers;
    bool closed = false;
};

/// Logs a connection in, and returns its session.
int logIn(GameProtocol& protocol, Recorder& link) {
    protocol.opened(link);
    const std::string stamp = "2026-01-01T00:00:00";
    EXPECT_FALSE(protocol.received(
        link, fmt::format(R"(0000{{"userName":"ADA","playertimestamp":"{}","playersignature":"{}",)"
                          R"("playerdevicetoken":"device"}}*)",
                          stamp, wire::signature(stamp, "ADA", ""))));
    EXPECT_EQ(link.answers.size(), 1u);
    std::string_view reply = link.answers.back();
    reply.remove_suffix(1);
    const wire::JsonDocument login(wire::readServerMessage(reply).value().payload);
    link.answers.clear();
    return login.getJSONInt("sid");
}

/// However many requests one read brings, a connection has one handled in its turn, so that a
/// flood from one member holds up nobody else's.
TEST(Requests, OneReadIsHandledOneRequestATurn) {
    ManualClock clock;
    Accounts accounts(":memory:", clock);
    GameProtocol protocol(accounts, clock, {}, 1);
    Recorder link;
    const int session = logIn(protocol, link);
    ASSERT_NE(session, 0);

    // Pings from outside a room, each answered with a refusal.
    constexpr int kRequests = 5;
    std::string read;
    for (int request = 0; request < kRequests; ++request)
        read += fmt::format("1100{}_{{}}*", session);

    int turns = 1;
    for (bool isLeft = protocol.received(link, read); isLeft; ++turns) {
        EXPECT_EQ(std::ssize(link.answers), turns);
        isLeft = protocol.received(link, {});
    }
    EXPECT_EQ(turns, kRequests);
    EXPECT_EQ(std::ssize(link.answers), kRequests);
    EXPECT_FALSE(link.closed);
    protocol.closed(link);
}

/// Requests that cost more than their answer, each with its budget.
struct Budgeted {
    wire::WireRequestCode code;
    Spending spending;
    const char* json;

    Budget budget() const { return kBudgets[static_cast<std::size_t>(spending)]; }
    /// Sends it on the connection, and says whether it got past the budget.
    bool send(GameProtocol& protocol, Recorder& link, int session) const {
        link.answers.clear();
        protocol.received(link, wire::requestFrame(code, session, json));
        return !link.answers.empty() && link.answers.back().find("Too many") == std::string::npos;
    }
};

constexpr Budgeted kBudgeted[] = {
    {wire::WireRequestCode::JOIN_ROOM_IN_RANGE, Spending::Rooms,
     R"({"maxuser":9,"privateroommode":-1})"},
    {wire::WireRequestCode::JOIN_ROOM, Spending::Rooms, R"({"roomid":"nowhere"})"},
    {wire::WireRequestCode::SUBSCRIBE_ROOM, Spending::Subscription, "{}"},
    {wire::WireRequestCode::SYSTEM_PLAYER, Spending::Computer, "{}"},
    {wire::WireRequestCode::START_GAME, Spending::Start, "{}"},
    {wire::WireRequestCode::SIGN_OUT, Spending::SignOut, "{}"},
    {wire::WireRequestCode::LAST_MOVE_TIME, Spending::StallReport, "{}"},
    {wire::WireRequestCode::UPDATE_SCORE, Spending::Score, R"({"score":5})"},
};

/// Each request that costs more than its answer has a budget of its own: past it the request is
/// refused unread, until the budget has earned one back.
TEST(Requests, EachBudgetRefusesWhatComesPastIt) {
    for (const Budgeted& request : kBudgeted) {
        SCOPED_TRACE(static_cast<int>(request.code));
        ManualClock clock;
        Accounts accounts(":memory:", clock);
        GameProtocol protocol(accounts, clock, {}, 1);
        Recorder link;
        const int session = logIn(protocol, link);
        const Budget budget = request.budget();
        const auto send = [&] { return request.send(protocol, link, session); };
        for (int use = 0; use < budget.size; ++use) EXPECT_TRUE(send()) << use;
        EXPECT_FALSE(send());
        clock.advance(budget.refillOfOne);
        EXPECT_TRUE(send());
        EXPECT_FALSE(send());
        EXPECT_FALSE(link.closed);
        protocol.closed(link);
    }
}

/// A budget is the account's, and so its device's: a second connection, or a new one once the
/// last has gone, goes on with what the last one left until it has earned one back.
TEST(Requests, ABudgetOutlivesTheConnectionThatSpentIt) {
    for (const Budgeted& request : kBudgeted) {
        for (const bool overlaps : {false, true}) {
            SCOPED_TRACE(fmt::format("{} {}", static_cast<int>(request.code), overlaps));
            ManualClock clock;
            Accounts accounts(":memory:", clock);
            GameProtocol protocol(accounts, clock, {}, 1);
            Recorder first, second;
            const int spender = logIn(protocol, first);
            for (int use = 0; use < request.budget().size; ++use) {
                EXPECT_TRUE(request.send(protocol, first, spender)) << use;
            }
            if (!overlaps) protocol.closed(first);
            clock.advance(request.budget().refillOfOne / 2);
            protocol.tick();
            const int session = logIn(protocol, second);
            if (overlaps) {
                EXPECT_TRUE(first.closed);
                protocol.closed(first);
            }
            EXPECT_FALSE(request.send(protocol, second, session));
            clock.advance(request.budget().refillOfOne / 2);
            protocol.tick();
            EXPECT_TRUE(request.send(protocol, second, session));
            EXPECT_FALSE(request.send(protocol, second, session));
            protocol.closed(second);
        }
    }
}

/// An account's spending is kept while any connection spends for it, and forgotten only once it
/// would be full again, so that it takes memory for the accounts of the last minute or so alone.
TEST(Requests, AnAccountsSpendingIsForgottenOnceFullAgain) {
    const Budget chat = kBudgets[static_cast<std::size_t>(Spending::Chat)];
    const auto talk = [&](Spent& spent, Time now) {
        for (int line = 0; line < 3; ++line) {
            spent.stocks[static_cast<std::size_t>(Spending::Chat)].use(now, chat.refillOfOne);
        }
    };
    SpentByAccount accounts;
    Spent& old = accounts.hold("ada");
    Spent& again = accounts.hold("ada");
    ASSERT_EQ(&old, &again);
    talk(old, Time{});
    accounts.letGo("ada", old);
    accounts.tick(1h);
    EXPECT_EQ(accounts.size(), 1u);
    // Let go and held again before the tick: the tick that was due keeps it.
    accounts.letGo("ada", again);
    Spent& back = accounts.hold("ada");
    accounts.tick(1h);
    EXPECT_EQ(accounts.size(), 1u);
    talk(back, 1h);
    accounts.letGo("ada", back);
    accounts.tick(1h + 3 * chat.refillOfOne - 1ms);
    EXPECT_EQ(accounts.size(), 1u);
    accounts.tick(1h + 3 * chat.refillOfOne);
    EXPECT_EQ(accounts.size(), 0u);
}

/// A login is let in once while its date holds: the same signature from another device is another
/// login, and the oldest are forgotten past the capacity.
TEST(Requests, ALoginIsLetInOnce) {
    UsedSignatures used(2);
    used.remember("signature", "owner", 100);
    EXPECT_TRUE(used.isUsed("signature", "owner", 100));
    EXPECT_FALSE(used.isUsed("signature", "owner", 101));
    EXPECT_FALSE(used.isUsed("signature", "stranger", 50));
    EXPECT_FALSE(used.isUsed("other", "owner", 50));
    used.remember("signature", "stranger", 100);
    used.remember("third", "owner", 100);
    EXPECT_FALSE(used.isUsed("signature", "owner", 50));
    EXPECT_TRUE(used.isUsed("third", "owner", 50));
    used.forget(101);
    EXPECT_FALSE(used.isUsed("third", "owner", 50));
}

/// The logins let in outlive the server, as hashes alone, for as long as their dates hold.
TEST(Requests, TheLoginsLetInAreRememberedAcrossARestart) {
    const support::TempFolder folder;
    const auto file = folder.path() / "logins.sqlite";
    {
        UsedSignatures used(2, file, 0);
        used.remember("first", "owner", 300);
        used.remember("signature", "owner", 300);
        used.remember("signature", "owner", 400);
        used.remember("third", "owner", 300);
    }
    {
        UsedSignatures restarted(2, file, 200);
        EXPECT_TRUE(restarted.isUsed("signature", "owner", 350));
        EXPECT_TRUE(restarted.isUsed("third", "owner", 200));
        EXPECT_FALSE(restarted.isUsed("first", "owner", 200));
        EXPECT_FALSE(restarted.isUsed("signature", "stranger", 200));
    }
    {
        UsedSignatures late(2, file, 350);
        EXPECT_FALSE(late.isUsed("third", "owner", 0));
        EXPECT_TRUE(late.isUsed("signature", "owner", 350));
    }
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
        std::ifstream stream(entry.path(), std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(stream), {}};
        for (const char* secret : {"signature", "owner", "third"}) {
            EXPECT_EQ(bytes.find(secret), std::string::npos) << entry.path() << " " << secret;
        }
    }
}

/// A file of logins that cannot be read leaves none remembered and the server running: a damaged
/// one is set aside for a new one, and one that cannot be opened is done without.
TEST(Requests, AnUnreadableFileOfLoginsLeavesNoneRemembered) {
    for (const bool isFolder : {false, true}) {
        SCOPED_TRACE(isFolder);
        const support::TempFolder folder;
        const auto file = folder.path() / "logins.sqlite";
        if (isFolder) {
            std::filesystem::create_directory(file);
        } else {
            std::ofstream(file) << std::string(5000, 'x');
        }
        {
            UsedSignatures used(2, file, 0);
            EXPECT_FALSE(used.isUsed("signature", "owner", 0));
            used.remember("signature", "owner", 100);
            EXPECT_TRUE(used.isUsed("signature", "owner", 0));
        }
        EXPECT_EQ(std::filesystem::exists(file.string() + ".damaged"), !isFolder);
        const UsedSignatures restarted(2, file, 0);
        EXPECT_EQ(restarted.isUsed("signature", "owner", 0), !isFolder);
    }
}

/// What one holder is likely to have all of shares one budget of guesses.
TEST(Requests, AnAddressBelongsToTheNetworkOfItsHolder) {
    const struct {
        const char* address;
        const char* network;
    } cases[] = {
        {"203.0.113.77", "203.0.113.0/24"},
        {"::ffff:203.0.113.77", "203.0.113.0/24"},
        {"2001:db8:1234:5678::1", "2001:db8:1234::/48"},
        {"2001:db8:1234:ffff:1:2:3:4", "2001:db8:1234::/48"},
        {"peer", "peer"},
    };
    for (const auto& [address, network] : cases) EXPECT_EQ(networkOf(address), network) << address;
}

}  // namespace
}  // namespace server
