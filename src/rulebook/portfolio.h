#pragma once

#include <array>
#include <vector>

#include "rulebook/game_state.h"

/// Questions about what a seat holds and what it can do with it.
namespace rulebook {

/// The five deals that a seat can make before it ends its turn.
enum class Deal { Build, Sell, Mortgage, Redeem, Trade };

/// A person with less than this is not shown the cities to build on.
constexpr int kLeastMoneyToBuild = 2000;
/// The counter of a colour group of which a seat holds every city.
constexpr int kCompleteGroup = -1;

/// Mortgaged or not, in board order.
std::vector<int> citiesHeldBy(const GameState& game, int seat);

/// How many cities of each group the seat holds, or `kCompleteGroup`. The greys stay at 0.
std::array<int, kColourGroupCount> colorCounts(const GameState& game, int seat);
bool holdsWholeGroup(const GameState& game, int seat, int colour);

/// The squares on which the seat can make the deal, money aside, in the order they are listed.
std::vector<int> citiesFor(const GameState& game, int seat, Deal deal);
/// Whether the deal's button is lit. Build stays lit even when every city has its hotel.
bool isOpenTo(const GameState& game, int seat, Deal deal);
/// The amount that a list shows beside a city.
int listedValue(const struct_city& city, Deal deal);

/// The counts behind the Done bar's grey buttons and the bankruptcy test.
/// Cities held, mortgaged or not.
int getCountOfPropertyOfCurrentplayer(const GameState& game, int seat);
int getCountOfMortgagedPropertyByPlayer(const GameState& game, int seat);
int getcountOfNonMorgageProperty(const GameState& game, int seat);
/// Cities held without a building, mortgaged ones included.
int getCountOfUndevelopedPropertyByPlayer(const GameState& game, int seat);
/// Other seats' cities, mortgaged or not, that the seat could offer to buy.
int getCountOfTradeOfProperty(const GameState& game, int seat);
/// Whether the seat has a building to sell on a group that it holds whole.
bool ifCityAvailableForSell(const GameState& game, int seat);

bool hasUnmortgagedCity(const GameState& game, int seat);
/// In debt, with nothing left to mortgage or sell.
bool isBankrupt(const GameState& game, int seat);

}  // namespace rulebook
