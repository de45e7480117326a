#pragma once

#include "table/view/stage.h"

/// The last thing a game shows. The caller stops the scene's actions first.
namespace table {

struct GameOverHandlers {
    Callback onShare;
    Callback onBack;
};

/// Who may win on a device: its user, or any of the people who share it.
enum class Winners { DeviceUser, SharingPeople };

/// The winner's name and picture, with `reason` below. The device's user is shown with the stored
/// picture, a person who shares the device with the seat's token.
void renderWinnerPanel(const Stage& stage, int winner, Winners winners, const std::string& reason,
                       GameOverHandlers handlers);
void renderBankruptPanel(const Stage& stage, GameOverHandlers handlers);

}  // namespace table
