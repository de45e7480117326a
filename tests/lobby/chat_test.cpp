/*
 * Checks the chat in both directions: taps and typed text must reach the server as clean lines,
 * and notices from the server must turn into bubbles and entries in the history. The fixture
 * starts a game of four with the local player on seat 1, and the clock is stepped to find when
 * bubbles come and go.
 */
#include <algorithm>

#include "lobby/scripted_lobby.h"
#include "online/chat/chat_texts.h"
#include "table/view/style.h"
#include "table/view/tags.h"

namespace online {
namespace {

class Chatting : public ScriptedLobby {
protected:
    static constexpr int kBubble = 201814;

    Chatting() { startGame({"you", "me", "bot1", "bot2"}); }

    void openChat() { app.tapOn({.image = "chat_img2.png"}); }
    void hear(const std::string& sender, int seat, const std::string& line,
              const std::string& name = {}) {
        notify(UpdateType::chat, JsonObject()
                                     .add("chat", line)
                                     .add("sender", sender)
                                     .add("sendername", name.empty() ? sender : name)
                                     .add("senderindex", seat));
    }
};

TEST_F(Chatting, AReadyMessageIsSentAndShownForAMoment) {
    openChat();
    app.tapOn({.text = "Nice move!"});
    EXPECT_EQ(text(sent(CHAT).at(0), "chat"), "Nice move!");
    EXPECT_FALSE(app.shows({.tag = 201815}));
    app.advance(2.4s);
    EXPECT_TRUE(app.shows({.text = "  boardk..: Nice move!"}));
    app.advance(0.2s);
    // Together with the check at 2.4 seconds this puts a bubble's life at about 2.5 seconds.
    EXPECT_FALSE(app.shows({.tag = kBubble}));
}

TEST_F(Chatting, TypedTextIsCleanedAndTheHistoryKeepsEveryLineAsPlainText) {
    hear("you", 0, "<b>#1</b> &amp;");
    // Seat 9 does not exist at a table of four, yet the line must still enter the history.
    hear("stranger", 9, "who, me?");
    openChat();
    app.tapOn({.text = "CHAT"});
    app.type("  hi!!   there-you ");
    app.tapOn({.text = "SEND"});
    EXPECT_EQ(text(sent(CHAT).at(0), "chat"), "hi there you");
    // Marks such as ! and - become blanks, which are trimmed and merged only around text: three
    // marks alone stay three blanks.
    EXPECT_EQ(cleanTypedText("!!!"), "   ");

    openChat();
    app.tapOn({.text = "CHAT"});
    for (const char* line : {"<b>#1</b> &amp;", "who, me?", "hi there you", "boardking:"}) {
        EXPECT_EQ(app.findAll({.text = line}).size(), 1U) << line;
    }
}

TEST_F(Chatting, AComputerPlayersLineComesLaterAndReplacesTheBubble) {
    hear("bot1", 2, "Hello!!");
    hear("you", 0, "Hii!!");
    app.advance(1.9s);
    EXPECT_TRUE(app.shows({.text = "  you: Hii!!"}));
    // The person's bubble would last until about 2.5 seconds, so at 2.1 it must have been
    // replaced, not timed out.
    app.advance(0.2s);
    EXPECT_TRUE(app.shows({.text = "  bot1: Hello!!"}));
    EXPECT_EQ(app.findAll({.tag = kBubble}).size(), 1U);
}

TEST_F(Chatting, ABubbleHidesNeitherTheTitleNorASeatsNameOrMoney) {
    const std::string longest = *std::ranges::max_element(
        kReadyMessages, {}, [](std::string_view line) { return line.size(); });
    const char* const ids[] = {"you", "me", "bot1", "bot2"};
    for (int seat = 0; seat < 4; ++seat) {
        hear(ids[seat], seat, longest, "Wwwwwww");
        // A computer player's line needs about 2 seconds to appear and a person's bubble is gone
        // after 2.5, so 2.1 catches both.
        app.advance(2.1s);
        const engine::Rect bubble = app.findAll({.tag = kBubble}).at(0).node->worldRect();
        EXPECT_TRUE(engine::Rect({}, engine::kVisibleSize).contains(bubble.origin) &&
                    engine::Rect({}, engine::kVisibleSize).contains(bubble.farCorner()));
        for (const driver::NodeView& view : app.tree()) {
            const engine::Rect area = view.node->worldRect();
            // The bubble's own text is left out, as it could otherwise count as a title that the
            // bubble covers.
            const bool title = !view.text.empty() && view.node->parent()->tag() != kBubble &&
                               table::place::kTopBar.contains(area.center());
            const engine::Tag tag = view.node->tag();
            const bool seatText = tag == table::Tag::SeatName || tag == table::Tag::SeatMoney;
            if (title || seatText) {
                EXPECT_TRUE(bubble.intersection(area).empty()) << seat << ": " << view.text;
            }
        }
        app.advance(3s);
    }
}

}  // namespace
}  // namespace online
