#include "table/table.h"

#include <utility>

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
    if (context.loadedDice.empty()) return rulebook::rollDice(context.random);
    const auto faces = context.loadedDice.front();
    context.loadedDice.pop_front();
    return {faces[0], faces[1]};
}

}  // namespace

rulebook::ParsedBoard loadBoard(common::Context& context, int country) {
    return rulebook::setCitiesArray(context.text("country_board_selection"), country);
}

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
    if (debtExplained_) view_.topBar.announceTurn(seat);
    debtExplained_ = false;
}

rulebook::Roll Table::rollFor(int seat) {
    hasRolled_ = true;
    const rulebook::Roll roll = nextRoll(context());
    return rulebook::steer(state_.cities, player(seat).square(), roll, context().random);
}

void Table::after(engine::Seconds delay, Callback step) {
    steps_.run(engine::sequence(engine::wait(delay), std::move(step)));
}

void Table::closeAfter(engine::Seconds delay, Tag dialog, Callback next) {
    after(delay, [this, dialog, next = std::move(next)] {
        stage().removeLayout(dialog);
        if (next) next();
    });
}

void Table::finish() {
    finished_ = true;
    currentTurnIndex_ = kGameOver;
    cancelSteps();
    stage().removeAllLayouts();
    view_.removeExtraTexture();
    view_.dice.setDiceTouchEnableFalse();
    view_.bottomBar.bottomLayoutvisiblity();
    // Nobody's turn is next, and whatever the title said is over.
    announce("");
    redraw();
}

}  // namespace table
