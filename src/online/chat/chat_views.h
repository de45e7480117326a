#pragma once

#include <functional>
#include <vector>

#include "common/context.h"
#include "engine/list_view.h"
#include "engine/text_field.h"
#include "online/chat/chat_texts.h"

namespace online {

/// The two chat panels, of which at most one is open, and the speech bubble.
class ChatViews {
public:
    /// A panel closes before it calls `onSend`.
    ChatViews(common::Context& context, engine::Node& scene, const std::vector<ChatLine>& history,
              std::function<void(const std::string&)> onSend);

    /// The emoji and the ready-made messages.
    void renderChatLayout();
    /// The history and the text field.
    void renderManualChatLayout();
    void close();
    /// Adds the line to the history list, if that is open.
    void addChatInListView(const ChatLine& line);

    /// Shows the line beside a seat's panel for a moment, in place of an earlier bubble.
    void renderchatBubbleAtCurrentPlayer(const ChatLine& line, const engine::Node& seatPanel);
    void removeBubble();

private:
    engine::Node& openPanel(engine::Tag tag);
    void addEmoji(engine::Node& body);
    /// One row of ready-made messages, beginning with number `first`.
    void loadListViewItem(engine::ListView& list, std::size_t first);
    void addInputRow(engine::Node& body);
    /// The text field's events: Enter sends.
    void editChat(engine::TextField::Event event, const std::function<void()>& send);
    void chatTemplateclicked(const std::string& text);
    /// CHAT of the first panel and EMOJI of the second: each opens the other panel.
    void manualChatButtonClicked();
    void emojiButtonClicked();
    /// The bubble's time is up.
    void runRemoveChat();

    common::Context& context_;
    engine::Node& scene_;
    const std::vector<ChatLine>& history_;
    std::function<void(const std::string&)> onSend_;
    engine::NodeRef<engine::ListView> historyList_;
};

}  // namespace online
