/*
 * Reads and writes this device's coin wallet at the score service and fetches ranking pages.
 * Lookup and update are tied through lookup_: while a lookup is awaited, an update is merely noted
 * in updateHeldBack_, and the reply handler sends it afterwards. Otherwise the wallet kept by the
 * service could be overwritten before it was read.
 */
#include "menu/scores/score_service.h"

#include <fmt/core.h>

#include <algorithm>

#include "base/log.h"
#include "common/wallet.h"
#include "menu/scores/score_replies.h"
#include "net/wire/json.h"

namespace menu {

namespace key = common::key;

namespace {

wire::JsonObject deviceBody(const common::StorageWrapper& storage) {
    wire::JsonObject body;
    body.add("device_token", storage.getValueForKey(key::kUniqueDeviceId));
    return body;
}

// The text ends in & because page= follows it: page 2 of the week gives ?filter=weekly&page=2,
// that of all time ?page=2.
std::string_view filterOf(Ranking ranking) {
    if (ranking == Ranking::Today) return "filter=today&";
    if (ranking == Ranking::Week) return "filter=weekly&";
    return "";
}

}  // namespace

void ScoreService::callGetScoreByDeviceIdAPI(int atLeast) {
    if (!context_.device.isConnectionTypeFast()) return logging::debug("No internet connected..");

    const int walletNow = context_.storage.getIntegerForKey(key::kWallet);
    context_.director.http().send(
        post("/api/score_by_device_token", deviceBody(context_.storage).print()), lookup_.emplace(),
        [this, walletNow, atLeast](const engine::HttpResponse& response) {
            onHTTPREQUESTCompleted(response, walletNow, atLeast);
        });
}

void ScoreService::onHTTPREQUESTCompleted(const engine::HttpResponse& response, int walletThen,
                                          int atLeast) {
    // Must be cleared before CallupdateScoreAPI below, which would otherwise see a lookup still
    // awaited and hold the update back again.
    lookup_.reset();
    if (const auto stored = readStoredScore(response.body)) {
        // Adds a difference measured from the wallet at the time of asking. With 500 then, 800
        // stored and 300 as atLeast, 300 is added; if 100 was spent meanwhile, 400 becomes 700.
        // The 64 bits keep the subtraction from overflowing.
        common::addToWallet(context_.storage,
                            std::int64_t{std::max(*stored, atLeast)} - walletThen);
        context_.director.post(kWalletRestored);
    } else {
        logging::debug("Player not found with this device token.");
    }
    if (updateHeldBack_) CallupdateScoreAPI();
}

void ScoreService::CallupdateScoreAPI() {
    updateHeldBack_ = lookup_.has_value();
    if (updateHeldBack_) return;
    if (!context_.device.isConnectionTypeFast()) return logging::debug("No internet connection..");

    auto body = deviceBody(context_.storage);
    body.add("player_score", context_.storage.getIntegerForKey(key::kWallet));
    context_.director.http().send(post("/api/update_score_by_devicetoken", body.print()));
}

void ScoreService::callAPI(int page, Ranking ranking, const base::Referable& owner,
                           engine::HttpClient::Handler onReply) {
    context_.director.http().send(
        {.url = fmt::format("{}/get_player_score?{}page={}", context_.settings.scoreServiceAddress,
                            filterOf(ranking), page)},
        owner, std::move(onReply));
}

engine::HttpRequest ScoreService::post(std::string_view path, std::string body) const {
    return {.url = context_.settings.scoreServiceAddress + std::string(path),
            .method = engine::HttpRequest::Method::Post,
            .body = std::move(body)};
}

}  // namespace menu
