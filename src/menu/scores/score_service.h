#pragma once

#include <optional>

#include "common/context.h"

namespace menu {

/// The numbers are the tags of the leaderboard's tabs, and are stored under "send_api_tag".
enum class Ranking { Today = 2560, Week = 2561, AllTime = 2562 };

/// Posted when the service's answer has changed the wallet.
inline constexpr const char* kWalletRestored = "wallet_restored";

/// Owns the one reply that is awaited; replacing it drops that reply.
struct AwaitedReply : base::Referable {};

/// The requests to the score service, which keeps each device's wallet and ranks them. It lasts
/// as long as the app: the stored wallet may arrive after the menu that asked for it has gone.
class ScoreService {
public:
    explicit ScoreService(common::Context& context) : context_(context) {}

    /// Replaces the wallet by the one that the service has for this device, but not by less than
    /// `atLeast`. What is won or spent until the reply comes still counts.
    void callGetScoreByDeviceIdAPI(int atLeast);

    /// Tells the service the wallet, but not before the one that it holds has been read. A lost
    /// update is made up for by the next.
    void CallupdateScoreAPI();

    /// Asks for a page of a ranking, counted from 1. The reply is dropped once `owner` is gone.
    void callAPI(int page, Ranking ranking, const base::Referable& owner,
                 engine::HttpClient::Handler onReply);

private:
    void onHTTPREQUESTCompleted(const engine::HttpResponse& response, int walletThen, int atLeast);
    engine::HttpRequest post(std::string_view path, std::string body) const;

    common::Context& context_;
    std::optional<AwaitedReply> lookup_;
    bool updateHeldBack_ = false;
};

}  // namespace menu
