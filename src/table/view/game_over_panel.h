#pragma once

#include "table/view/stage.h"

/// The last thing a game shows. The caller stops the scene's actions first.
namespace table {

struct GameOverHandlers {
    Callback onShare;
    Callback onBack;
};

/// The winner's name beside the stored picture of the device's user, with `reason` below.
void renderWinnerPanel(const Stage& stage, int winner, const std::string& reason,
                       GameOverHandlers handlers);
void renderBankruptPanel(const Stage& stage, GameOverHandlers handlers);

}  // namespace table
