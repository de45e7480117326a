/*
 * Joins the session's client, the stored history and the chat views. A line picked or typed here
 * goes through send(), one from the network through onChatReceived(), and both end in
 * appendChat(). The views read the same history vector by reference and fill the typing panel from
 * it.
 */
#include "online/chat/chat.h"

namespace online {
namespace {

using namespace std::chrono_literals;

/// A computer player seems to take this long to type.
constexpr auto kComputerDelay = 2s;

}  // namespace

// The views keep a reference to the history and a callback on this object, so the history must be
// built before them, as the member order has it.
Chat::Chat(common::Context& context, engine::Node& scene, Session& session, const Room& room,
           const table::SeatPanels& seats)
    : context_(context),
      scene_(scene),
      session_(session),
      room_(room),
      seats_(seats),
      views_(context, scene, allChatMessages_, [this](const std::string& text) { send(text); }) {}

void Chat::chatBtnClicked() {
    context_.playClick();
    views_.renderChatLayout();
}

void Chat::onChatReceived(const Tarnwick::chat_struct& chat) {
    // Holds a copy of the message, because for a computer player it runs only after the wait.
    const auto show = [this, chat] { appendChat({chat.sendername, chat.chat}, chat.sender); };
    if (room_.isComputer(chat.senderindex)) {
        scene_.run(engine::sequence(engine::wait(kComputerDelay), show));
    } else {
        show();
    }
}

void Chat::dismiss() {
    views_.close();
    views_.removeBubble();
}

void Chat::send(const std::string& text) {
    session_.client().sendChat(text);
    appendChat({context_.storage.getValueForKey(common::key::kUserName), text},
               session_.playerId());
}

void Chat::appendChat(const ChatLine& line, const std::string& playerId) {
    // Stored even while no panel is open; the typing panel lists the whole history when it is next
    // built.
    allChatMessages_.push_back(line);
    views_.addChatInListView(line);
    if (const engine::Node* panel = seats_.panel(room_.seatOf(playerId).value_or(-1))) {
        views_.renderchatBubbleAtCurrentPlayer(line, *panel);
    }
}

}  // namespace online
