/*
 * Drives the menus as a user would, tapping views found by tag, text or image, so that a test
 * reaches a game in a call or two. reachMainView comes first; the functions that start, resume or
 * join a game begin at the mode buttons.
 */
#include "support/menu_taps.h"

#include <fmt/core.h>

#include "menu/ui/tags.h"

namespace support {

using menu::MenuMode;
using menu::Tag;

namespace {

// The choice of a new game is not always offered, so it is tapped only when shown.
void startNew(TestApp& app, MenuMode mode) {
    app.tapOn({.tag = mode});
    if (app.shows({.tag = Tag::NewGame})) app.tapOn({.tag = Tag::NewGame});
}

void chooseSeatCount(TestApp& app, int seats) {
    // A count other than 2 or 3 picks four seats.
    app.tapOn({.tag = seats == 2 ? Tag::TwoSeats : seats == 3 ? Tag::ThreeSeats : Tag::FourSeats});
    app.tapOn({.tag = Tag::SeatCountPlay});
}

}  // namespace

void reachMainView(TestApp& app, const std::string& name, const std::string& language) {
    app.advanceUntil([&] { return app.sceneName() == "InitialScene"; });
    // When this flag is stored as true, the login is skipped and name and language go unused.
    if (app.storage().getBoolForKey(common::key::kIsFirstLaunch)) return;

    app.tapOn({.text = "Guest Login"});
    typeIntoField(app, name);
    app.tapOn({.image = "usergo.png"});
    app.tapOn({.text = language});
    app.tapOn({.image = "board0.png"});
}

void typeIntoField(TestApp& app, std::string_view text, std::size_t field) {
    // The field index counts text fields alone, in tree order; at() throws if there are too few.
    auto fields = app.tree();
    std::erase_if(fields, [](const auto& view) { return view.node->typeName() != "TextField"; });
    app.tap(fields.at(field).rect.center());
    app.type(text);
}

void startComputerGame(TestApp& app, int seats, int color) {
    startNew(app, MenuMode::VS_COMPUTER);
    chooseSeatCount(app, seats);
    app.tapOn({.tag = Tag::FirstColor + color});
    app.tapOn({.tag = Tag::ColorPlay});
}

void startLocalGame(TestApp& app, int seats) {
    startNew(app, MenuMode::LOCAL);
    // Two seats need no tap; for three, the text is "3P".
    if (seats != 2) app.tapOn({.text = fmt::format("{}P", seats)});
    app.tapOn({.tag = Tag::LocalPlay});
}

void resumeGame(TestApp& app, MenuMode mode) {
    app.tapOn({.tag = mode});
    app.tapOn({.tag = Tag::Resume});
}

void startOnlineGame(TestApp& app, int seats) {
    app.tapOn({.tag = MenuMode::ONLINE});
    chooseSeatCount(app, seats);
}

void createPrivateRoom(TestApp& app) {
    app.tapOn({.tag = MenuMode::PRIVATE});
    app.tapOn({.tag = Tag::CreateRoom});
}

void joinPrivateRoom(TestApp& app, const std::string& code) {
    app.tapOn({.tag = MenuMode::PRIVATE});
    app.tapOn({.tag = Tag::JoinRoom});
    typeIntoField(app, code);
    app.tapOn({.image = "button-red1.png"});
}

}  // namespace support
