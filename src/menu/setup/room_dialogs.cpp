/*
 * Builds the dialogs that lead to a private room or back into a dropped game, and hands the
 * outcome to the online scene through the store. CreateOrJoinRoomBtnClicked writes the mode first.
 * Create then goes straight to the online scene, while Join opens a second dialog, which must
 * store a room code before it shows that scene. Rejoining stores nothing new and only checks the
 * connection.
 */
#include "menu/setup/room_dialogs.h"

#include "base/breadcrumb.h"
#include "base/text.h"

namespace menu {

namespace {

/// Nine digits always fit the stored number.
constexpr std::size_t kLongestRoomCode = 9;

// An empty field leaves everything as it is. Input such as "12a" or "-5" changes the message and
// keeps the dialog open, with neither the store nor the scene touched. The code is kept as a
// number, so leading zeros are not preserved.
void joinRoomBtnClicked(Stage stage, const std::string& typed, engine::Label& message) {
    if (typed.empty()) return;

    const auto code = base::parseInt(typed);
    if (!code || typed.find_first_not_of("0123456789") != std::string::npos) {
        return message.setText("*Please enter digits only!");
    }
    stage.storage.setIntegerForKey(key::kRoomPrivateCode, *code);
    stage.context.scenes.show(common::SceneId::Online);
}

// The listeners are removed before the scene changes, so that neither service calls back after the
// player has left.
void backButtonClicked(common::Context& context) {
    context.share.removeListener();
    context.ads.removeListener();
    context.scenes.show(common::SceneId::Menu);
}

void renderJoinRoomLayout(Stage stage) {
    const Dialog dialog = stage.open({.frame = "LoginBoard1.png",
                                      .height = 390,
                                      .title = "JOIN ROOM",
                                      .dim = palette::kNavy.withAlpha(215)});
    addPictureButton(dialog.body(), "Back.png", dialog.at(8 - kDialogWidth / 2, 8), {44, 44},
                     Tag::None, [stage] { backButtonClicked(stage.context); });

    auto& message =
        Utilities::addtitleLabel(dialog.body(), "*Please enter room code", textStyle(17, kWarning),
                                 dialog.at(0, 104), {kContentWidth, 28});
    Utilities::addPanel(dialog.body(), "text-box1.png", dialog.at(0, 162), {340, 64});
    auto& field = Utilities::addTextFieldInLayout(dialog.body(), "Tap to enter room code", "",
                                                  textStyle(22, engine::kWhite), dialog.at(0, 162),
                                                  {316, 64});
    field.setMaxLength(kLongestRoomCode);
    field.focus();

    // Enter and the button share this handler, so both apply the same checks. It refers to the
    // field and the label, which belong to the same dialog as the field and button that hold it.
    const Click join = [stage, &field, &message] {
        joinRoomBtnClicked(stage, field.text(), message);
    };
    field.setEventHandler([join](engine::TextField::Event event) {
        if (event == engine::TextField::Event::Entered) join();
    });
    addTitledButton(dialog, "button-red1.png", "JOIN ROOM", dialog.at(0, 250), kWideButton,
                    Tag::None, join);
    Utilities::addtitleLabel(dialog.body(), "*To play the game, you \n should be on latest version",
                             textStyle(15, kMuted), dialog.at(0, 328), {kContentWidth, 50});
}

void CreateOrJoinRoomBtnClicked(Stage stage, RoomMode mode) {
    storeRoomMode(stage.storage, mode);
    if (mode == RoomMode::Join) return renderJoinRoomLayout(stage);
    stage.context.scenes.show(common::SceneId::Online);
}

// The YES button does not close the dialog first, so without a connection the player sees the
// toast and can try again from the same dialog.
void rejoinBtnClicked(Stage stage) {
    if (!stage.InternetConnectionAvailable()) {
        return stage.renderToastLayout("No Internet Connection!!");
    }
    stage.context.scenes.show(common::SceneId::Online);
}

}  // namespace

// The enum's numbers are written as they are, Create as 0 and Join as 1, so renumbering them would
// change the meaning of values already stored.
void storeRoomMode(common::StorageWrapper& storage, RoomMode mode) {
    storage.setIntegerForKey(key::kRoomPrivateMode, static_cast<int>(mode));
}

void renderPrivateGame(Stage stage) {
    base::breadcrumb("InitialScene/renderPrivateGame");
    const Dialog dialog = stage.open({.height = 310, .title = stage.context.text("game_lbl")});
    dialog.addCloseButton(Tag::PrivateRoomClose, stage.loginCancelBtnClick(dialog), "Close.png");
    addTitledButton(
        dialog, "button-red1.png", "CREATE ROOM", dialog.at(0, 124), kWideButton, Tag::CreateRoom,
        dialog.closing([stage] { CreateOrJoinRoomBtnClicked(stage, RoomMode::Create); }));
    Utilities::addtitleLabel(dialog.body(), "OR", textStyle(18, kMuted), dialog.at(0, 183));
    addTitledButton(dialog, "blue-button1.png", "JOIN ROOM", dialog.at(0, 242), kWideButton,
                    Tag::JoinRoom,
                    dialog.closing([stage] { CreateOrJoinRoomBtnClicked(stage, RoomMode::Join); }));
}

void renderRejoinLayout(Stage stage) {
    base::breadcrumb("InitialScene/renderRejoinLayout");
    const Dialog dialog = stage.open({.height = 296,
                                      .title = "Oopss!!",
                                      .tag = Tag::RejoinDialog,
                                      .overlayTag = Tag::RejoinOverlay,
                                      .titleTag = Tag::RejoinTitle,
                                      .z = layer::kRejoin});
    addMessage(dialog, "You are disconnected!!\nDo you want to rejoin the game?")
        .setTag(Tag::RejoinBackground);
    dialog.addButton(0, 2, "btnBlue.png", "YES", Tag::RejoinYes,
                     [stage] { rejoinBtnClicked(stage); });
    // NO closes the dialog and overwrites the stored room id, whereas YES leaves that id
    // untouched.
    dialog.addButton(1, 2, "btnRed.png", "NO", Tag::RejoinNo, dialog.closing([stage] {
        stage.storage.setValueForKey(key::kRejoinRoomId, "");
    }));
}

}  // namespace menu
