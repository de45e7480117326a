/*
 * Pins down the text format of the wire: how frames are headed, split and read back, and how the
 * JSON readers answer for odd values. The expected strings are spelled out in full, so a change of
 * format shows here even if writer and reader change together.
 */
#include "net/wire/frame.h"

#include <gtest/gtest.h>

#include "net/wire/json.h"

namespace wire {
namespace {

using Pieces = std::vector<std::string>;

TEST(Frame, HeadersHaveTheirFixedLayout) {
    EXPECT_EQ(loginFrame("{}"), "0000{}*");
    EXPECT_EQ(requestFrame(WireRequestCode::MOVE, 123456789, "{}"), "0800123456789_{}*");
    // The session is padded with spaces to nine places before the underscore, so the header keeps
    // its length.
    EXPECT_EQ(requestFrame(WireRequestCode::HEALTH, 42, "{}"), "110042       _{}*");
    // The result is a single character counted from '0', so 10 becomes ':'.
    EXPECT_EQ(responseFrame(WireRequestCode::LAST_MOVE_TIME, 10), "1O:0{}*");
    EXPECT_EQ(noticeFrame(UpdateType::system_player_seated, "{}"), "0B00{}*");
}

TEST(Frame, AStarInATextDoesNotEndTheFrame) {
    // Holds stars, an escaped-looking star and what resembles the end of one frame and a whole
    // second one.
    const std::string chat = R"(2 * 3 \* "}*0200{}*)";
    const Pieces pieces = FrameSplitter().feed(
        requestFrame(WireRequestCode::CHAT, 42, JsonObject().add("chat", chat).print()));
    ASSERT_EQ(pieces.size(), 1U);

    const auto request = readRequest(pieces[0]);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->code, WireRequestCode::CHAT);
    EXPECT_EQ(request->sessionId, 42);
    EXPECT_EQ(JsonDocument(request->payload).getJSONString("chat"), chat);
}

TEST(Frame, MalformedPiecesAreRefused) {
    for (const char* piece : {"", "00", "0000", "x000{}", "0800{}", "0800123456789-{}", "0000{"}) {
        EXPECT_FALSE(readRequest(piece)) << piece;
    }
    for (const char* piece : {"", "1", "1000", "1000{", "1000[]", "100{}"}) {
        EXPECT_FALSE(readServerMessage(piece)) << piece;
    }
}

TEST(FrameSplitter, AnOverlongPieceEndsTheStreamAfterTheGoodOnes) {
    FrameSplitter splitter(8);
    // Eight characters just fit, the empty piece between the stars is dropped, and 1234 waits for
    // the next feed. There it grows to nine characters, and the good piece behind it is lost too.
    EXPECT_EQ(splitter.feed("12345678**1234"), Pieces{"12345678"});
    EXPECT_FALSE(splitter.overflowed());
    EXPECT_EQ(splitter.feed("56789*a*"), Pieces{});
    EXPECT_TRUE(splitter.overflowed());
}

TEST(Json, ReadersAnswerForEveryKindOfValue) {
    // The first of two equal keys wins, fractions are cut towards zero, and text after the closing
    // brace is ignored. Lower-case "list" and "id" find List and ID, but "A" does not find "a" and
    // gives -1, like a missing key.
    const JsonDocument json(
        R"({"a":-2.9,"a":7,"t":"x","yes":true,"one":1,"List":[{"ID":5},true],"big":1e99} junk)");
    EXPECT_EQ(json.getJSONInt("a"), -2);
    EXPECT_EQ(json.getJSONInt("A"), -1);
    EXPECT_EQ(json.getJSONInt("t"), 0);
    EXPECT_EQ(json.getJSONInt("yes"), 1);
    EXPECT_EQ(json.getJSONInt("big"), std::numeric_limits<int>::max());
    EXPECT_EQ(json.getJSONString("a"), "");
    EXPECT_TRUE(json.getJSONBool("yes"));
    EXPECT_FALSE(json.getJSONBool("one"));
    EXPECT_EQ(json.elements("list").at(0).getJSONInt("id"), 5);
    EXPECT_EQ(json.getJSONObjectArray("list"), (std::vector{0, 1}));
    EXPECT_EQ(JsonDocument("{\"a\":1,").getJSONInt("a"), -1);
}

}  // namespace
}  // namespace wire
