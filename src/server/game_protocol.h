#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "server/rooms/matchmaker.h"
#include "server/sweep.h"

namespace server {

/// The game port: logs connections in, and takes each request to the room of its sender, which is
/// the only room that it can reach.
class GameProtocol final : public Protocol {
public:
    GameProtocol(Accounts& accounts, const Clock& clock, std::string secretKey, std::uint64_t seed);

    void opened(Link& link) override;
    void received(Link& link, std::string_view bytes) override;
    void closed(Link& link) override;
    void tick() override;

private:
    void handle(Session& session, std::string_view piece);
    void dispatch(const Call& call);
    void dispatchInRoom(const Call& call, Room& room);

    void logIn(const Call& call);
    std::optional<Profile> authenticate(const Call& call);
    void logOut(Session& session);
    void updateScore(const Call& call);

    Accounts& accounts_;
    const Clock& clock_;
    std::string secretKey_;
    Directory rooms_;
    Matchmaker matchmaker_;
    std::unordered_map<Link*, Session> sessions_;
    std::unordered_map<std::string, Session*> sessionOfPlayer_;
    Sweep sweep_{clock_, 10s};
};

}  // namespace server
