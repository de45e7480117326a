/*
 * Gets an app into an offline game by writing the choices to storage and opening the offline
 * scene, which finds them there. `playFrom` builds on this: it saves an arranged position and then
 * resumes it. The helpers that reach inside the scene go through `sceneOf`, which throws when no
 * offline game is running. The others work on the screen, waiting for a control or a dialog before
 * they tap or measure.
 */
#include "offline/support/offline_app.h"

#include <stdexcept>

#include "offline/game_play_scene.h"

namespace support {

namespace key = common::key;
using table::Tag;

void OfflineApp::start(Mode mode, int seats, int board) {
    // A digit for each seat with dashes between: two seats take three characters, "2-0", and four
    // take all seven.
    const std::string colours = std::string("2-0-3-1").substr(0, 2 * seats - 1);
    storage().setIntegerForKey(key::kGameSelectionType, 0);
    storage().setIntegerForKey(key::kCountrySelection, board);
    storage().setBoolForKey(key::kHasVirtualPlayer, mode == Mode::VsComputer);
    storage().setValueForKey(key::kUserName, "Anne-Marie");
    storage().setValueForKey(key::kUserNameSequence, "Ann-Bob--Dee");
    storage().setValueForKey(
        mode == Mode::Local ? key::kPlayerSequence : key::kVirtualPlayerSequence, colours);
    open(common::SceneId::Offline);
}

void OfflineApp::resume(Mode mode) {
    storage().setIntegerForKey(key::kGameSelectionType, 1);
    storage().setIntegerForKey(key::kGameMode, static_cast<int>(mode));
    open(common::SceneId::Offline);
}

void OfflineApp::quit() {
    back();
    tapOn({Tag::QuitYes});
}

namespace {

offline::gamePlayScene& sceneOf(OfflineApp& app) {
    auto* scene = dynamic_cast<offline::gamePlayScene*>(app.director().runningScene());
    if (!scene) throw std::runtime_error("there is no offline game");
    return *scene;
}

}  // namespace

// The pointer leads into the scene's own auction, so it must not be kept beyond it.
const rulebook::Auction* OfflineApp::auction() {
    const auto& auction = sceneOf(*this).game()->auctioneer().auction();
    return auction ? &*auction : nullptr;
}

void OfflineApp::settle() {
    sceneOf(*this).leaving();
}

bool OfflineApp::leaveAndResumeInMemory() {
    std::optional<offline::SavedGame> game = sceneOf(*this).leaving();
    if (!game) return false;
    // The mode is read from the flag that `start` stored.
    const offline::GameSetup setup{
        .mode = storage().getBoolForKey(key::kHasVirtualPlayer) ? Mode::VsComputer : Mode::Local,
        .game = std::move(game),
        .resumed = true};
    director().replaceScene(
        [this, setup] { return std::make_unique<offline::gamePlayScene>(context(), setup); });
    frame();
    return true;
}

// Players are named by letter from their seat, so seat 2 is "C".
offline::SavedGame OfflineApp::position(int seats) {
    offline::SavedGame game{.state = {.cities = table::loadBoard(context(), 0).cities.value()}};
    for (int seat = 0; seat < seats; ++seat) {
        rulebook::addPlayer(game.state, seat);
        game.playerNames.emplace_back(1, 'A' + seat);
    }
    return game;
}

void OfflineApp::playFrom(Mode mode, const offline::SavedGame& game) {
    storage().setIntegerForKey(key::kIsGameResumedCount, 1);
    offline::SavedGames saves(context().settings.dataFolder, storage());
    if (saves.saveGameData(mode, game)) resume(mode);
    if (!table()) throw std::runtime_error("the position cannot be played: " + describeScreen());
}

void OfflineApp::press(const Query& control) {
    advanceUntil([&] { return canTap(control); }, engine::Seconds(20));
    tapOn(control);
}

void OfflineApp::roll(int die1, int die2) {
    advanceUntil([&] { return canTap({Tag::Die}); }, engine::Seconds(30));
    // The pair goes in before the tap and ahead of any pair still queued.
    context().loadedDice.push_front({die1, die2});
    tapOn({Tag::Die});
}

// The time runs from this call, so call it straight after the action to be timed.
double OfflineApp::secondsUntil(Tag dialog) {
    const engine::Seconds before = elapsed();
    if (!advanceUntil([&] { return isUp(dialog); })) {
        throw std::runtime_error(std::to_string(number(dialog)) +
                                 " never came: " + describeScreen());
    }
    return (elapsed() - before).count();
}

std::string OfflineApp::turnButton() {
    secondsUntil(Tag::DoneBar);
    return table()->stage().find(Tag::DoneBar)->descendant(Tag::DoneButton)->name();
}

}  // namespace support
