/*
 * Feeds single server messages to the dispatcher and checks which listener call each one makes, as
 * the recorder writes it down.
 */
#include "net/dispatch.h"

#include <gtest/gtest.h>

#include "net/recorder.h"

namespace Tarnwick {
namespace {

// Takes a frame without its closing asterisk. One that cannot be read makes value() throw, so the
// test fails rather than pass over it.
void deliver(std::string_view piece, const Listeners& listeners) {
    const auto message = wire::readServerMessage(piece).value();
    (message.isResponse ? handleResponse : handleNotify)(message, listeners);
}

TEST(Dispatch, EachMessageMakesItsOneCall) {
    // The first digit tells responses from notices, the second character the kind. A response has
    // its result in the third: 1450 gives 5, and its payload is left unread. The notice 0B00
    // passes on its kind instead, counted from the character 0, so B gives 18. An empty text means
    // that no call may come.
    const std::pair<const char*, const char*> cases[] = {
        {R"(1200{"roomid":"r","maxuser":4})", "join 0 'r' 4"},
        {R"(1450{"roomid":"r","maxuser":4})", "join 5 '' 0"},
        {R"(1500{"username":"A","countryselection":4,"playergameplayingstatus":true})",
         "subscribe 0 board 4 'A' true"},
        {R"(1500{"playername":"A","playergameplayingstatus":1})", "subscribe 0 board -1 '' false"},
        {R"(1:00{"Players":[{"PlayerId":"a","playergameplayingstatus":1},{},7]})",
         "live 0 a:true :false :false"},
        {R"(1F00{"usernames":"a;b;c","properties":"{\"x\":\"1\",\"y\":2}"})", "data a,b 2"},
        {R"(1L00{"r1":{},"r2":{}})", "matched r2"},
        {"1940{}", "start 4"},
        {"1800{}", "moved 0"},
        {"1300{}", "chatted 0"},
        {"1=00{}", ""},
        {"1P00{}", ""},
        {R"(0100{"roomid":"r","privatecode":123456})", "created r 123456"},
        {R"(0200{"leftuserplayerid":"b","leftplayername":"B","activeplayercount":2,)"
         R"("leftplayerindex":1,"score":[5,-7]})",
         "signout b B 2 seat 1 5,-7"},
        {R"(0400{"id":"r","sender":"a","nextturn":"b","nextturnindex":1,"playersize":3})",
         "started a r b 1 3"},
        {R"(0500{"players":[{"playerid":"a"}]})", "live 5 a:false"},
        {R"(0800{"movedata":"1|2","emptyturn":[0,3]})", "move 1|2 next -1 0,3"},
        {R"(2900{"chat":"hi"})", "chat hi -1"},
        {"0B00{}", "system 18"},
        {R"(0C00{"roomid":"r"})", "request r"},
        {"0<00{}", ""},
    };
    for (const auto& [piece, call] : cases) {
        Recorder recorder;
        deliver(piece, recorder.all());
        EXPECT_EQ(fmt::to_string(fmt::join(recorder.calls, "; ")), call) << piece;
        // With no listeners set, the same messages must pass without a call through a null
        // pointer.
        deliver(piece, {});
    }
}

TEST(Dispatch, RoomNoticesNeedANotificationListenerToo) {
    Recorder recorder;
    // With both listeners set, this kind of notice is heard as a live room call.
    deliver("0500{}", {.room = &recorder});
    EXPECT_TRUE(recorder.calls.empty());
}

}  // namespace
}  // namespace Tarnwick
