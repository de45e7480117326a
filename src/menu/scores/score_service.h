#pragma once

#include <functional>

#include "common/context.h"

namespace menu {

/// The numbers are the tags of the leaderboard's tabs, and are stored under "send_api_tag".
enum class Ranking { Today = 2560, Week = 2561, AllTime = 2562 };

/// The requests to the score service, which keeps each device's wallet and ranks them.
class ScoreService : public base::Referable {
public:
    ScoreService(common::Context& context, std::function<void()> onWalletChanged)
        : context_(context), onWalletChanged_(std::move(onWalletChanged)) {}

    /// Replaces the wallet by the one that the service has for this device, but not by less than
    /// `atLeast`. A reply that comes after the menu has gone is dropped.
    void callGetScoreByDeviceIdAPI(int atLeast);

    /// Tells the service the wallet. A lost update is made up for by the next.
    void CallupdateScoreAPI();

    /// Asks for a page of a ranking, counted from 1. The reply is dropped once `owner` is gone.
    void callAPI(int page, Ranking ranking, const base::Referable& owner,
                 engine::HttpClient::Handler onReply);

private:
    engine::HttpRequest post(std::string_view path, std::string body) const;

    common::Context& context_;
    std::function<void()> onWalletChanged_;
};

}  // namespace menu
