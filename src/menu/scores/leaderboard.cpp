/*
 * Runs the leaderboard dialog from opening to paging. Opening and the tabs lead to showRanking,
 * which stores the chosen ranking, empties the list and asks for the first page; a reply adds its
 * players to those already loaded, and the list is drawn afresh from the whole. The ranking in
 * storage tells requestNextPage what to ask for, so it must be stored first. The awaited reply
 * hangs on request_, and resetting or replacing that drops it.
 */
#include "menu/scores/leaderboard.h"

#include <array>

#include "base/breadcrumb.h"
#include "menu/scores/ranking_row.h"

namespace menu {

namespace {

/// A ranking no longer than this has no second page.
constexpr int kPageSize = 30;
constexpr int kHttpOk = 200;

// Ties a ranking to the look of its tab and the method that a tap calls. The ranking's value is
// also the tag by which showRanking finds the button.
struct Tab {
    Ranking ranking;
    const char* picture;
    const char* title;
    void (Leaderboard::*clicked)();
};

constexpr std::array<Tab, 3> kTabs{{
    {Ranking::Today, "btnRed.png", "Today", &Leaderboard::todayBtnClick},
    {Ranking::Week, "btnBlue.png", "Week", &Leaderboard::weekBtnClick},
    {Ranking::AllTime, "btnGray.png", "All Time", &Leaderboard::alltimeBtnClick},
}};

}  // namespace

void Leaderboard::leaderBoardBtnClick() {
    base::breadcrumb("InitialScene/leaderBoardBtnClick");
    if (!requireConnection()) return;
    renderLeaderlayout();
    showRanking(Ranking::AllTime);
    // showRanking has hidden the list, so this shows it again, still without rows, while the first
    // page is on its way.
    renderListViewforLeaderBoard();
}

void Leaderboard::todayBtnClick() {
    showRanking(Ranking::Today);
}

void Leaderboard::weekBtnClick() {
    showRanking(Ranking::Week);
}

void Leaderboard::alltimeBtnClick() {
    showRanking(Ranking::AllTime);
}

void Leaderboard::close() {
    // Without this a late reply would still be handled for a dialog that has been closed.
    request_.reset();
    if (dialog_) dialog_->removeFromParent();
}

bool Leaderboard::requireConnection() const {
    if (stage_.InternetConnectionAvailable()) return true;
    stage_.renderAlertView("Oooopps...!", "No Internet Connection");
    return false;
}

void Leaderboard::renderLeaderlayout() {
    const Dialog dialog = stage_.open({.frame = "ledar_board.png",
                                       .height = 740,
                                       .title = "LEADER BOARD",
                                       .tag = Tag::LeaderboardPanel,
                                       .overlayTag = Tag::LeaderboardOverlay,
                                       .z = layer::kLeaderboard});
    dialog_ = dialog.layer();
    addPicture(dialog.body(), "LeaderBoardLogo.png", dialog.at(-162, 36), {54, 54});
    stage_.addCloseButton(dialog, Tag::LeaderboardClose, [this] { close(); });

    auto& bar = dialog.body().add<engine::Layout>(Size{kRankingRow.width, 48});
    bar.setTag(Tag::LeaderboardTabs);
    bar.setAnchor(engine::anchor::kCenter);
    bar.setPosition(dialog.at(0, 112));
    tabRing_ = bar.add<engine::Layout>(Size{126, 54}, palette::kGold);
    tabRing_->setCornerRadius(18);
    tabRing_->setAnchor(engine::anchor::kCenter);
    // The centres lie at one, three and five sixths of the bar: 62, 186 and 310 for a width of
    // 372. Buttons of 118 leave 6 between them, and the ring of 126 by 54 reaches 4 beyond the
    // current one on each side.
    Vec2 next = bar.size().at(1.f / 6, 0.5f);
    for (const auto& tab : kTabs) {
        Utilities::addButton(
            bar, {tab.picture, tab.title, textStyle(18, engine::kWhite), {118, 46}}, next,
            tab.ranking, [this, clicked = tab.clicked] { (this->*clicked)(); });
        next.x += bar.size().width / 3;
    }

    list_ = addList(dialog, 150, 5);
    list_->setTag(Tag::LeaderboardList);
}

void Leaderboard::showRanking(Ranking ranking) {
    for (const auto& tab : kTabs) {
        auto& button = *dialog_->descendant(tab.ranking);
        const bool current = tab.ranking == ranking;
        button.setTouchEnabled(!current);
        button.setScale(current ? 1 : 0.88f);
        if (current) tabRing_->setPosition(button.position());
    }
    stage_.storage.setIntegerForKey(key::kSendApiTag, static_cast<int>(ranking));

    // The old request goes before the list is emptied, so a page of the former ranking can't land
    // among the players of the new one.
    request_.reset();
    leaderboardPage_ = 0;
    players_.clear();
    list_->setVisible(false);
    list_->removeAllRows();
    if (requireConnection()) requestNextPage();
}

void Leaderboard::requestNextPage() {
    stage_.LoadActivityIndicator();
    const auto ranking = static_cast<Ranking>(stage_.storage.getIntegerForKey(key::kSendApiTag));
    // The page count rises when a page arrives, not when it is asked for. Two quick taps after
    // page 2 both ask for page 3, and the second emplace drops the first reply, so the page is not
    // added twice.
    scores_.callAPI(leaderboardPage_ + 1, ranking, request_.emplace(),
                    [this](const auto& response) { onHttpRequestCompleted(response); });
}

void Leaderboard::onHttpRequestCompleted(const engine::HttpResponse& response) {
    stage_.removeActivityIndicator();
    if (response.status != kHttpOk) {
        close();
        return stage_.renderAlertView("Ooops!", "failed response");
    }

    const RankingPage page = readRankingPage(response.body);
    switch (page.kind) {
        case RankingPage::Kind::NotJson: return;
        case RankingPage::Kind::NoPlayerList:
            return stage_.renderAlertView(kErrorTitle, "No item found");
        case RankingPage::Kind::EmptyRanking:
            list_->setVisible(false);
            return stage_.renderAlertView(kErrorTitle, "No data found");
        case RankingPage::Kind::Players:
            ++leaderboardPage_;
            totalPlayers_ = page.totalPlayers;
            players_.insert(players_.end(), page.players.begin(), page.players.end());
            return renderListViewforLeaderBoard();
    }
}

void Leaderboard::renderListViewforLeaderBoard() {
    const Countries countries(
        stage_.context.languages.getLanguagecode(common::kEnglish, "country_flag_array"));
    // The list is rebuilt from rank 1 on each page, so the place is kept here and restored once
    // the longer list stands.
    const float scrolled = list_->scrollOffset();

    list_->removeAllRows();
    int rank = 0;
    for (const auto& player : players_) {
        fillRankingRow(stage_.context, list_->addRow(kRankingRow), ++rank, player, countries);
    }
    // A total of 30 gets no button, 31 does. totalPlayers_ keeps its value from the former ranking
    // until a page arrives, hence the test for players.
    if (totalPlayers_ > kPageSize && !players_.empty()) addLoadMoreButton();
    list_->scrollTo(scrolled);
    list_->setVisible(true);
}

void Leaderboard::addLoadMoreButton() {
    auto& button = Utilities::addButton(
        list_->addRow(kRankingRow),
        {"button-red1.png", "Load more..", textStyle(19, engine::kWhite), {190, 48}},
        kRankingRow.center(), Tag::None, {});
    button.setTouchHandler([this](engine::TouchPhase phase) { LoadMoreBtnClicked(phase); });
}

void Leaderboard::LoadMoreBtnClicked(engine::TouchPhase phase) {
    if (phase == engine::TouchPhase::Began) requestNextPage();
}

}  // namespace menu
