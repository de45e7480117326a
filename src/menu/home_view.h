#pragma once

#include <optional>

#include "menu/setup/menu_mode.h"
#include "menu/ui/stage.h"

namespace menu {

/// The permanent screen: top bar, user box, the mode buttons and the bottom bar.
class HomeView {
public:
    /// What its buttons do.
    struct Actions {
        std::function<void(MenuMode)> play;
        Click changeLanguageBtnClicked;
        Click selectBoardBtnClicked;
        Click leaderBoardBtnClick;
        Click settingBtnClick;
        Click helpBtnClicked;
        Click quit;
    };

    HomeView(Stage stage, Actions actions) : stage_(stage), actions_(std::move(actions)) {}

    /// Decodes the large pictures, while there is nothing else to do.
    static void decodeAhead(engine::TextureCache& textures);

    /// Builds everything from the stored profile, in place of what was there.
    void render();
    void remove();

    void renderMainView();
    void removeMainView() { stage_.scene.removeChild(Tag::MainView); }
    void setBottomBarVisible(bool visible);
    void refreshCoinCounter();

    /// From the main view's coin pile to the counter, in the scene's coordinates.
    struct CoinPath {
        Vec2 from;
        Vec2 to;
    };
    /// None while either end is off the screen.
    std::optional<CoinPath> coinPath() const;

private:
    void renderTopLayout();
    void renderBottomlayout();
    void renderUserlayout();
    engine::Layout& addArea(engine::Rect area, Tag tag, int z);

    Stage stage_;
    Actions actions_;
    engine::NodeRef<engine::Layout> bottomBar_;
    engine::NodeRef<engine::Label> coinCounter_;
    engine::NodeRef<engine::Node> coinPile_;
};

}  // namespace menu
