/*
 * Checks the reading of board texts, in which '#' divides the countries, '@' ends a square and
 * commas divide its fields. Made-up boards show which values come from the text, which are worked
 * out from the price, and what gets a text refused. The shipped boards are then held to the shape
 * of their colour groups.
 */
#include "rulebook/board.h"

#include <gmock/gmock.h>

#include "rulebook/board_text.h"

namespace rulebook {
namespace {

/// A board of equal squares, but for square 1.
std::string boardWith(const std::string& firstCity, int squares = kSquareCount) {
    std::string text;
    for (int square = 0; square < squares; ++square) {
        text += square == 1 ? firstCity : "Plain,4000,1,2,3,4,5,0,0,0,6,7,8,-1,0,0";
        text += '@';
    }
    return text;
}

TEST(Board, DerivesValuesFromThePriceByTheKindOfSquare) {
    const auto board =
        setCitiesArray("#" + boardWith("Alpha, +1234x,1,2,3,4,5,0,?,0,6,7,8,-1,3,2,9"), 1);
    ASSERT_TRUE(board.cities) << board.error;
    const Cities& cities = *board.cities;

    EXPECT_EQ(cities[1].name, "Alpha");
    // The price is read from "+1234x", and the 1 to 8 of the text give way to shares of it,
    // rounded down: 1234 / 5 = 246 and 1234 / 2 = 617. The 984 is 4 x 246, where four fifths of
    // 1234 would give 987. The seventeenth field is ignored.
    EXPECT_EQ(numbersOf(cities[1]),
              (CityNumbers{1234, 246, 407, 617, 863, 2468, 0, 0, 0, 246, 984, 617, -1, 3, 2}));
    // Square 8 takes two values from its price, 4000 / 5 = 800 and 4000 / 2 = 2000; square 9 takes
    // none.
    EXPECT_EQ(numbersOf(cities[8]),
              (CityNumbers{4000, 800, 2, 3, 4, 5, 0, 0, 0, 6, 7, 2000, -1, 0, 0}));
    EXPECT_EQ(numbersOf(cities[9]), (CityNumbers{4000, 1, 2, 3, 4, 5, 0, 0, 0, 6, 7, 8, -1, 0, 0}));
    EXPECT_EQ(cities[6].costOfHotel, 3200);
}

TEST(Board, RefusesAMalformedTextWithAReason) {
    // The cases for amount, colour, side and owner differ from this one in a single field. Twenty
    // nines are more than 64 bits can hold.
    const std::string sound = "A,1,0,0,0,0,0,0,0,0,0,0,0,-1,0,0";
    const struct {
        std::string text;
        int country;
        const char* reason;
    } cases[] = {
        {"", 0, "no board"},
        {boardWith(sound), 1, "no board"},
        {boardWith(sound), -1, "no board"},
        {boardWith(sound, 35), 0, "35 squares"},
        {boardWith(sound, 37), 0, "37 squares"},
        {boardWith("A,1,2"), 0, "3 fields"},
        {boardWith("A,99999999999999999999,0,0,0,0,0,0,0,0,0,0,0,-1,0,0"), 0, "amount"},
        {boardWith("A,1,0,0,0,0,0,0,0,0,0,0,0,-1,9,0"), 0, "colour"},
        {boardWith("A,1,0,0,0,0,0,0,0,0,0,0,0,-1,0,4"), 0, "side"},
        {boardWith("A,1,0,0,0,0,0,1,0,0,0,0,0,-1,0,0"), 0, "owner"},
    };
    for (const auto& [text, country, reason] : cases) {
        const auto board = setCitiesArray(text, country);
        EXPECT_FALSE(board.cities) << reason;
        EXPECT_THAT(board.error, testing::HasSubstr(reason));
    }
}

TEST(Board, EveryShippedBoardHasSevenGroupsOfThreeCities) {
    for (int country = 0; country < kCountryCount; ++country) {
        const auto board = setCitiesArray(englishBoardText(), country);
        ASSERT_TRUE(board.cities) << board.error;
        for (int colour = 0; colour < kColourGroupCount; ++colour) {
            if (!formsGroup(colour)) continue;
            const auto group = getCityIndexArrayByColor(*board.cities, colour);
            EXPECT_EQ(group.size(), kGroupSize);
            for (const int square : group) EXPECT_EQ(kindOf(square), SquareKind::City);
        }
    }
}

}  // namespace
}  // namespace rulebook
