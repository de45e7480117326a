/*
 * Carries out purchases, building, mortgages and trades, and keeps three records in step: the
 * city's own fields, the seats' lists and their money. Each deal runs its checks first and touches
 * the game only when they have all passed, so a refusal leaves no half-done change. The variants
 * that take a price from outside repeat the ownership and count checks, because they can be called
 * directly as well as from the priced ones. Money moves last, through credit, which has no check
 * of its own.
 */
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

Refusal checkSite(const GameState& game, int seat, int square, int count) {
    // A Receipt made from a Refusal alone tests true only for None, so wrapping a check in one
    // lets it be tested and passed on in a single statement.
    if (const Receipt owner{checkOwner(game, seat, square)}; !owner) return owner.refusal;
    const struct_city& city = game.cities[square];
    if (city.isMortgaged()) return Refusal::Mortgaged;
    const int room = kHotel - city.property_count;
    // kHotel as a count means the hotel outright and fits wherever less than a hotel stands. With
    // two houses the room is 2, so counts 1, 2 and 4 pass and 3 is refused.
    const bool fits = count == kHotel ? room > 0 : count >= 1 && count <= room;
    return fits ? Refusal::None : Refusal::BadCount;
}

Refusal checkBuildings(const GameState& game, int seat, int square, int count) {
    if (const Receipt owner{checkOwner(game, seat, square)}; !owner) return owner.refusal;
    const bool stand = count >= 1 && count <= game.cities[square].property_count;
    return stand ? Refusal::None : Refusal::BadCount;
}

Refusal checkMortgage(const GameState& game, int seat, int square) {
    if (const Receipt owner{checkOwner(game, seat, square)}; !owner) return owner.refusal;
    return game.cities[square].isMortgaged() ? Refusal::None : Refusal::NotMortgaged;
}

// A negative price would turn a payment into a gift once credit negates it, so it is refused along
// with sums beyond the balance limit.
bool isAmount(int amount) {
    return amount >= 0 && amount <= kMoneyLimit;
}

Refusal checkPrice(const GameState& game, int seat, int price, Funds funds) {
    if (!isAmount(price)) return Refusal::BadAmount;
    // Trusted waives the balance test but not the range test above, so such a payer can go into
    // debt. The seat is used as an index unchecked, so callers must vet it first.
    const bool covered = funds == Funds::Trusted || game.players[seat].money >= price;
    return covered ? Refusal::None : Refusal::NotEnoughMoney;
}

void addGroupIfComplete(GameState& game, int seat, int colour) {
    if (!holdsWholeGroup(game, seat, colour)) return;
    std::vector<int>& ready = game.players[seat].readyToBuild;
    for (const int square : getCityIndexArrayByColor(game.cities, colour)) {
        // Squares already listed are skipped, so a repeated call for a complete group adds no
        // duplicates.
        if (std::find(ready.begin(), ready.end(), square) == ready.end()) ready.push_back(square);
    }
}

void checkIfOwnerHasSameColorCity(GameState& game, int seat, int square) {
    addGroupIfComplete(game, seat, game.cities[square].cityColor);
}

void popBackFromCityReadyToBuild(GameState& game, int colour, int seat) {
    // Losing one square breaks the group, so the whole colour goes. If the group was never
    // complete, nothing matches and nothing changes.
    std::erase_if(game.players[seat].readyToBuild,
                  [&](int square) { return game.cities[square].cityColor == colour; });
}

// Leaves availability_status alone: buyFor sets it beforehand, while trade keeps it so that a
// mortgage moves with the city. The group test comes last, when the new owner is already recorded.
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

/// A bid outlives its bidder. Nobody is left to raise money for a seat that has gone, so it buys
/// only with money that it has, and the city leaves the game with it as its other cities did.
Receipt buyForDeparted(GameState& game, int seat, int square, int price) {
    if (!isProperty(square)) return {Refusal::NotAProperty};
    if (!game.cities[square].isFree()) return {Refusal::NotForSale};
    // The caller's Funds value does not reach this function, so even a trusted bid has to be
    // covered.
    if (const Receipt refused{checkPrice(game, seat, price, Funds::Checked)}; !refused) {
        return refused;
    }
    // The square is not added to ownedCities, because a seat that is out keeps empty lists after
    // retire.
    game.cities[square].availability_status = CityAvailability::NotAvailable;
    game.cities[square].owner = seat;
    return payBank(game, seat, price);
}

}  // namespace

Receipt buy(GameState& game, int seat, int square, Funds funds) {
    // The square has to be vetted before its price is read by index. A departed seat is refused
    // here, so it can buy only through buyFor.
    if (const Receipt refused{checkRequest(game, seat, square)}; !refused) return refused;
    return buyFor(game, seat, square, game.cities[square].price, funds);
}

Receipt buyFor(GameState& game, int seat, int square, int price, Funds funds) {
    // Has to come before checkRequest, which would refuse a departed seat with NotPlaying.
    if (game.isSeat(seat) && !game.isPlaying(seat))
        return buyForDeparted(game, seat, square, price);
    if (const Receipt refused{checkRequest(game, seat, square)}; !refused) return refused;
    if (!game.cities[square].isFree()) return {Refusal::NotForSale};
    if (const Receipt refused{checkPrice(game, seat, price, funds)}; !refused) return refused;

    game.cities[square].availability_status = CityAvailability::Owned;
    acquire(game, seat, square);
    return payBank(game, seat, price);
}

Receipt build(GameState& game, int seat, int square, int count) {
    if (const Receipt refused{checkSite(game, seat, square, count)}; !refused) return refused;
    const struct_city& city = game.cities[square];
    if (!holdsWholeGroup(game, seat, city.cityColor)) return {Refusal::GroupIncomplete};
    // Where the standing houses cost more than the hotel, this is negative and buildFor refuses it
    // with BadAmount.
    const int price = buildPrice(city, count);
    if (price >= game.players[seat].money) return {Refusal::NotEnoughMoney};
    return buildFor(game, seat, square, count, price);
}

Receipt buildFor(GameState& game, int seat, int square, int count, int price) {
    if (const Receipt refused{checkSite(game, seat, square, count)}; !refused) return refused;
    if (!isAmount(price)) return {Refusal::BadAmount};

    struct_city& city = game.cities[square];
    // A hotel over two houses gives 2 + 4 = 6, cut to 4. Three houses and one more also reach 4,
    // and setBuildings records either as a hotel.
    city.setBuildings(std::min(kHotel, city.property_count + count));
    return payBank(game, seat, price);
}

Receipt sell(GameState& game, int seat, int square, int count) {
    if (const Receipt refused{checkBuildings(game, seat, square, count)}; !refused) return refused;
    // A hotel less one refunds half a house: at 100 a house, count 1 pays 50 and leaves three
    // houses, while count 4 pays half of costOfHotel.
    return sellFor(game, seat, square, count, sellRefund(game.cities[square], count));
}

Receipt sellFor(GameState& game, int seat, int square, int count, int refund) {
    if (const Receipt refused{checkBuildings(game, seat, square, count)}; !refused) return refused;
    if (!isAmount(refund)) return {Refusal::BadAmount};

    struct_city& city = game.cities[square];
    city.setBuildings(city.property_count - count);
    return drawFromBank(game, seat, refund);
}

Receipt mortgage(GameState& game, int seat, int square) {
    if (const Receipt refused{checkOwner(game, seat, square)}; !refused) return refused;
    struct_city& city = game.cities[square];
    if (city.isMortgaged()) return {Refusal::Mortgaged};
    // Together with the Mortgaged refusal in checkSite, this keeps mortgaged cities free of
    // buildings.
    if (city.property_count > 0) return {Refusal::HasBuildings};

    city.availability_status = CityAvailability::Mortgaged;
    return drawFromBank(game, seat, city.mortgage_value);
}

Receipt redeem(GameState& game, int seat, int square) {
    if (const Receipt refused{checkMortgage(game, seat, square)}; !refused) return refused;
    const int price = redeemPrice(game.cities[square]);
    // Unlike build, this lets the seat spend its last coin.
    if (price > game.players[seat].money) return {Refusal::NotEnoughMoney};
    return redeemFor(game, seat, square, price);
}

Receipt redeemFor(GameState& game, int seat, int square, int price) {
    if (const Receipt refused{checkMortgage(game, seat, square)}; !refused) return refused;
    if (!isAmount(price)) return {Refusal::BadAmount};

    game.cities[square].availability_status = CityAvailability::Owned;
    return payBank(game, seat, price);
}

Receipt trade(GameState& game, int buyer, int square, int amount, Funds funds) {
    if (const Receipt refused{checkRequest(game, buyer, square)}; !refused) return refused;
    const struct_city& city = game.cities[square];
    // Copied because city is a reference and acquire overwrites the owner, while the seller still
    // has to be paid afterwards.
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
    // Cleared only after the loop above has read it. A second call for the same seat finds no
    // cities to mark.
    player.ownedCities.clear();
    player.readyToBuild.clear();
}

void rebuildLists(GameState& game) {
    for (int seat = 0; seat < game.seatCount(); ++seat) {
        // The order of acquisition is not recoverable from the board, so the list takes the order
        // that citiesHeldBy gives.
        game.players[seat].ownedCities = citiesHeldBy(game, seat);
        game.players[seat].readyToBuild.clear();
        for (int colour = 0; colour < kColourGroupCount; ++colour) {
            addGroupIfComplete(game, seat, colour);
        }
    }
}

}  // namespace rulebook
