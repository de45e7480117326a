/*
 * Builds the table of an online match from its setup and offers the clean-up steps that the
 * collaborators share. These differ in reach: locking takes the controls away, clearing ends the
 * steps and dialogs of the current turn, and stopping also ends the timers, which otherwise
 * outlive a turn.
 */
#include "online/exchange/sitting.h"

namespace online {
namespace {

using namespace std::chrono_literals;

constexpr table::HouseRules kOnlineRules{.noticeTime = 4.0s,
                                         .rentDelay = 0s,
                                         .offersCardCityWithoutMoney = true,
                                         .namesSquares = true,
                                         .cannotRedeemText = "You do not have enough money"};

table::TableSetup tableFor(const MatchSetup& setup) {
    table::TableSetup table{.venue = table::Venue::Online,
                            .rules = kOnlineRules,
                            .country = setup.board,
                            .state = {setup.cities},
                            .localSeat = setup.localSeat};
    // Seats and players are added in the order of the members, so one index means the same person
    // in the table, the rules' state and the roster.
    for (const Member& member : setup.members) {
        table.seats.push_back({member.name, member.colour, member.picture, member.flag,
                               member.coins, member.gamesPlayed, member.gamesWon});
        rulebook::addPlayer(table.state, member.colour);
    }
    return table;
}

}  // namespace

// Members are built in the order of their declaration. Play has to come before table and view,
// which refer into it, and before the roster, which keeps a reference to the table's state.
Sitting::Sitting(common::Context& app, engine::Node& scene, MatchHost& matchHost,
                 const MatchSetup& setup, table::TableHost& tableHost)
    : context(app),
      host(matchHost),
      play(context, scene, tableFor(setup), tableHost),
      roster(setup, table.state()),
      timers(scene.add<engine::Node>()) {}

int Sitting::realPlayerCount() const {
    return context.storage.getIntegerForKey(common::key::kRealPlayerCount);
}

void Sitting::setRealPlayerCount(int count) {
    context.storage.setIntegerForKey(common::key::kRealPlayerCount, count);
}

void Sitting::announce(int seat, std::string_view phrase, int square) {
    table.announce(table.nameOf(seat) + std::string(phrase) + table.city(square).name);
}

void Sitting::dismissAfter(engine::Seconds delay, table::Tag notice) {
    // The delay runs on the notice itself and not as a step of the table, so cancelling the turn's
    // steps does not cancel it.
    if (engine::Node* shown = view.stage.find(notice)) {
        shown->run(engine::sequence(engine::wait(delay), engine::removeSelf()));
    }
}

void Sitting::lockControls() {
    view.dice.setDiceTouchEnableFalse();
    view.bottomBar.bottomLayoutvisiblity();
}

void Sitting::clearTurn() {
    table.cancelSteps();
    view.bottomBar.bottomLayoutvisiblity();
    // This asks about the seat whose turn is ending, so a turn pass has to clear before it sets
    // the new seat. On somebody else's turn just the two dialogs go, which leaves notices their
    // time.
    if (isLocalTurn()) {
        view.stage.removeTurnLayouts();
    } else {
        view.stage.removeLayout(table::Tag::OfferDialog);
        view.stage.removeLayout(table::Tag::BuyDialog);
    }
    context.storage.setBoolForKey(common::key::kTradeOfferOpen, false);
}

void Sitting::removeAllLayouts() {
    view.stage.removeAllLayouts();
    context.storage.setBoolForKey(common::key::kTradeOfferOpen, false);
}

void Sitting::stop() {
    // Raised first and never lowered: TurnClock::run() checks it, so the countdown cannot start
    // again once the timers are gone.
    stopped_ = true;
    timers.cleanup();
    table.cancelSteps();
    removeAllLayouts();
    lockControls();
}

}  // namespace online
