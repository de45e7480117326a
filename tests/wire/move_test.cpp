/*
 * Checks how a move is written as text, read back, refused and classified. A move has 14 fields
 * parted by bars, with # parting the values inside a field, and decodeMove judges them against the
 * number of seats it is given.
 */
#include "net/wire/move.h"

#include <gtest/gtest.h>

namespace wire {
namespace {

// Nearly all values differ, so two fields swapped in the writer or the reader would show. The
// money field has one entry for each of the three seats.
TEST(Move, SurvivesTheRoundTripFieldByField) {
    const char* text = "2|3|4|1|17|3|0|1#650|7|8|9|10|50000#-200#0|11";
    const Move move{2,
                    3,
                    4,
                    1,
                    17,
                    MoveRequestType::RENT_REQUEST,
                    0,
                    {true, 650},
                    7,
                    8,
                    9,
                    10,
                    {50000, -200, 0},
                    11};
    EXPECT_EQ(encodeMove(move), text);
    EXPECT_EQ(decodeMove(text, 3), move);
}

TEST(Move, FieldsAreReadFromTheirLeadingDigits) {
    // Reading is lenient within a field: x gives 0, +3y gives 3, and a number too large is held at
    // the greatest int. A fifteenth field is ignored.
    const auto move = decodeMove("x|+3y|||-1|0|0||-1|-1|-1|-1||99999999999999999999|extra");
    ASSERT_TRUE(move);
    EXPECT_EQ(move->colour, 0);
    EXPECT_EQ(move->die1, 3);
    EXPECT_EQ(move->nextBidIndex, std::numeric_limits<int>::max());
}

// With two seats, valid seat numbers are 0 and 1. Leniency ends here: a row that can be read is
// still refused when a value, or its combination with others, breaks a rule of the game.
TEST(Move, ValuesThatDoNotFitTheGameAreRefused) {
    for (const char* text : {
             "0|-1|-1|0|-1|0|0|0#1|-1|-1|-1|-1|1#1",             // 13 fields
             "0|-1|-1|2|-1|0|0|0#1|-1|-1|-1|-1|1#1|-1",          // a third seat
             "0|-1|-1|0|36|2|0|0#1|-1|-1|-1|-1|1#1|-1",          // off the board
             "0|-1|-1|0|-1|2|0|0#1|-1|-1|-1|-1|1#1|-1",          // buying no square
             "0|13|1|0|14|1|0|0#1|14|-1|-1|14|1#1|-1",           // no steering gives this face
             "0|-1|-1|0|8|1|0|0#1|9999|-1|-1|8|1#1|-1",          // an endless walk
             "0|-1|-1|0|1|7|0|1#1|-1|-1|5|-1|1#1|-1",            // five houses
             "0|-1|-1|0|1|10|0|0#-5|-1|-1|-1|-1|1#1|-1",         // a negative price
             "0|-1|-1|0|1|3|0|1#2147483647|-1|-1|-1|-1|1#1|-1",  // a sum that would overflow
             "0|-1|-1|0|1|13|0|0#100|-1|2|0|-1|1#1|0",           // a third bidder
             "0|500|-1|0|1|14|0|0#3|-1|0|-1|-1|1#1|-1",          // a winner without a seat
             "0|-1|-1|0|-1|26|0|0#1|-1|-1|-1|-1|1#1|-1",         // no such type
         }) {
        EXPECT_FALSE(decodeMove(text, 2)) << text;
    }
}

// Neighbouring rows differ in little, to show what decides. The two rows with 21 and type 0 differ
// only in the last field, where 24 instead of -1 ends the turn. Among the rows of type 16, dice 2
// and 3 end it, while 2 and 4 do not.
TEST(Move, MarkersAndTurnEndsAreRecognised) {
    const struct {
        const char* text;
        bool marker, endsTurn;
    } cases[] = {
        {"0|-1|-1|0|27|1|0|0#1|20|-1|-1|27|1#1|-1", false, false},  // a card moves 20 squares
        {"0|0|0|0|27|1|0|0#1|20|-1|-1|-1|1#1|-1", true, false},
        {"0|0|0|0|-1|-1|1||21|0|0|-1||0", true, false},
        {"0|0|0|0|-1|0|0|0#1|21|-1|-1|-1|1#1|-1", true, false},
        {"0|0|0|0|-1|0|0|0#1|21|-1|-1|-1|1#1|24", true, true},
        {"0|100|100|0|5|0|1|0#1|100|100|100|100|1#1|100", false, true},
        {"0|2|3|0|9|16|0|0#1|5|-1|-1|-1|1#1|-1", false, true},
        {"0|12|1|0|9|16|0|0#1|13|-1|-1|-1|1#1|-1", false, true},  // a steered prison roll
        {"0|2|4|0|9|16|0|0#1|6|-1|-1|-1|1#1|-1", false, false},
    };
    for (const auto& c : cases) {
        const auto move = decodeMove(c.text, 2);
        // Stops the test here, as the checks below would otherwise read from an empty optional.
        ASSERT_TRUE(move) << c.text;
        EXPECT_EQ(move->isMarker(), c.marker) << c.text;
        EXPECT_EQ(move->endsTurn(), c.endsTurn) << c.text;
    }
}

}  // namespace
}  // namespace wire
