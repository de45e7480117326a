#pragma once

#include "menu/setup/menu_mode.h"
#include "support/test_app.h"

/// Takes an app through the main menu by taps, as a player would.
namespace support {

/// From the splash; in an empty data folder by way of the guest login and both choosers.
void reachMainView(TestApp& app, const std::string& name = "Ada",
                   const std::string& language = "English");

/// Taps the visible text field of that number, counted in drawing order, and types.
void typeIntoField(TestApp& app, std::string_view text, std::size_t field = 0);

void startComputerGame(TestApp& app, int seats = 2, int color = 0);
void startLocalGame(TestApp& app, int seats = 2);
void resumeGame(TestApp& app, menu::MenuMode mode);
void startOnlineGame(TestApp& app, int seats = 2);
void createPrivateRoom(TestApp& app);
void joinPrivateRoom(TestApp& app, const std::string& code);

}  // namespace support
