#pragma once

#include <array>
#include <string>
#include <vector>

#include "rulebook/squares.h"

namespace rulebook {

/// The numbers of these enumerations are stored in saved games and travel to the server.
enum class CityAvailability { Free = 0, Owned = 1, Mortgaged = 2, NotAvailable = 3 };
enum class BuildStatus { None = 0, Houses = 1, Hotel = 2 };

/// The values of `cityColor`.
enum ColourGroup { LightGray, Orange, Gray, Green, Yellow, Blue, Brown, Pink, Purple };
constexpr int kColourGroupCount = 9;
constexpr int kGroupSize = 3;

/// The greys belong to squares that can never be built on.
constexpr bool formsGroup(int colour) {
    return colour != LightGray && colour != Gray;
}

constexpr int kNobody = -1;
/// The `property_count` of a hotel, which counts as the fourth building.
constexpr int kHotel = 4;
constexpr int kSideCount = 4;

/// One square of the board, whether or not it can be owned.
struct struct_city {
    std::string name;
    int price = 0;
    int rent = 0;
    int rentWithOneHouse = 0;
    int rentWithTwoHouse = 0;
    int rentWithThreeHouse = 0;
    int rentWithHotel = 0;
    CityAvailability availability_status = CityAvailability::Free;
    BuildStatus build_status = BuildStatus::None;
    int property_count = 0;
    int costOfEachHouse = 0;
    int costOfHotel = 0;
    int mortgage_value = 0;
    int owner = kNobody;
    int cityColor = LightGray;
    /// The side of the board: 0 bottom, 1 left, 2 top, 3 right.
    int direction = 0;

    bool isFree() const { return availability_status == CityAvailability::Free; }
    bool isMortgaged() const { return availability_status == CityAvailability::Mortgaged; }
    bool earnsRent() const { return availability_status == CityAvailability::Owned; }
    /// In the hands of a seat that is still playing, mortgaged or not.
    bool isHeld() const { return earnsRent() || isMortgaged(); }
    bool isOutOfGame() const { return availability_status == CityAvailability::NotAvailable; }

    /// Sets the count and the status together, so that they cannot disagree.
    void setBuildings(int count);

    bool operator==(const struct_city&) const = default;
};

using Cities = std::array<struct_city, kSquareCount>;

/// The fields from `price` to `direction`, in the order of the board text and of saved games.
using CityNumbers = std::array<int, 15>;
CityNumbers numbersOf(const struct_city& city);
struct_city cityFrom(std::string name, const CityNumbers& numbers);

BuildStatus buildStatusFor(int count);

/// The squares of a colour, ascending.
std::vector<int> getCityIndexArrayByColor(const Cities& cities, int colour);

/// The bank adds a tenth, rounded down before it is added.
inline int redeemPrice(const struct_city& city) {
    return city.mortgage_value + city.mortgage_value / 10;
}

/// The price of `count` more houses, or of the hotel, for which the standing houses are traded in.
int buildPrice(const struct_city& city, int count);
/// What the bank pays for `count` houses, or for the whole hotel.
int sellRefund(const struct_city& city, int count);

}  // namespace rulebook
