#include "menu/options/choosers.h"

#include <fmt/core.h>

#include <array>

namespace menu {

using namespace std::chrono_literals;

namespace {

struct Choice {
    const char* name;
    int tag;
    /// What is stored.
    int index;
};

/// In the order shown.
constexpr std::array<Choice, common::kLanguageCount> kLanguages{{
    {"English", 0, 0},
    {"Hindi", 2513, 1},
    {"Indonesia", 2514, 2},
    {"Chinese", 2525, 3},
    {"Bengali", 2529, 7},
    {"Russian", 2531, 9},
    {"French", 2526, 4},
    {"Japanese", 2527, 5},
    {"Malaysian", 2530, 8},
    {"Arabic", 2528, 6},
    {"Gujarati", 2551, 10},
}};

constexpr std::array<Choice, 6> kBoards{{
    {"World", 2521, 0},
    {"India", 2520, 1},
    {"Europe", 2536, 2},
    {"US", 2537, 3},
    {"Indonesia", 2538, 4},
    {"Australia", 2539, 5},
}};

/// Lays the choices out two to a row; `addButton(row, position, choice)` makes each one's button.
template <class Choices, class AddButton>
void fillInPairs(engine::ListView& list, const Choices& choices, Size cell, AddButton addButton) {
    for (std::size_t first = 0; first < choices.size(); first += 2) {
        auto& row = list.addRow({cell.width * 2, cell.height});
        const bool alone = first + 1 == choices.size();
        addButton(row, row.size().at(alone ? 0.5f : 0.25f, 0.5f), choices[first]);
        if (!alone) addButton(row, row.size().at(0.75f, 0.5f), choices[first + 1]);
    }
}

void addTick(engine::Node& button, float side) {
    const Size tick{side, side};
    addPicture(button, "right.png", button.size().at(1, 1) - tick.at(0.35f, 0.35f), tick);
}

void endFirstRun(Stage stage) {
    if (!isFirstRun(stage.storage)) return;
    stage.storage.setIntegerForKey(key::kGameUpdateCount, 1);
    stage.storage.setIntegerForKey(key::kIsGameResumedCount, 0);
    stage.context.scenes.show(common::SceneId::Menu);
}

void selectLanguageBtnClicked(Stage stage, const Choice& language) {
    stage.storage.setIntegerForKey(key::kSelectedLanguage, language.index);
    stage.storage.setValueForKey(key::kShowSelectedLanguage, language.name);
    if (isFirstRun(stage.storage)) return renderSelectBoard(stage);
    stage.context.scenes.show(common::SceneId::Menu);
}

void markChosenBoard(const Dialog& dialog, int chosen) {
    for (const auto& board : kBoards) {
        auto& button = *dialog.body().descendant(board.tag);
        button.removeAllChildren();
        if (board.index == chosen) addTick(button, 38);
    }
}

void selectBoardCountryBtnClicked(Stage stage, const Dialog& dialog, const Choice& board) {
    stage.storage.setIntegerForKey(key::kCountrySelection, board.index);
    markChosenBoard(dialog, board.index);
    stage.renderToastLayout(fmt::format("Selected Country : {}", board.name));
    dialog.layer().run(engine::sequence(engine::wait(0.5s), engine::removeSelf()));
    endFirstRun(stage);
}

}  // namespace

bool isFirstRun(const common::StorageWrapper& storage) {
    return storage.getIntegerForKey(key::kGameUpdateCount) == 0;
}

void renderChangeLaguage(Stage stage, Click onClosed) {
    const Dialog dialog = stage.open({.frame = "Language.png",
                                      .height = 530,
                                      .title = "SELECT LANGUAGE",
                                      .tag = Tag::LanguageDialog,
                                      .overlayTag = Tag::LanguageOverlay});
    if (onClosed) stage.addCloseButton(dialog, Tag::LanguageClose, std::move(onClosed));

    const std::string current = stage.storage.getValueForKey(key::kShowSelectedLanguage);
    fillInPairs(
        addList(dialog, 90, 0), kLanguages, {184, 68},
        [&](engine::Node& row, Vec2 position, const Choice& language) {
            auto& button = Utilities::addButton(
                row, {"usergo.png", language.name, textStyle(20, engine::kWhite), {172, 56}},
                position, language.tag,
                dialog.closing([stage, language] { selectLanguageBtnClicked(stage, language); }));
            if (language.name == current) addTick(button, 28);
        });
}

void renderSelectBoard(Stage stage) {
    const Dialog dialog = stage.open({.frame = "selectplayer_bg.png",
                                      .height = 600,
                                      .title = stage.context.text("select_board_lbl"),
                                      .tag = Tag::BoardDialog,
                                      .overlayTag = Tag::BoardOverlay});
    stage.addCloseButton(dialog, Tag::BoardClose, [stage] { endFirstRun(stage); });

    auto& list = addList(dialog, 88, 1);
    list.setTag(Tag::BoardList);
    fillInPairs(list, kBoards, {190, 160}, [&](engine::Node& row, Vec2 position, Choice board) {
        addPictureButton(
            row, fmt::format("board{}.png", board.index), position, {180, 150}, board.tag,
            [stage, dialog, board] { selectBoardCountryBtnClicked(stage, dialog, board); });
    });
    markChosenBoard(dialog, stage.storage.getIntegerForKey(key::kCountrySelection));
}

}  // namespace menu
