/*
 * Turns a square into a flat row of numbers and back, and derives the build status, the price and
 * the refund from a building count. numbersOf and cityFrom mirror each other field by field, so
 * the order may change only in both together, or stored numbers land in the wrong fields.
 * setBuildings takes its status from buildStatusFor, the same rule that the invariant check
 * applies.
 */
#include "rulebook/city.h"

#include <utility>

namespace rulebook {

void struct_city::setBuildings(int count) {
    property_count = count;
    build_status = buildStatusFor(count);
}

CityNumbers numbersOf(const struct_city& city) {
    return {city.price,
            city.rent,
            city.rentWithOneHouse,
            city.rentWithTwoHouse,
            city.rentWithThreeHouse,
            city.rentWithHotel,
            static_cast<int>(city.availability_status),
            static_cast<int>(city.build_status),
            city.property_count,
            city.costOfEachHouse,
            city.costOfHotel,
            city.mortgage_value,
            city.owner,
            city.cityColor,
            city.direction};
}

// The two status numbers are cast unchecked, so an unknown value survives here until brokenRecord
// reports it.
struct_city cityFrom(std::string name, const CityNumbers& numbers) {
    return {.name = std::move(name),
            .price = numbers[0],
            .rent = numbers[1],
            .rentWithOneHouse = numbers[2],
            .rentWithTwoHouse = numbers[3],
            .rentWithThreeHouse = numbers[4],
            .rentWithHotel = numbers[5],
            .availability_status = static_cast<CityAvailability>(numbers[6]),
            .build_status = static_cast<BuildStatus>(numbers[7]),
            .property_count = numbers[8],
            .costOfEachHouse = numbers[9],
            .costOfHotel = numbers[10],
            .mortgage_value = numbers[11],
            .owner = numbers[12],
            .cityColor = numbers[13],
            .direction = numbers[14]};
}

BuildStatus buildStatusFor(int count) {
    if (count == 0) return BuildStatus::None;
    return count == kHotel ? BuildStatus::Hotel : BuildStatus::Houses;
}

std::vector<int> getCityIndexArrayByColor(const Cities& cities, int colour) {
    std::vector<int> squares;
    for (int square = 0; square < kSquareCount; ++square) {
        if (cities[square].cityColor == colour) squares.push_back(square);
    }
    return squares;
}

int buildPrice(const struct_city& city, int count) {
    // Standing houses count at full cost: with a hotel at 500 and two houses at 100, the hotel
    // costs 500 - 200 = 300.
    if (count == kHotel) return city.costOfHotel - city.property_count * city.costOfEachHouse;
    return count * city.costOfEachHouse;
}

int sellRefund(const struct_city& city, int count) {
    // The halving comes last, so an odd sum is rounded down once: three houses at 75 give 225 / 2
    // = 112.
    return (count == kHotel ? city.costOfHotel : count * city.costOfEachHouse) / 2;
}

}  // namespace rulebook
