#include "rulebook/holdings.h"

#include <algorithm>

#include "rulebook/portfolio.h"

namespace rulebook {
namespace {

Refusal checkRequest(const GameState& game, int seat, int square) {
    if (!game.isPlaying(seat)) return Refusal::NotPlaying;
    return isProperty(square) ? Refusal::None : Refusal::NotAProperty;
}

Refusal checkOwner(const GameState& game, int seat, int square) {
    if (const Refusal refusal = checkRequest(game, seat, square); refusal != Refusal::None) {
        return refusal;
    }
    const struct_city& city = game.cities[square];
    return city.isHeld() && city.owner == seat ? Refusal::None : Refusal::NotOwner;
}

Refusal checkPrice(const GameState& game, int seat, int price, Funds funds) {
    if (price < 0 || price > kMoneyLimit) return Refusal::BadAmount;
    const bool covered = funds == Funds::Trusted || game.players[seat].money >= price;
    return covered ? Refusal::None : Refusal::NotEnoughMoney;
}

void addGroupIfComplete(GameState& game, int seat, int colour) {
    if (!holdsWholeGroup(game, seat, colour)) return;
    std::vector<int>& ready = game.players[seat].readyToBuild;
    for (const int square : getCityIndexArrayByColor(game.cities, colour)) {
        if (std::find(ready.begin(), ready.end(), square) == ready.end()) ready.push_back(square);
    }
}

void checkIfOwnerHasSameColorCity(GameState& game, int seat, int square) {
    addGroupIfComplete(game, seat, game.cities[square].cityColor);
}

void popBackFromCityReadyToBuild(GameState& game, int colour, int seat) {
    std::erase_if(game.players[seat].readyToBuild,
                  [&](int square) { return game.cities[square].cityColor == colour; });
}

void acquire(GameState& game, int seat, int square) {
    game.cities[square].owner = seat;
    game.players[seat].ownedCities.push_back(square);
    checkIfOwnerHasSameColorCity(game, seat, square);
}

Receipt payBank(GameState& game, int seat, int amount) {
    credit(game, seat, -amount);
    return {.amount = amount};
}

Receipt drawFromBank(GameState& game, int seat, int amount) {
    credit(game, seat, amount);
    return {.amount = amount};
}

}  // namespace

Receipt buy(GameState& game, int seat, int square, Funds funds) {
    if (!isProperty(square)) return {Refusal::NotAProperty};
    return buyFor(game, seat, square, game.cities[square].price, funds);
}

Receipt buyFor(GameState& game, int seat, int square, int price, Funds funds) {
    if (const Receipt refused{checkRequest(game, seat, square)}; !refused) return refused;
    if (!game.cities[square].isFree()) return {Refusal::NotForSale};
    if (const Receipt refused{checkPrice(game, seat, price, funds)}; !refused) return refused;

    game.cities[square].availability_status = CityAvailability::Owned;
    acquire(game, seat, square);
    return payBank(game, seat, price);
}

Receipt build(GameState& game, int seat, int square, int count, Funds funds) {
    if (const Receipt refused{checkOwner(game, seat, square)}; !refused) return refused;
    struct_city& city = game.cities[square];
    if (city.isMortgaged()) return {Refusal::Mortgaged};
    if (!holdsWholeGroup(game, seat, city.cityColor)) return {Refusal::GroupIncomplete};
    const int room = kHotel - city.property_count;
    if (count == kHotel ? room == 0 : count < 1 || count > room) return {Refusal::BadCount};
    const int price = buildPrice(city, count);
    if (funds == Funds::Checked && price >= game.players[seat].money) {
        return {Refusal::NotEnoughMoney};
    }

    city.setBuildings(std::min(kHotel, city.property_count + count));
    return payBank(game, seat, price);
}

Receipt sell(GameState& game, int seat, int square, int count) {
    if (const Receipt refused{checkOwner(game, seat, square)}; !refused) return refused;
    struct_city& city = game.cities[square];
    if (count < 1 || count > city.property_count) return {Refusal::BadCount};

    city.setBuildings(city.property_count - count);
    return drawFromBank(game, seat, sellRefund(city, count));
}

Receipt mortgage(GameState& game, int seat, int square) {
    if (const Receipt refused{checkOwner(game, seat, square)}; !refused) return refused;
    struct_city& city = game.cities[square];
    if (city.isMortgaged()) return {Refusal::Mortgaged};
    if (city.property_count > 0) return {Refusal::HasBuildings};

    city.availability_status = CityAvailability::Mortgaged;
    return drawFromBank(game, seat, city.mortgage_value);
}

Receipt redeem(GameState& game, int seat, int square, Funds funds) {
    if (const Receipt refused{checkOwner(game, seat, square)}; !refused) return refused;
    struct_city& city = game.cities[square];
    if (!city.isMortgaged()) return {Refusal::NotMortgaged};
    const int price = redeemPrice(city);
    if (const Receipt refused{checkPrice(game, seat, price, funds)}; !refused) return refused;

    city.availability_status = CityAvailability::Owned;
    return payBank(game, seat, price);
}

Receipt trade(GameState& game, int buyer, int square, int amount, Funds funds) {
    if (const Receipt refused{checkRequest(game, buyer, square)}; !refused) return refused;
    const struct_city& city = game.cities[square];
    const int seller = city.owner;
    if (!city.isHeld() || seller == buyer || !game.isSeat(seller)) return {Refusal::NotForSale};
    if (const Receipt refused{checkPrice(game, buyer, amount, funds)}; !refused) return refused;

    std::erase(game.players[seller].ownedCities, square);
    popBackFromCityReadyToBuild(game, city.cityColor, seller);
    acquire(game, buyer, square);
    credit(game, buyer, -amount);
    credit(game, seller, amount);
    return {.amount = amount};
}

void retire(GameState& game, int seat) {
    if (!game.isSeat(seat)) return;
    struct_player& player = game.players[seat];
    player.status = SeatStatus::Out;
    player.prisonRollPending = false;
    for (const int square : player.ownedCities) {
        game.cities[square].availability_status = CityAvailability::NotAvailable;
    }
    player.ownedCities.clear();
    player.readyToBuild.clear();
}

void rebuildLists(GameState& game) {
    for (int seat = 0; seat < game.seatCount(); ++seat) {
        game.players[seat].ownedCities = citiesHeldBy(game, seat);
        game.players[seat].readyToBuild.clear();
        for (int colour = 0; colour < kColourGroupCount; ++colour) {
            addGroupIfComplete(game, seat, colour);
        }
    }
}

}  // namespace rulebook
