#pragma once

#include <memory>
#include <unordered_map>

#include "server/protocol.h"
#include "server/scores/score_service.h"
#include "server/sweep.h"

namespace server {

/// HTTP/1.1 in front of the score service, with bounds on the size of a request and on its time.
class HttpProtocol final : public Protocol {
public:
    HttpProtocol(ScoreService& service, const Clock& clock);
    ~HttpProtocol() override;

    void opened(Link& link) override;
    bool received(Link& link, std::string_view bytes) override;
    void closed(Link& link) override;
    void tick() override;

private:
    class Conversation;

    ScoreService& service_;
    const Clock& clock_;
    std::unordered_map<Link*, std::unique_ptr<Conversation>> conversations_;
    Sweep<Conversation> sweep_{clock_, 2s};
};

}  // namespace server
