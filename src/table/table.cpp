/*
 * Paces a game through delayed steps, and handles its dice rolls, top-bar titles and final
 * clean-up. Each step is shared by an engine action, which takes it when its time is up, and by
 * pending_, from which settle can take it early. The done flag keeps it from running twice. A
 * step's kind decides whether settle may take it: only those within a turn qualify.
 */
#include "table/table.h"

#include <algorithm>
#include <utility>

#include "base/log.h"
#include "common/context.h"

namespace table {
namespace {

const char* titleOf(rulebook::SquareKind kind) {
    using Kind = rulebook::SquareKind;
    switch (kind) {
        case Kind::IncomeTax: return "Income Tax";
        case Kind::WealthTax: return "Wealth tax";
        case Kind::Chance: return "Chance";
        case Kind::CommunityChest: return "Community Chest";
        case Kind::Prison: return "Inside Prison";
        case Kind::Club: return "Inside Club";
        case Kind::RestHouse: return "Inside Rest House";
        default: return nullptr;
    }
}

rulebook::Roll nextRoll(common::Context& context) {
    // Queued faces are used up first, one pair per roll; the random source is asked here only when
    // none are left.
    if (context.loadedDice.empty()) return rulebook::rollDice(context.random);
    const auto faces = context.loadedDice.front();
    context.loadedDice.pop_front();
    return {faces[0], faces[1]};
}

/// Far more steps than any turn takes, even with a long auction among computer seats.
constexpr int kMostSettledSteps = 100000;

}  // namespace

// Both the action and settle add to waited, so time that settle skips also shortens the action's
// wait.
struct Table::Step {
    Callback call;
    engine::Seconds delay;
    StepKind kind;
    engine::Seconds waited{};
    bool done = false;

    engine::Seconds left() const { return std::max(engine::Seconds{}, delay - waited); }
    void take() {
        // The flag is set before the call, so a step that leads back into settle or cancelSteps
        // cannot be taken again.
        if (!std::exchange(done, true)) call();
    }
};

namespace {

/// Waits like `engine::wait` and then takes the step, unless `settle` has taken it already.
class Waiting final : public engine::Action::Behaviour {
public:
    explicit Waiting(std::shared_ptr<Table::Step> step) : step_(std::move(step)) {}

    std::optional<engine::Seconds> step(const engine::Action::Target& /*target*/,
                                        engine::Seconds elapsed) override {
        step_->waited += elapsed;
        if (!engine::hasReached(step_->waited, step_->delay)) return std::nullopt;
        step_->take();
        // Hands back the time left over: a step due after 1.0s that is reached at 1.1s returns
        // 0.1s.
        return std::max(engine::Seconds{}, step_->waited - step_->delay);
    }

private:
    std::shared_ptr<Table::Step> step_;
};

}  // namespace

rulebook::ParsedBoard loadBoard(common::Context& context, int country) {
    return rulebook::setCitiesArray(context.text("country_board_selection"), country);
}

// The view is given state_ because setup.state has been moved from by then; state_ must therefore
// stay declared before view_.
Table::Table(common::Context& context, engine::Node& scene, TableSetup setup)
    : state_(std::move(setup.state)),
      rules_(setup.rules),
      localSeat_(setup.localSeat),
      view_(context, scene, setup.venue, setup.country, std::move(setup.seats), state_),
      steps_(scene.add<engine::Node>()) {}

void Table::announceSquare(int square) {
    const char* title = titleOf(rulebook::kindOf(square));
    if (title && rules_.namesSquares) announce(title);
}

void Table::announceDebtPaid(int seat) {
    // The title is replaced only while it still shows a debt's cause; announce clears the flag, so
    // later texts are left alone.
    if (debtExplained_) view_.topBar.announceTurn(seat);
    debtExplained_ = false;
}

rulebook::Roll Table::rollFor(int seat) {
    hasRolled_ = true;
    const rulebook::Roll roll = nextRoll(context());
    // Queued faces pass through steer as well, so the roll returned may differ from them.
    return rulebook::steer(state_.cities, player(seat).square(), roll, context().random);
}

void Table::after(engine::Seconds delay, Callback step) {
    schedule(delay, std::move(step), StepKind::WithinTurn);
}

void Table::beforeTurn(engine::Seconds delay, Callback step) {
    schedule(delay, std::move(step), StepKind::BeginsTurn);
}

void Table::endTurnAfter(engine::Seconds delay, Callback step) {
    schedule(delay, std::move(step), StepKind::EndsTurn);
}

void Table::schedule(engine::Seconds delay, Callback call, StepKind kind) {
    // Steps already taken are dropped here, which keeps the list from growing throughout the game.
    std::erase_if(pending_, [](const auto& step) { return step->done; });
    auto step = std::make_shared<Step>(Step{std::move(call), delay, kind});
    pending_.push_back(step);
    steps_.run(engine::Action(std::make_unique<Waiting>(std::move(step))));
}

void Table::cancelSteps() {
    steps_.stopAllActions();
    // The list is emptied before the steps are marked, and the mark also stops a step that
    // something else still holds.
    for (const auto& step : std::exchange(pending_, {})) step->done = true;
}

void Table::settle() {
    for (int taken = 0; taken < kMostSettledSteps; ++taken) {
        std::shared_ptr<Step> next;
        for (const auto& step : pending_) {
            if (step->done || step->kind != StepKind::WithinTurn) continue;
            // The strict comparison lets the step scheduled first win a tie.
            if (!next || step->left() < next->left()) next = step;
        }
        if (!next) return;
        // Time passes for every step alike, so that those left keep their order and their pace.
        const engine::Seconds passed = next->left();
        // With 1s and 3s left, the first is taken now and the second keeps 2s.
        for (const auto& step : pending_) step->waited += passed;
        // The call may schedule steps or cancel them all; next holds its own share, and the
        // following pass searches the list afresh.
        next->take();
        std::erase_if(pending_, [](const auto& step) { return step->done; });
    }
    logging::error("The steps of the turn did not come to rest");
}

bool Table::isSettled() const {
    return std::ranges::all_of(pending_, [](const auto& step) {
        // A pending EndsTurn step makes this false, although settle returns with one still
        // waiting.
        return step->done || step->kind == StepKind::BeginsTurn;
    });
}

void Table::closeAfter(engine::Seconds delay, Tag dialog, Callback next) {
    after(delay, [this, dialog, next = std::move(next)] {
        // Removed before next runs, so that next can put up a layout with the same tag and keep
        // it.
        stage().removeLayout(dialog);
        if (next) next();
    });
}

void Table::finish() {
    // Set first, because the banker's waiting label updates check it and then show nothing.
    finished_ = true;
    currentTurnIndex_ = kGameOver;
    cancelSteps();
    stage().removeAllLayouts();
    view_.removeExtraTexture();
    view_.dice.setDiceTouchEnableFalse();
    view_.bottomBar.bottomLayoutvisiblity();
    // Nobody's turn is next, and whatever the title said is over.
    announce("");
    // Shows the final balances, including those whose delayed label updates will now be skipped.
    redraw();
}

}  // namespace table
