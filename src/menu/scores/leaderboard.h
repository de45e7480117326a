#pragma once

#include <optional>

#include "menu/scores/score_replies.h"
#include "menu/scores/score_service.h"
#include "menu/ui/stage.h"

namespace menu {

/// The dialog with the three rankings, which it loads a page at a time.
class Leaderboard {
public:
    Leaderboard(Stage stage, ScoreService& scores) : stage_(stage), scores_(scores) {}

    void leaderBoardBtnClick();
    /// The tabs.
    void todayBtnClick();
    void weekBtnClick();
    void alltimeBtnClick();
    void close();

private:
    bool requireConnection() const;
    void renderLeaderlayout();
    void showRanking(Ranking ranking);
    void requestNextPage();
    void onHttpRequestCompleted(const engine::HttpResponse& response);
    void renderListViewforLeaderBoard();
    void addLoadMoreButton();
    void LoadMoreBtnClicked(engine::TouchPhase phase);

    Stage stage_;
    ScoreService& scores_;
    engine::NodeRef<engine::Node> dialog_;
    engine::NodeRef<engine::Layout> tabRing_;
    engine::NodeRef<engine::ListView> list_;
    std::optional<AwaitedReply> request_;

    /// The last page that arrived.
    int leaderboardPage_ = 0;
    int totalPlayers_ = 0;
    std::vector<RankedPlayer> players_;
};

}  // namespace menu
