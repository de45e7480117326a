#pragma once

#include <functional>
#include <string>
#include <vector>

#include "common/context.h"
#include "engine/button.h"
#include "engine/label.h"
#include "online/lobby/room.h"

namespace online {

/// The screen of the waiting room: a title, one panel for each seat, and a private room's code.
class SearchScreen {
public:
    struct Handlers {
        std::function<void()> onBack;
        std::function<void()> onPlay;
    };

    SearchScreen(common::Context& context, engine::Node& scene, const Room& room,
                 const Handlers& handlers);

    /// Shows the room as it is now: the local player first, then the others in seat order.
    void setOnlinePlayerInfo(const std::string& localId);
    /// Shows or hides the Play button, if the screen has one.
    void offerPlay(bool offered);
    /// A tap disables the button; this undoes that after a start that came to nothing.
    void enablePlay();
    /// Every player's entry flies into the coin in the middle.
    void animateGoldCoin();
    void remove();

private:
    struct Panel {
        engine::Node& node;
        engine::Button& nameBoard;
        /// Empty while the panel searches.
        std::string playerId;
    };

    bool forTwo() const { return room_.size == 2; }
    /// The two screens differ only where `forTwo` says.
    void renderSearchTwoPlayerLayout(const Handlers& handlers);
    void renderSearchThreeFourPlayersLayout(const Handlers& handlers);
    void renderSearchLayout(const Handlers& handlers);
    std::string title() const;
    void addHeading(const std::function<void()>& onBack);
    void addPanel(int index);
    void addFooter(const std::function<void()>& onPlay);
    void showPlayer(Panel& panel, const std::string& name, const std::string& picture);
    void showSearching(Panel& panel);
    void shareBtnClick();

    common::Context& context_;
    const Room& room_;
    engine::NodeRef<engine::Node> root_;
    engine::NodeRef<engine::Button> titleBoard_;
    engine::NodeRef<engine::Button> play_;
    std::vector<Panel> panels_;
};

/// A name as the name boards and the chat bubbles show it.
std::string shortName(const std::string& name);

}  // namespace online
