#include "menu/setup/room_dialogs.h"

#include "base/breadcrumb.h"
#include "base/text.h"

namespace menu {

namespace {

/// Nine digits always fit the stored number.
constexpr std::size_t kLongestRoomCode = 9;

void joinRoomBtnClicked(Stage stage, const std::string& typed, engine::Label& message) {
    if (typed.empty()) return;

    const auto code = base::parseInt(typed);
    if (!code || typed.find_first_not_of("0123456789") != std::string::npos) {
        return message.setText("*Please enter digits only!");
    }
    stage.storage.setIntegerForKey(key::kRoomPrivateCode, *code);
    stage.context.scenes.show(common::SceneId::Online);
}

void backButtonClicked(common::Context& context) {
    context.share.removeListener();
    context.ads.removeListener();
    context.scenes.show(common::SceneId::Menu);
}

void renderJoinRoomLayout(Stage stage) {
    auto& dialog = stage.open({.frame = "LoginBoard1.png", .height = 390, .title = "JOIN ROOM"});
    dialog.overlay().setBackground(palette::kNavy.withAlpha(215));
    addPictureButton(dialog, "Back.png", dialog.at(14 - kDialogWidth / 2, 14), {50, 50}, Tag::None,
                     [stage] { backButtonClicked(stage.context); });

    auto& message =
        Utilities::addtitleLabel(dialog, "*Please enter room code", textStyle(17, kWarning),
                                 dialog.at(0, 104), {kContentWidth, 28});
    Utilities::addPanel(dialog, "text-box1.png", dialog.at(0, 162), {340, 64});
    auto& field = Utilities::addTextFieldInLayout(dialog, "Tap to enter room code", "",
                                                  textStyle(22, engine::kWhite), dialog.at(0, 162),
                                                  {316, 64});
    field.setMaxLength(kLongestRoomCode);
    field.focus();

    const Click join = [stage, &field, &message] {
        joinRoomBtnClicked(stage, field.text(), message);
    };
    field.setEventHandler([join](engine::TextField::Event event) {
        if (event == engine::TextField::Event::Entered) join();
    });
    dialog.addButton("button-red1.png", "JOIN ROOM", dialog.at(0, 250), kWideButton, Tag::None,
                     join);
    Utilities::addtitleLabel(dialog, "*To play the game, you \n should be on latest version",
                             textStyle(15, kMuted), dialog.at(0, 328), {kContentWidth, 50});
}

}  // namespace

void storeRoomMode(common::StorageWrapper& storage, RoomMode mode) {
    storage.setIntegerForKey(key::kRoomPrivateMode, static_cast<int>(mode));
}

void renderPrivateGame(Stage stage) {
    base::breadcrumb("InitialScene/renderPrivateGame");
    auto& dialog = stage.open({.height = 310, .title = stage.context.text("game_lbl")});
    dialog.addCloseButton(Tag::PrivateRoomClose);
    dialog.addButton("button-red1.png", "CREATE ROOM", dialog.at(0, 124), kWideButton,
                     Tag::CreateRoom, [stage] {
                         storeRoomMode(stage.storage, RoomMode::Create);
                         stage.context.scenes.show(common::SceneId::Online);
                     });
    Utilities::addtitleLabel(dialog, "OR", textStyle(18, kMuted), dialog.at(0, 183));
    dialog.addButton("blue-button1.png", "JOIN ROOM", dialog.at(0, 242), kWideButton, Tag::JoinRoom,
                     dialog.closing([stage] {
                         renderJoinRoomLayout(stage);
                         storeRoomMode(stage.storage, RoomMode::Join);
                     }));
}

void renderRejoinLayout(Stage stage) {
    base::breadcrumb("InitialScene/renderRejoinLayout");
    auto& dialog = stage.open({.height = 316,
                               .title = "Oopss!!",
                               .tag = Tag::RejoinDialog,
                               .overlayTag = Tag::RejoinOverlay,
                               .z = layer::kRejoin});
    dialog.title().setTag(Tag::RejoinTitle);
    dialog.addMessage("You are disconnected!!\nDo you want to rejoin the game?", 120)
        .setTag(Tag::RejoinBackground);
    dialog.addButton("btnBlue.png", "YES", dialog.at(-96, 258), kHalfButton, Tag::RejoinYes,
                     [stage] {
                         if (!stage.InternetConnectionAvailable()) {
                             return stage.renderToastLayout("No Internet Connection!!");
                         }
                         stage.context.scenes.show(common::SceneId::Online);
                     });
    dialog.addButton(
        "btnRed.png", "NO", dialog.at(96, 258), kHalfButton, Tag::RejoinNo,
        dialog.closing([stage] { stage.storage.setValueForKey(key::kRejoinRoomId, ""); }));
}

}  // namespace menu
