/*
 * Writes room states, city lists and turn data as text, reads them back and compares the result
 * with the original or with exact expected text. Values are then spoiled one at a time, and the
 * read must fail. The readers are given the number of players, so the same input can fit a game of
 * two and be refused for three.
 */
#include "net/wire/room_state.h"

#include <gtest/gtest.h>

#include <limits>

#include "net/wire/json.h"
#include "net/wire/turn_data.h"

namespace wire {
namespace {

/// The members that a client takes from a move notice.
struct Event {
    // The members own their strings and lists, so an Event stays valid after the temporary
    // JsonDocument it is built from is gone.
    explicit Event(const JsonValue& json)
        : nextturnindex(json.getJSONInt("nextturnindex")),
          bgplayercityinfo(json.getJSONString("bgplayercityinfo")),
          tokenposition(json.getJSONObjectArray("tokenposition")),
          score(json.getJSONObjectArray("score")),
          gameplaying_status(json.getJSONObjectArray("gameplaying_status")),
          appfgplayerindex(json.getJSONObjectArray("appfgplayerindex")),
          emptyturn(json.getJSONObjectArray("emptyturn")),
          prisonsettled(json.getJSONObjectArray("prisonsettled")) {}

    int nextturnindex;
    std::string bgplayercityinfo;
    std::vector<int> tokenposition, score, gameplaying_status, appfgplayerindex, emptyturn,
        prisonsettled;
};

TEST(RoomState, SurvivesAMoveNoticeAndMustFitTheGame) {
    const RoomState state{
        1, {{1, 3, 1, 2}, {0, 17, 3, 0}}, {4, 35}, {-200, 50000}, {0, 1}, {-1, 1}, {2, 0}, {0, 1}};
    const Event event(JsonDocument(encodeMoveNotice({.state = state})));
    EXPECT_EQ(event.bgplayercityinfo, "1,3,1,2@0,17,3,0@");
    EXPECT_EQ(readRoomState(event, 2), state);
    EXPECT_FALSE(readRoomState(event, 3));

    // A server that does not say who has settled a stay in prison.
    Event unsaid = event;
    unsaid.prisonsettled.clear();
    EXPECT_TRUE(readRoomState(unsaid, 2));
    // Empty counts as unsaid, but a list that is present must cover both players, so one entry for
    // two seats is refused.
    unsaid.prisonsettled = {1};
    EXPECT_FALSE(readRoomState(unsaid, 2));

    Event offBoard = event;
    // The last square is 35, so 36 is the first number past the board.
    offBoard.tokenposition[0] = 36;
    EXPECT_FALSE(readRoomState(offBoard, 2));
    Event noSuchTurn = event;
    // Turns are seat indices from 0. With two players, 2 is one past the last.
    noSuchTurn.nextturnindex = 2;
    EXPECT_FALSE(readRoomState(noSuchTurn, 2));
}

TEST(RoomState, NoticesWriteEveryNumberWholeAndEmptyListsAsSuch) {
    constexpr int kMin = std::numeric_limits<int>::min();
    constexpr int kMax = std::numeric_limits<int>::max();
    const std::string text = encodeMoveNotice(
        {.state = {.cities = {{kMin, kMax, -1, 0}}, .score = {kMin, kMax}}, .serial = kMax});
    EXPECT_TRUE(JsonDocument(text).isObject()) << text;
    // The pattern for the serial ends in a closing brace, so the test also demands that nothing
    // follows it in its object.
    for (const char* member :
         {R"("score":[-2147483648,2147483647],)", R"("emptyturn":[],)",
          R"("bgplayercityinfo":"-2147483648,2147483647,-1,0@",)", R"("serial":2147483647})"}) {
        EXPECT_NE(text.find(member), std::string::npos) << member << " in " << text;
    }

    // More of the longest records than a board has squares.
    const std::vector<CityRecord> longest(45, {kMin, kMax, kMin, kMax});
    std::string expected;
    for (std::size_t record = 0; record < longest.size(); ++record) {
        // A record takes 46 characters with its commas and at sign, so 45 of them make 2070.
        expected += "-2147483648,2147483647,-2147483648,2147483647@";
    }
    EXPECT_EQ(
        Event(JsonDocument(encodeMoveNotice({.state = {.cities = longest}}))).bgplayercityinfo,
        expected);
    EXPECT_EQ(encodeCities(longest), expected);
}

TEST(RoomState, CityTextEndsAtItsLastAtSign) {
    const std::vector<CityRecord> hotel{{1, 7, 1, 4}};
    // Text without an at sign is read as one record. With one, the tail after the last is dropped,
    // so 0,1,1,0 adds no second city. In the last text the record 0,1 is too short and is skipped,
    // and the fifth number, 9, is ignored.
    for (const char* text : {"1,7,1,4@", "1,7,1,4", "1,7,1,4@0,1,1,0", "0,1@1,7,1,4,9@"}) {
        EXPECT_EQ(decodeCities(text, 2), hotel) << text;
    }
    // Each text spoils one number of a complete record: owner 2 among two players, owner -1,
    // square 36, a third number of 4, a fourth of 5. Unlike a short record, such a one makes the
    // whole text fail.
    for (const char* text : {"2,7,1,0@", "-1,7,1,0@", "0,36,1,0@", "0,7,4,0@", "0,7,1,5@"}) {
        EXPECT_FALSE(decodeCities(text, 2)) << text;
    }
}

TEST(TurnData, SurvivesTheRoundTripAndMustFitTheGame) {
    // Counted by its bars, a text has eleven fields, with 0#650 as one of them. The seventh number
    // repeats the fourth, the seat, and so has no member of its own in TurnData.
    const char* text = "2|3|4|1|17|13|1|0#650|7|0|9";
    const TurnData bid{2, 3, 4, 1, 17, MoveRequestType::BID_REQUEST, 650, 7, 0, 9};
    EXPECT_EQ(encodeTurnData(bid), text);
    EXPECT_EQ(decodeTurnData(text, 2), bid);

    for (const char* bad : {
             "NO DATA",
             "0|-1|-1|0|-1|0|0|0#0|-1|-1",      // ten fields
             "0|-1|-1|2|-1|0|2|0#0|-1|-1|-1",   // a third seat
             "0|3|4|0|7|1|0|0#0|99|-1|-1",      // an endless walk
             "0|-1|-1|0|1|5|0|0#0|-1|36|-1",    // mortgaging no city
             "0|-1|-1|0|1|8|0|0#0|-1|1|5",      // selling five houses
             "0|-1|-1|0|1|13|0|0#100|-1|2|-1",  // a third bidder
             "0|-1|-1|0|1|23|0|0#-1|-1|-1|-1",  // a negative price
         }) {
        EXPECT_FALSE(decodeTurnData(bad, 2)) << bad;
    }
}

}  // namespace
}  // namespace wire
