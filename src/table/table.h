#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/node.h"
#include "rulebook/board.h"
#include "rulebook/movement.h"
#include "table/view/table_view.h"

namespace table {

/// The turn index once the game is decided.
constexpr int kGameOver = -2;

/// The small ways in which a turn differs from one kind of game to another.
struct HouseRules {
    engine::Seconds noticeTime{};
    /// From the first coin of a rent until the money changes.
    engine::Seconds rentDelay{};
    /// Whether a card that brings a seat without money to a free city shows the city, with only
    /// AUCTION to press, in place of the notice that a roll would give.
    bool offersCardCityWithoutMoney = false;
    /// Whether the top bar names the special square that a seat stops on.
    bool namesSquares = false;
    std::string_view cannotRedeemText;
};

struct TableSetup {
    Venue venue = Venue::Offline;
    HouseRules rules;
    int country = 0;
    std::vector<SeatLook> seats;
    rulebook::GameState state;
    /// This device's seat in an online game.
    int localSeat = rulebook::kNobody;
};

/// A country's board, named in the selected language.
rulebook::ParsedBoard loadBoard(common::Context& context, int country);

/// A game in progress: its state, the views that show it and the delayed steps that pace it.
class Table {
public:
    Table(common::Context& context, engine::Node& scene, TableSetup setup);

    rulebook::GameState& state() { return state_; }
    const rulebook::GameState& state() const { return state_; }
    const rulebook::struct_player& player(int seat) const { return state_.players.at(seat); }
    const rulebook::struct_city& city(int square) const { return state_.cities.at(square); }
    const HouseRules& rules() const { return rules_; }
    int localSeat() const { return localSeat_; }

    int currentTurnIndex() const { return currentTurnIndex_; }
    /// A seat, or `kGameOver`.
    void setTurn(int seat) {
        currentTurnIndex_ = seat;
        hasRolled_ = false;
        debtExplained_ = false;
        awaitsChoice_ = false;
    }
    /// Whether the dice have been rolled in this turn.
    bool hasRolled() const { return hasRolled_; }
    /// Whether the seat in turn has rolled and has still to choose what to do where it stands:
    /// buy, auction, or how to leave the prison. An auction counts as that choice until it ends.
    bool awaitsChoice() const { return awaitsChoice_; }
    /// The choice is offered; a resumed turn that offers it again has rolled as well.
    void offerChoice() { hasRolled_ = awaitsChoice_ = true; }
    /// A resumed turn whose roll has been dealt with.
    void resumeRolled() { hasRolled_ = true; }
    /// The landing has been dealt with, and the seat is on its way to Done.
    void choiceMade() { awaitsChoice_ = false; }

    TableView& view() { return view_; }
    const Stage& stage() const { return view_.stage; }
    common::Context& context() const { return stage().context(); }
    const std::string& nameOf(int seat) const { return stage().seat(seat).name; }
    void announce(const std::string& text) {
        debtExplained_ = false;
        view_.topBar.setTitle(text);
    }
    /// Names in the top bar what put a seat in debt, where no dialog will.
    void explainDebt(const std::string& cause) {
        announce(cause);
        debtExplained_ = true;
    }
    /// Once the seat's debt is paid, the top bar names the turn again in place of its cause.
    void announceDebtPaid(int seat);
    /// Names a special square in the top bar, if the house rules do that.
    void announceSquare(int square);
    /// Shows the state at once, after it was changed other than through the `Banker`.
    void redraw() { view_.show(state_); }

    /// Rolls for a seat and steers the result. Shows nothing.
    rulebook::Roll rollFor(int seat);

    /// Every delayed step of a turn waits here, so that `cancelSteps` ends the turn for good.
    void after(engine::Seconds delay, Callback step);
    /// A step that begins the next turn, which `settle` leaves to whoever plays that turn.
    void beforeTurn(engine::Seconds delay, Callback step);
    /// The step that ends a computer seat's turn once its roll has been dealt with, which `settle`
    /// leaves to the seat's resumed turn.
    void endTurnAfter(engine::Seconds delay, Callback step);
    /// Leaves a dialog up for a while, then removes it and goes on.
    void closeAfter(engine::Seconds delay, Tag dialog, Callback next = {});
    void cancelSteps();

    /// Takes at once, in their order, the steps that are pending, and those that they lead to,
    /// until the game waits on a person or only the end of a turn or the beginning of the next
    /// is left; the steps that are taken after those pass them by. So whatever a roll has set in
    /// motion has happened: the walk, the square's effect, rent, a card's move.
    void settle();
    /// Whether nothing but the beginning of a turn is pending.
    bool isSettled() const;

    /// A delayed step, shared by its action and `settle`, so that only the first of them takes it.
    struct Step;

    /// Brings everything to rest, for the game-over panel.
    void finish();
    bool isFinished() const { return finished_; }

private:
    rulebook::GameState state_;
    HouseRules rules_;
    int localSeat_;
    int currentTurnIndex_ = 0;
    bool hasRolled_ = false;
    /// Whether the top bar shows the cause of a debt.
    bool debtExplained_ = false;
    bool awaitsChoice_ = false;
    bool finished_ = false;
    TableView view_;
    engine::Node& steps_;

    enum class StepKind { WithinTurn, EndsTurn, BeginsTurn };
    void schedule(engine::Seconds delay, Callback call, StepKind kind);
    /// In the order in which they were scheduled.
    std::vector<std::shared_ptr<Step>> pending_;
};

/// A scene at which a game is played.
class TableScene : public engine::Scene {
public:
    /// Null while there is no game.
    virtual const Table* table() const = 0;
};

}  // namespace table
