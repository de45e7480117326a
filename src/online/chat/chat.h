#pragma once

#include "online/chat/chat_views.h"
#include "online/lobby/session.h"
#include "table/view/seat_panels.h"

namespace online {

/// The talk at the table: sends what the player picks or types, and keeps and shows every line.
class Chat {
public:
    Chat(common::Context& context, engine::Node& scene, Session& session, const Room& room,
         const table::SeatPanels& seats);

    void chatBtnClicked();
    void onChatReceived(const Tarnwick::chat_struct& chat);
    /// Takes the panels and the bubble off the screen.
    void dismiss();

private:
    void send(const std::string& text);
    void appendChat(const ChatLine& line, const std::string& playerId);

    common::Context& context_;
    engine::Node& scene_;
    Session& session_;
    const Room& room_;
    const table::SeatPanels& seats_;
    std::vector<ChatLine> allChatMessages_;
    ChatViews views_;
};

}  // namespace online
