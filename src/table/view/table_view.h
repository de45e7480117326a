#pragma once

#include "rulebook/game_state.h"
#include "table/view/auction_dialog.h"
#include "table/view/board_view.h"
#include "table/view/dice_view.h"
#include "table/view/money_effects.h"
#include "table/view/seat_panels.h"
#include "table/view/tokens.h"
#include "table/view/top_bar.h"
#include "table/view/trade_dialogs.h"
#include "table/view/turn_bars.h"

namespace table {

/// Everything that a game scene shows. The views hold no rules and time no turn: they draw the
/// values they are given, play their own sounds and report taps through callbacks.
/// The nodes belong to the scene, which must not run on after this object is gone.
class TableView {
public:
    /// Builds the board, top bar, seat panels, tokens, dice and bottom bar and shows `game`.
    TableView(common::Context& context, engine::Node& scene, Venue venue, int country,
              std::vector<SeatLook> looks, const rulebook::GameState& game);
    TableView(const TableView&) = delete;
    TableView& operator=(const TableView&) = delete;

    /// Brings squares, tokens and money labels into line with the game at once.
    void show(const rulebook::GameState& game);

    /// Blinks the seat's panel, gives the dice its colour and names it in the top bar.
    void showTurn(int seat);

    /// The online turn change: coins, amounts, arrow, toast, timer, blinking and a rolling die go.
    void removeExtraTexture();

    Stage stage;
    BoardView board;
    Tokens tokens;
    TopBar topBar;
    SeatPanels seats;
    DiceView dice;
    BottomBar bottomBar;
    MoneyEffects money;
    AuctionDialog auction;
    TradeDialog trade;
};

}  // namespace table
