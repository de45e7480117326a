#pragma once

#include "engine/button.h"
#include "engine/label.h"
#include "table/view/stage.h"

namespace table {

/// The strip with the back button, the line of news and, online, the chat button.
class TopBar {
public:
    explicit TopBar(const Stage& stage);

    void onBack(Callback callback);
    void onChat(Callback callback);

    void setTitle(const std::string& text);
    /// The seat's name followed by "turn_lbl".
    void announceTurn(int seat);
    void setChatVisible(bool visible);

private:
    const Stage& stage_;
    engine::Button* back_;
    engine::Button* chat_ = nullptr;
    engine::Label* turnLabel_;
};

}  // namespace table
