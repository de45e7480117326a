#pragma once

#include <optional>

#include "offline/broker.h"
#include "offline/computer_player.h"
#include "offline/saved_game.h"
#include "table/view/game_over_panel.h"

namespace offline {

/// Conducts a game on one device: whose turn it is, who goes out, and who wins.
class OfflineGame final : private table::TableHost {
public:
    /// Begins with the turn of the game's seat in turn.
    OfflineGame(common::Context& context, engine::Node& scene, Seating seating,
                const SavedGame& game, table::GameOverHandlers onGameOver);

    table::Table& table() { return play_.table; }
    const table::Table& table() const { return play_.table; }

    /// A turn saved before its roll may roll or deal.
    void setResumedGameLayout();

    /// Lets whatever is under way happen at once, as it would have happened, so that leaving
    /// now dodges nothing: the walk, the square, rent, a card, an auction among computer seats.
    /// A computer seat's turn stops short of its pass, which its resumed turn takes.
    void settle() { play_.table.settle(); }
    /// What leaving now does: it saves the game, or ends it, the first player being in debt, or
    /// leaves a game that is decided.
    enum class Leaving { Saved, InDebt, Decided };
    Leaving leavingNow() const;
    /// The game as it would resume; nothing unless leaving saves it.
    /// Call `settle` first, or what is still under way is lost.
    std::optional<SavedGame> resumable() const;
    const Auctioneer& auctioneer() const { return auctioneer_; }
    /// Pays the pot into the wallet if it is won and not paid yet.
    void payOut();

private:
    void acted(const table::Act& act) override;
    void turnDone(int seat) override { passTurn(seat); }
    void gaveUp(int seat) override;
    bool declareBankrupt(int seat) override;
    void openAuction(int seat, int square) override;
    void offerMade(int seat, int square, int amount) override;

    /// A resumed turn; the auction is one that its seat opened at its landing.
    void start(int seat, TurnPhase phase, const SavedAuction* auction);
    /// The end of an auction that a person opened.
    table::Callback afterAuction(int seat);
    void passTurn(int seat);
    /// Begins the turn that has passed to `next` once a moment has gone by; its computer seats'
    /// offers to it come at once in a duel, unless they wait, as a buyer's must until its rent
    /// has left its account.
    void openTurn(int next, bool offersWait);
    /// Gives the turn to the next seat that is still playing, and returns that seat.
    int checkForPlayerStatus(int seat);
    void beginTurn(int seat);
    void putOut(int seat);
    /// Decides the game now, and shows the result after `delay`.
    void declareWinner(int winner, engine::Seconds delay);
    void renderWinnerLayout(int winner);

    const rulebook::GameState& state() const { return play_.table.state(); }
    bool isDuel() const { return state().seatCount() == 2; }

    Seating seating_;
    table::Play play_;
    Auctioneer auctioneer_;
    Broker broker_;
    ComputerPlayer computer_;
    table::GameOverHandlers onGameOver_;
    bool potWon_ = false;
    /// Whether the turn has passed to its seat and the computer seats' offers to it are still to
    /// come.
    bool offersDue_ = false;
};

}  // namespace offline
