/*
 * Builds the emoji and message panel, the typing panel with its history, and the speech bubble as
 * nodes of the scene. Each panel is made anew when opened and removed when closed, and the nodes
 * are found again by tag. A picked or typed text closes the panel and then goes to the callback
 * given at construction. New lines come back through addChatInListView() and
 * renderchatBubbleAtCurrentPlayer(), which work whether or not a panel is open.
 */
#include "online/chat/chat_views.h"

#include <algorithm>

#include "common/dialog.h"
#include "online/lobby/search_screen.h"

namespace online {
namespace {

using namespace std::chrono_literals;
using namespace common::Utilities;
using engine::ListView;
using engine::Size;
using engine::Vec2;
namespace palette = common::palette;

// close() and removeBubble() find their nodes by tag alone, so the two panels and the bubble need
// values that no other child of the scene uses.
enum class Tag {
    ChatPanel = 201815,
    Emoji = 201817,
    Message = 201816,
    ToTyping = 201836,
    TypingPanel = 201838,
    History = 201841,
    InputRow = 201840,
    Field = 201839,
    ToEmoji = 201835,
    Cancel = 201837,
    Bubble = 201814,
};

// One above the bubble, so that an open panel lies over it.
constexpr int kPanelZ = 5;
constexpr int kBubbleZ = 4;
constexpr Size kPanel{452, 560};
constexpr float kMargin = 14;
// 452 less two margins of 14 leaves 424.
constexpr float kInnerWidth = kPanel.width - 2 * kMargin;
/// The button that switches between the two panels.
constexpr Vec2 kSwitchPlace{kPanel.width / 2, 42};
constexpr int kMessagesPerRow = 3;
constexpr std::size_t kTypedLimit = 32;
// About 2.5 seconds.
constexpr auto kBubbleTime = 101 * 0.025s;

// Takes the lower and upper edge in the body's coordinates: 80 and 416 give a list 336 high.
ListView& addList(engine::Node& body, float bottom, float top, float gap) {
    auto& list =
        body.add<ListView>(Size{kInnerWidth, top - bottom}, ListView::Direction::Vertical, gap);
    list.setPosition({kMargin, bottom});
    return list;
}

}  // namespace

ChatViews::ChatViews(common::Context& context, engine::Node& scene,
                     const std::vector<ChatLine>& history,
                     std::function<void(const std::string&)> onSend)
    : context_(context), scene_(scene), history_(history), onSend_(std::move(onSend)) {}

void ChatViews::close() {
    scene_.removeChild(Tag::ChatPanel);
    scene_.removeChild(Tag::TypingPanel);
}

engine::Node& ChatViews::openPanel(engine::Tag tag) {
    // Removes both panels, whichever is open, so that a second one never lies beside the first and
    // reopening the same one does not double its tag.
    close();
    const common::Dialog dialog(
        scene_,
        {.tag = tag, .z = kPanelZ, .size = kPanel, .panel = "selectchat_bg.png", .band = ""});
    const auto cancel = [this] {
        context_.playClick();
        close();
    };
    addButton(dialog.body(), {.picture = "Cancel_Icon.png"}, kPanel.at(1, 1) + Vec2{-14, 0},
              Tag::Cancel, cancel, 1)
        .setScale(0.74F);
    return dialog.body();
}

void ChatViews::renderChatLayout() {
    engine::Node& body = openPanel(Tag::ChatPanel);
    addEmoji(body);
    ListView& list = addList(body, 80, kPanel.height - 144, 8);
    // Starts rows at 0, 3, 6 and so on up to 48.
    for (std::size_t first = 0; first < kReadyMessages.size(); first += kMessagesPerRow) {
        loadListViewItem(list, first);
    }
    addButton(body, {"ChatBtn.png", "CHAT", {.size = 22}}, kSwitchPlace, Tag::ToTyping,
              [this] { manualChatButtonClicked(); });
}

void ChatViews::manualChatButtonClicked() {
    renderManualChatLayout();
}

void ChatViews::emojiButtonClicked() {
    renderChatLayout();
}

void ChatViews::addEmoji(engine::Node& body) {
    constexpr int kPerRow = 8;
    constexpr Size kCell{53, 55};
    for (int i = 0; i < std::ssize(kEmoji); ++i) {
        // Emoji 9 lands in row 1, column 1, at x = 14 + 53 * 1.5 = 93.5 and y = 560 - 50 - 55 =
        // 455. Eight cells of 53 fill the inner width of 424 exactly.
        const int row = i / kPerRow;
        const Vec2 place{kMargin + kCell.width * (i % kPerRow + 0.5F),
                         kPanel.height - 50 - kCell.height * row};
        addButton(body, {"", kEmoji[i], {.size = 45}, kCell}, place, Tag::Emoji,
                  [this, i] { chatTemplateclicked(kEmoji[i]); });
    }
}

// Reads kMessagesPerRow entries from `first` on without a bounds check, so the caller may only
// pass starts of full rows.
void ChatViews::loadListViewItem(ListView& list, std::size_t first) {
    constexpr Size kCell{(kInnerWidth - 12) / kMessagesPerRow, 44};
    constexpr Size kButton{kCell.width - 6, kCell.height};
    auto& row = list.addRow({kCell.width * kMessagesPerRow, kCell.height});
    for (int column = 0; column < kMessagesPerRow; ++column) {
        const char* message = kReadyMessages[first + column];
        addButton(row, {"Guest_Bg.png", message, {.size = 15}, kButton},
                  kCell.at(column + 0.5F, 0.5F), Tag::Message,
                  [this, message] { chatTemplateclicked(message); })
            .setTitleOffset({0, 2});
    }
}

void ChatViews::chatTemplateclicked(const std::string& text) {
    context_.playClick();
    // Comes before the callback, which adds the line and its bubble, so the panel no longer covers
    // the table by then.
    close();
    onSend_(text);
}

void ChatViews::renderManualChatLayout() {
    engine::Node& body = openPanel(Tag::TypingPanel);
    // The reference must be set before the loop below, since addChatInListView() drops lines while
    // it is empty.
    historyList_ = addList(body, 146, kPanel.height - 24, 8);
    historyList_->setTag(Tag::History);
    for (const ChatLine& line : history_) addChatInListView(line);
    addInputRow(body);
    addButton(body, {"EmojiBtn.png", "EMOJI", {.size = 22}}, kSwitchPlace, Tag::ToEmoji,
              [this] { emojiButtonClicked(); });
}

void ChatViews::addInputRow(engine::Node& body) {
    constexpr Size kRow{310, 48};
    constexpr float kBottom = 84;
    auto& row = body.add<engine::Layout>(kRow, engine::kWhite);
    row.setTag(Tag::InputRow);
    row.setCornerRadius(12);
    row.setPosition({kMargin + 6, kBottom});

    // The handlers below keep a reference to this field, so they may run only while the panel
    // exists.
    auto& field =
        addTextFieldInLayout(row, "Enter message", "",
                             {.size = 20, .color = engine::kBlack, .align = engine::Align::Left},
                             kRow.center(), {kRow.width - 20, kRow.height});
    field.setTag(Tag::Field);
    field.setMaxLength(kTypedLimit);

    const auto sendChatBtnClick = [this, &field] {
        // Copied out before close(), which removes the panel and the field with it.
        const std::string text = cleanTypedText(field.text());
        close();
        onSend_(text);
    };
    field.setEventHandler([this, sendChatBtnClick](engine::TextField::Event event) {
        editChat(event, sendChatBtnClick);
    });
    addButton(body, {"btnRed.png", "SEND", {.size = 20}, {94, kRow.height}},
              {kPanel.width - kMargin - 53, kBottom + kRow.height / 2}, {}, sendChatBtnClick);
    field.focus();
}

void ChatViews::editChat(engine::TextField::Event event, const std::function<void()>& send) {
    // The row stays where it is: on the desktop no keyboard rises over it.
    if (event == engine::TextField::Event::Entered) send();
}

void ChatViews::addChatInListView(const ChatLine& line) {
    // Lines also arrive while the typing panel is closed. They are not lost, as the history is
    // replayed when it opens.
    if (!historyList_) return;
    constexpr Size kRow{kInnerWidth * 0.95F, 58};
    auto& row = historyList_->addRow(kRow);
    row.setBackground(engine::kWhite);
    row.setCornerRadius(12);
    const auto addLine = [&](const std::string& text, engine::TextStyle style, float y) {
        style.align = engine::Align::Right;
        addtitleLabel(row, text, style, {kRow.width - 12, y}, {kRow.width - 24, 28})
            .setAnchor(engine::anchor::kRight);
    };
    addLine(line.name + ":", {.size = 16, .color = palette::kPink}, 43);
    addLine(line.message.empty() ? " " : line.message, {.size = 20, .color = palette::kNavy}, 19);
    historyList_->scrollToEnd();
}

void ChatViews::renderchatBubbleAtCurrentPlayer(const ChatLine& line,
                                                const engine::Node& seatPanel) {
    // Bubbles share one tag, so the old one has to go before the new one is added.
    removeBubble();
    auto& bubble = scene_.add<engine::Layout>(Size{});
    bubble.setTag(Tag::Bubble);
    bubble.setZOrder(kBubbleZ);
    bubble.setAnchor(engine::anchor::kCenter);

    // Made before the bubble has a size, because the measured text decides it: a label of 120 by
    // 20 gives 150 by 54, the height being raised from 50 to the minimum.
    auto& label = addtitleLabel(bubble, "  " + shortName(line.name) + ": " + line.message,
                                {.size = 16}, {}, {230, 80}, 1);
    const Size size{label.size().width + 30, std::max(label.size().height + 30, 54.F)};
    bubble.setSize(size);
    auto& picture = addPanel(bubble, "chat-icon.png", size.center(), size);
    picture.setTint({204, 55, 40});

    // The panels fill the width, so the bubble speaks from the panel's edge on the board's side:
    // above a top seat it would hide the top bar's title, and beside any seat another's name.
    const engine::Rect seat = seatPanel.worldRect();
    const Vec2 screen = engine::kVisibleSize.center();
    const bool onTop = seat.center().y > screen.y;
    // The tail points at the speaker, and the text keeps clear of it.
    picture.setScale(seat.center().x > screen.x ? -1 : 1, onTop ? -1 : 1);
    label.setPosition(size.center() + Vec2{-3, onTop ? -5.F : 5.F});
    const float half = size.width / 2;
    // Keeps the whole bubble on the screen: one 260 wide beside a seat centred at 60 moves to 130.
    // The clamp needs a bubble no wider than the screen. Vertically it sits just below a top seat
    // or just above a bottom one.
    bubble.setPosition(
        {std::clamp(seat.center().x, half, engine::kVisibleSize.width - half),
         onTop ? seat.origin.y - size.height / 2 : seat.farCorner().y + size.height / 2});
    // Run on the bubble and not on the scene, to tie the wait to this bubble. Removal goes by tag,
    // so a wait left over from an earlier one would take away its successor.
    bubble.run(engine::sequence(engine::wait(kBubbleTime), [this] { runRemoveChat(); }));
}

void ChatViews::runRemoveChat() {
    removeBubble();
}

void ChatViews::removeBubble() {
    scene_.removeChild(Tag::Bubble);
}

}  // namespace online
