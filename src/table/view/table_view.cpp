/*
 * Assembles the views of a game scene and forwards each change of the game to the ones concerned.
 * Game state flows one way, from the caller's GameState into the views.
 */
#include "table/view/table_view.h"

namespace table {

// Members are built in the order of their declaration: the views take the stage, and the tokens
// also need the board's map, so those two must stay declared first.
TableView::TableView(common::Context& context, engine::Node& scene, Venue venue, int country,
                     std::vector<SeatLook> looks, const rulebook::GameState& game)
    : stage(context, scene, venue, country, std::move(looks)),
      board(stage, game.cities),
      tokens(stage, board.map()),
      topBar(stage),
      seats(stage),
      dice(stage),
      bottomBar(stage),
      money(stage),
      auction(stage),
      trade(stage) {
    // Comes last because it writes to the board, seats and tokens.
    show(game);
}

void TableView::show(const rulebook::GameState& game) {
    board.show(game.cities);
    for (int seat = 0; seat < game.seatCount(); ++seat) {
        const rulebook::struct_player& player = game.players[seat];
        seats.setMoney(seat, player.money);
        tokens.place(seat, player.square());
        if (!player.isOut()) continue;
        tokens.hide(seat);
        seats.greyOut(seat);
    }
}

void TableView::showTurn(int seat) {
    seats.blinkBackground(seat);
    dice.setDiceColor(seat);
    topBar.announceTurn(seat);
}

void TableView::removeExtraTexture() {
    money.clear();
    seats.hideTimer();
    seats.stopBlinkingBackground();
    dice.stopRolling();
    stage.removeLayout(Tag::DebtArrow);
    stage.removeLayout(Tag::Toast);
}

}  // namespace table
