#include "offline/offline_game.h"

#include <fmt/core.h>

#include <utility>

#include "common/context.h"
#include "common/wallet.h"

namespace offline {

using namespace std::chrono_literals;

namespace {

constexpr engine::Seconds kBetweenTurns = 1.0s;
/// At a table of three or four, the time to read about a trade between computer seats.
constexpr engine::Seconds kTradingTime = 2.0s;

table::TableSetup tableSetup(Seating seating, SavedGame game) {
    table::TableSetup setup{
        .rules = {.noticeTime = 2.5s,
                  .rentDelay = seating.hasVirtualPlayer() ? 1.7s : 0s,
                  .cannotRedeemText = "Don't have enough money, to redeem this city"},
        .country = game.board,
        .state = std::move(game.state)};
    for (int seat = 0; seat < setup.state.seatCount(); ++seat) {
        const int colour = setup.state.players[seat].colour;
        setup.seats.push_back(
            {game.playerNames[seat], colour, fmt::format("select{}.png", colour)});
    }
    return setup;
}

}  // namespace

OfflineGame::OfflineGame(common::Context& context, engine::Node& scene, Seating seating,
                         const SavedGame& game, table::GameOverHandlers onGameOver)
    : seating_(seating),
      play_(context, scene, tableSetup(seating, game), *this),
      auctioneer_(play_.table, play_.banker, seating),
      broker_(play_, seating),
      computer_(play_.table, play_.banker, auctioneer_, broker_, *this),
      onGameOver_(std::move(onGameOver)) {
    // Only a computer seat's turn is saved at its end; any other seat's would have been passed.
    const bool passed = game.phase == TurnPhase::Settled && !seating_.isComputer(game.turn);
    const bool playing = state().isPlaying(game.turn) && !passed;
    if (playing && !game.begun && game.phase == TurnPhase::BeforeRoll) {
        table().setTurn(game.turn);
        table().view().dice.setDiceTouchEnableFalse();
        openTurn(game.turn, true);
        return;
    }
    if (!playing) {
        start(checkForPlayerStatus(game.turn), TurnPhase::BeforeRoll, nullptr);
    } else {
        start(game.turn, game.phase, game.auction ? &*game.auction : nullptr);
    }
}

void OfflineGame::setResumedGameLayout() {
    // A turn that has yet to begin gives its seat the dice once it does. One that has rolled, or
    // is in debt, shows its choice or its Done bar already.
    if (offersDue_) return;
    const int seat = table().currentTurnIndex();
    const bool dealt = table().hasRolled() || table().player(seat).inDebt();
    if (!seating_.isComputer(seat) && !dealt) play_.dealing.offerDeals(seat);
}

OfflineGame::Leaving OfflineGame::leavingNow() const {
    if (table().currentTurnIndex() == table::kGameOver) return Leaving::Decided;
    // Once the first of several people is out, the game belongs to the others.
    const rulebook::struct_player& first = table().player(kOwnSeat);
    const bool lost = first.inDebt() && (seating_.hasVirtualPlayer() || !first.isOut());
    return lost ? Leaving::InDebt : Leaving::Saved;
}

std::optional<SavedGame> OfflineGame::resumable() const {
    if (leavingNow() != Leaving::Saved) return std::nullopt;

    // Once its dice have rolled, nobody rolls twice: a turn resumes at the choice that its landing
    // waits on, or the auction that it opened there, a computer seat's at the pass of its turn, or
    // else at its Done bar. A seat in debt has no Done: it resumes its own turn, without dice.
    // A turn that has been passed on begins on resume as it would have begun: with the computer
    // seats' offers to its seat.
    const int turn = table().currentTurnIndex();
    const bool rolled = table().hasRolled() && !table().player(turn).inDebt();
    TurnPhase phase = TurnPhase::BeforeRoll;
    std::optional<SavedAuction> auction;
    if (rolled && table().awaitsChoice()) {
        phase = TurnPhase::Landed;
        auction = auctioneer_.standing();
    } else if (rolled) {
        phase = seating_.isComputer(turn) ? TurnPhase::Settled : TurnPhase::AtDoneBar;
    }
    SavedGame game{.state = state(),
                   .turn = turn,
                   .board = table().stage().country(),
                   .phase = phase,
                   .begun = !offersDue_ || phase != TurnPhase::BeforeRoll,
                   .auction = std::move(auction)};
    for (int seat = 0; seat < state().seatCount(); ++seat) {
        game.playerNames.push_back(table().nameOf(seat));
    }
    return game;
}

void OfflineGame::payOut() {
    if (!std::exchange(potWon_, false)) return;
    common::awardPot(table().context().storage, state().seatCount());
}

void OfflineGame::acted(const table::Act& act) {
    if (act.kind != table::Act::Kind::PrisonRollFailed) return;
    table().after(0.5s, [this, seat = act.seat] { passTurn(seat); });
}

void OfflineGame::gaveUp(int seat) {
    if (!isDuel() && !seating_.hasVirtualPlayer()) {
        putOut(seat);
        if (rulebook::playingSeats(state()).size() > 1) return passTurn(seat);
    }
    declareWinner(rulebook::secondMaxScore(state(), seat), 0s);
}

bool OfflineGame::declareBankrupt(int seat) {
    if (isDuel()) {
        declareWinner(rulebook::secondMaxScore(state(), seat), 4.0s);
        return true;
    }
    putOut(seat);
    if (rulebook::playingSeats(state()).size() == 1) {
        declareWinner(rulebook::secondMaxScore(state(), seat), 2.0s);
    } else if (!seating_.isComputer(seat)) {
        play_.dealing.renderDoneLayout(seat);
    }
    table::redeemMsgForVirtualPlayer(table().stage(), table().nameOf(seat) + " has give up");
    table().closeAfter(0.7s, table::Tag::RedeemNotice);
    return true;
}

void OfflineGame::openAuction(int seat, int square) {
    auctioneer_.renderAuctionLayout(seat, square, Auctioneer::Opening::FirstInOrder,
                                    afterAuction(seat));
}

table::Callback OfflineGame::afterAuction(int seat) {
    return [=, this] { play_.dealing.renderDoneLayout(seat); };
}

void OfflineGame::offerMade(int seat, int square, int amount) {
    broker_.offerButtonClicked(seat, square, amount);
}

void OfflineGame::start(int seat, TurnPhase phase, const SavedAuction* auction) {
    table().setTurn(seat);
    table().view().showTurn(seat);
    const bool landed = phase == TurnPhase::Landed;
    // An auction goes on at once, as it would have without the save.
    if (landed) table().offerChoice();
    if (seating_.isComputer(seat)) {
        table().view().dice.setDiceTouchEnableFalse();
        if (phase == TurnPhase::Settled || phase == TurnPhase::AtDoneBar) {
            table().resumeRolled();
            return computer_.resumeSettled(seat, kBetweenTurns);
        }
        if (auction) return computer_.resumeAuction(seat, *auction);
        table().beforeTurn(kBetweenTurns, [=, this] {
            landed ? computer_.resumeLanding(seat) : computer_.playVirtualPlayer(seat);
        });
    } else if (table().player(seat).inDebt()) {
        play_.dealing.renderDoneLayout(seat);
    } else if (auction) {
        auctioneer_.resume(seat, *auction, afterAuction(seat));
    } else if (landed) {
        play_.turn.offerLanding(seat);
    } else if (phase == TurnPhase::AtDoneBar) {
        table().resumeRolled();
        play_.dealing.renderDoneLayout(seat);
    } else {
        play_.turn.offerDice();
    }
}

void OfflineGame::passTurn(int seat) {
    table().stage().breadcrumb("passTurn");
    openTurn(checkForPlayerStatus(seat), computer_.isPayingRent());
}

void OfflineGame::openTurn(int next, bool offersWait) {
    offersDue_ = true;
    table().beforeTurn(kBetweenTurns, [=, this] { beginTurn(next); });

    const auto offers = [=, this] {
        offersDue_ = false;
        broker_.checkForVirtualPlayerTradecity(next);
    };
    isDuel() && !offersWait ? offers() : table().beforeTurn(kBetweenTurns, offers);

    if (seating_.isComputer(next)) {
        table().beforeTurn(isDuel() ? kBetweenTurns : kBetweenTurns + kTradingTime,
                           [=, this] { computer_.playVirtualPlayer(next); });
    }
}

int OfflineGame::checkForPlayerStatus(int seat) {
    table().setTurn(rulebook::nextPlayingSeat(state(), seat));
    return table().currentTurnIndex();
}

void OfflineGame::beginTurn(int seat) {
    table().view().showTurn(seat);
    if (seating_.isComputer(seat)) return;
    play_.turn.offerDice();
    if (seating_.hasVirtualPlayer()) table().context().vibrate(0.5s);
}

void OfflineGame::putOut(int seat) {
    play_.banker.retire(seat);
    table().view().seats.greyOut(seat);
}

void OfflineGame::declareWinner(int winner, engine::Seconds delay) {
    potWon_ = seating_.hasVirtualPlayer() && winner == kOwnSeat;
    table().cancelSteps();
    table().setTurn(table::kGameOver);
    table().view().bottomBar.bottomLayoutvisiblity();
    const auto show = [=, this] { renderWinnerLayout(winner); };
    delay > 0s ? table().after(delay, show) : show();
}

void OfflineGame::renderWinnerLayout(int winner) {
    table().stage().breadcrumb("renderWinnerLayout");
    table().finish();
    payOut();

    const int loser = isDuel() ? 1 - winner : rulebook::poorestSeat(state());
    if (loser == play_.turn.lastRollerIndex()) {
        table::renderBankruptPanel(table().stage(), onGameOver_);
    } else {
        const auto winners = seating_.hasVirtualPlayer() ? table::Winners::DeviceUser
                                                         : table::Winners::SharingPeople;
        table::renderWinnerPanel(table().stage(), winner, winners,
                                 table().nameOf(loser) + " declared bankrupt.", onGameOver_);
    }
}

}  // namespace offline
