#pragma once

#include "offline/saved_game.h"
#include "rulebook/bidding.h"
#include "support/test_app.h"
#include "table/table.h"

namespace support {

/// The app, with short cuts into an offline game that stand in for the menu.
class OfflineApp : public TestApp {
public:
    using Mode = common::SavedGameMode;
    using TestApp::TestApp;

    void start(Mode mode, int seats, int board = 0);
    void resume(Mode mode);
    /// Yes in the quit dialog.
    void quit();
    /// Leaves the game and resumes it at once from what leaving would save, without saving it.
    /// False, with the game left as it was, when there would be nothing to resume.
    bool leaveAndResumeInMemory();
    /// Lets what is under way happen at once, as leaving does, and stays in the game.
    void settle();

    /// A game on the first board that nobody has moved in, to be arranged and given to `playFrom`.
    offline::SavedGame position(int seats);
    void playFrom(Mode mode, const offline::SavedGame& game);

    const rulebook::GameState& state() { return table()->state(); }
    int turn() { return table()->currentTurnIndex(); }
    int money(int seat) { return table()->player(seat).money; }
    bool isUp(table::Tag dialog) { return table()->stage().isShown(dialog); }
    /// The auction under way, or null.
    const rulebook::Auction* auction();

    /// Waits until the control can be tapped, and taps it.
    void press(const Query& control);
    void press(table::Tag control) { press(Query{control}); }
    void roll(int die1, int die2);
    /// Waits for the dialog; returns how long that took.
    double secondsUntil(table::Tag dialog);
    /// The name of the Done bar's button, once there is one.
    std::string turnButton();
};

}  // namespace support
