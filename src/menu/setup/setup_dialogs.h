#pragma once

#include "menu/ui/stage.h"

/// The questions on the way to a game. Each dialog closes itself before it calls back.
namespace menu {

struct ResumeChoice {
    Click resume;
    Click startNew;
    Click cancel;
};

void renderGameSelectionLayout(Stage stage, const ResumeChoice& choice);

/// Stores the number of seats as it is picked. Online rooms do not come with three.
void renderPlayerSelectionLayout(Stage stage, bool offerThreeSeats, Click onPlay);

/// Stores the colours of all seats as the player's is picked.
void renderSelectColorLayout(Stage stage, Click onPlay);

/// What a player short of coins sees in place of the game.
void renderCollectFreeCoinView(Stage stage, Click onAccept);

}  // namespace menu
