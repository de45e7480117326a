#include <gtest/gtest.h>

#include <fmt/core.h>

#include "net/wire/frame.h"
#include "net/wire/json.h"
#include "net/wire/signing.h"
#include "server/game_protocol.h"
#include "server/manual_clock.h"
#include "server/rooms/matchmaker.h"
#include "server/secrets.h"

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

/// Each request that costs more than its answer has a budget of its own: past it the request is
/// refused unread, until the budget has earned one back.
TEST(Requests, EachBudgetRefusesWhatComesPastIt) {
    using enum wire::WireRequestCode;
    const struct {
        wire::WireRequestCode code;
        Spending spending;
        const char* json;
    } cases[] = {
        {JOIN_ROOM_IN_RANGE, Spending::Rooms, R"({"maxuser":9,"privateroommode":-1})"},
        {JOIN_ROOM, Spending::Rooms, R"({"roomid":"nowhere"})"},
        {SUBSCRIBE_ROOM, Spending::Subscription, "{}"},
        {SYSTEM_PLAYER, Spending::Computer, "{}"},
        {START_GAME, Spending::Start, "{}"},
        {SIGN_OUT, Spending::SignOut, "{}"},
        {LAST_MOVE_TIME, Spending::StallReport, "{}"},
        {UPDATE_SCORE, Spending::Score, R"({"score":5})"},
    };
    for (const auto& [code, spending, json] : cases) {
        SCOPED_TRACE(static_cast<int>(code));
        ManualClock clock;
        Accounts accounts(":memory:", clock);
        GameProtocol protocol(accounts, clock, {}, 1);
        Recorder link;
        const int session = logIn(protocol, link);
        const Budget budget = kBudgets[static_cast<std::size_t>(spending)];
        const auto send = [&] {
            link.answers.clear();
            protocol.received(link, wire::requestFrame(code, session, json));
            return !link.answers.empty() &&
                   link.answers.back().find("Too many") == std::string::npos;
        };
        for (int use = 0; use < budget.size; ++use) EXPECT_TRUE(send()) << use;
        EXPECT_FALSE(send());
        clock.advance(budget.refillOfOne);
        EXPECT_TRUE(send());
        EXPECT_FALSE(send());
        EXPECT_FALSE(link.closed);
        protocol.closed(link);
    }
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
