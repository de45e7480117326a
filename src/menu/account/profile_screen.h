#pragma once

#include "menu/account/countries.h"
#include "menu/ui/stage.h"

namespace menu {

/// Edits who the player is. Picture and country are stored as they are picked, the name by Go.
class ProfileScreen {
public:
    struct Actions {
        /// A valid name was stored.
        Click named;
        Click back;
        Click socialLogin;
        Click socialLogout;
    };

    ProfileScreen(Stage stage, Actions actions) : stage_(stage), actions_(std::move(actions)) {}

    void renderUserProfileLayout();
    void close();
    void closeCountryPanel() const { stage_.scene.removeChild(Tag::CountryPanel); }

    /// Shows the picture and the social button that go with the account as it is now.
    void showAccount();

private:
    void addNameField(const Dialog& dialog);
    void addCountryButton(const Dialog& dialog);
    void addPictureList(const Dialog& dialog);
    void loadListViewItem(engine::ListView& list, int first);
    void addButtons(const Dialog& dialog);
    void showPicture();
    void showCountry();

    void profileImageButtonClicked(const std::string& picture);
    void SelectCountryBtnClick(engine::TouchPhase phase);
    void loadFlagsInListView();
    void setCountryBtnClick1(int country);
    void goBtnClick();

    Stage stage_;
    Actions actions_;
    Countries countries_{stage_.context.text("country_flag_array")};
    engine::NodeRef<engine::Node> screen_;
    engine::NodeRef<engine::TextField> nameField_;
    engine::NodeRef<engine::Node> picture_;
    engine::NodeRef<engine::Node> countryButton_;
    engine::NodeRef<engine::Node> loginButton_;
    engine::NodeRef<engine::Node> logoutButton_;
    /// The ring around each built-in picture; only the chosen one shows.
    std::vector<engine::NodeRef<engine::Node>> rings_;
};

}  // namespace menu
