#pragma once

#include "rulebook/game_state.h"

/// Everything that changes who owns what. Any number may be passed, even one off the wire: a
/// request that the rules do not allow changes nothing and says why.
namespace rulebook {

enum class Refusal {
    None,
    NotPlaying,
    NotAProperty,
    NotForSale,
    NotOwner,
    NotEnoughMoney,
    BadAmount,
    BadCount,
    GroupIncomplete,
    Mortgaged,
    NotMortgaged,
    HasBuildings,
};

/// The money that changed hands, or why none did.
struct Receipt {
    Refusal refusal = Refusal::None;
    int amount = 0;

    explicit operator bool() const { return refusal == Refusal::None; }
};

/// A deal that another device has already made stands, even if the payer seems short here.
enum class Funds { Checked, Trusted };

Receipt buy(GameState& game, int seat, int square, Funds funds = Funds::Checked);
/// Buys a free square for the winning bid of an auction. A bidder who has left the game since
/// pays if it can, without a debt, and the square leaves the game with it.
Receipt buyFor(GameState& game, int seat, int square, int price, Funds funds = Funds::Checked);
/// Adds `count` houses, of which the fourth is the hotel, or for `kHotel` the hotel outright.
/// Unlike other deals it must leave the seat some money.
Receipt build(GameState& game, int seat, int square, int count);
/// Takes `count` buildings down; a hotel less one is three houses.
Receipt sell(GameState& game, int seat, int square, int count);
Receipt mortgage(GameState& game, int seat, int square);
Receipt redeem(GameState& game, int seat, int square);
/// Buys another seat's city, with its buildings or its mortgage.
Receipt trade(GameState& game, int buyer, int square, int amount, Funds funds = Funds::Checked);

/// Deals that were allowed and priced elsewhere: only what would break the board is refused.
Receipt buildFor(GameState& game, int seat, int square, int count, int price);
Receipt sellFor(GameState& game, int seat, int square, int count, int refund);
Receipt redeemFor(GameState& game, int seat, int square, int price);

/// Puts a seat out. Its cities leave the game as they stand, owner and buildings included.
void retire(GameState& game, int seat);

/// Makes every seat's lists anew, after the cities were set from a saved game or by the server.
void rebuildLists(GameState& game);

}  // namespace rulebook
