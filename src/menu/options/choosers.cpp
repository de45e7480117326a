/*
 * Shows the language and board choosers and stores what is picked. Both lay their table out in a
 * list two buttons at a time, through the same pairing and row helpers. Outside the first run each
 * works alone: a language restarts the menu scene, a board just closes its dialog. In the first
 * run the language click opens the board chooser, and answering or closing that one raises the
 * stored counter, which ends the first run and shows the menu again.
 */
#include "menu/options/choosers.h"

#include <fmt/core.h>

#include <algorithm>
#include <array>

namespace menu {

using namespace std::chrono_literals;

namespace {

// One button of a chooser. The place in the table sets only where it is shown, so entries can be
// reordered freely as long as each keeps its index: Bengali is shown fifth but stored as 7.
struct Choice {
    // For languages this text is stored as well, and is compared with the stored one to place the
    // tick. Renaming a language therefore loses the tick for players who picked it under the old
    // name.
    const char* name;
    // Identifies the button's node. Boards are looked up by it, so it must be unique within the
    // dialog.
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

// The index is also part of the picture's name, from board0.png to board5.png, so a new board
// needs a picture to match.
constexpr std::array<Choice, 6> kBoards{{
    {"World", 2521, 0},
    {"India", 2520, 1},
    {"Europe", 2536, 2},
    {"US", 2537, 3},
    {"Indonesia", 2538, 4},
    {"Australia", 2539, 5},
}};

/// A row of the choices `first` to `last`; `addButton(row, position, choice)` makes each button.
template <class Choices, class AddButton>
void addRowOf(engine::ListView& list, const Choices& choices, Size cell, std::size_t first,
              std::size_t last, AddButton& addButton) {
    // The row is always two cells wide, even for a single button, which is then centred. With
    // cells of 184 the row is 368 wide: two buttons sit at 0.25 and 0.75, that is 92 and 276, and
    // a single one at 0.5, that is 184.
    auto& row = list.addRow({cell.width * 2, cell.height});
    const float count = static_cast<float>(last - first + 1);
    for (std::size_t index = first; index <= last; ++index) {
        addButton(row, row.size().at((static_cast<float>(index - first) + 0.5f) / count, 0.5f),
                  choices[index]);
    }
}

template <class AddButton>
void loadDataInLanguageListView(engine::ListView& list, std::size_t first, std::size_t last,
                                AddButton& addButton) {
    // The cell is 12 larger each way than the 172 by 56 button, which leaves a margin of 6 around
    // it.
    addRowOf(list, kLanguages, {184, 68}, first, last, addButton);
}

template <class AddButton>
void loadBoardInListView(engine::ListView& list, std::size_t first, std::size_t last,
                         AddButton& addButton) {
    addRowOf(list, kBoards, {190, 160}, first, last, addButton);
}

/// Calls `addRow(first, last)` for the choices two at a time.
template <class Choices, class AddRow>
void inPairs(const Choices& choices, AddRow addRow) {
    for (std::size_t first = 0; first < choices.size(); first += 2) {
        // `last` is inclusive and is held at the final entry. The 11 languages give the pairs 0-1
        // to 8-9 and then 10-10, a row of one. An empty table never gets here, so `size() - 1`
        // can't wrap around.
        addRow(first, std::min(first + 1, choices.size() - 1));
    }
}

void addTick(engine::Node& button, float side) {
    const Size tick{side, side};
    // Puts the tick on the upper right corner, reaching over the edge by 0.15 of its side: a tick
    // of 28 is centred 9.8 inside the corner and sticks out by 4.2.
    addPicture(button, "right.png", button.size().at(1, 1) - tick.at(0.35f, 0.35f), tick);
}

void endFirstRun(Stage stage) {
    // Both ways out of the board chooser come through here, also long after the first run. Without
    // this check, each later board change would reset the resume counter and restart the menu.
    if (!isFirstRun(stage.storage)) return;
    stage.storage.setIntegerForKey(key::kGameUpdateCount, 1);
    stage.storage.setIntegerForKey(key::kIsGameResumedCount, 0);
    stage.context.scenes.show(common::SceneId::Menu);
}

void selectLanguageBtnClicked(Stage stage, const Choice& language) {
    stage.storage.setIntegerForKey(key::kSelectedLanguage, language.index);
    stage.storage.setValueForKey(key::kShowSelectedLanguage, language.name);
    // The counter is still 0 at this point, so the first run goes on to the board. Only the board
    // step ends it, and a player who leaves in between is asked for the language again at the next
    // start.
    if (isFirstRun(stage.storage)) return renderSelectBoard(stage);
    stage.context.scenes.show(common::SceneId::Menu);
}

// Needs a button for every board in the dialog, because the result of the lookup is used without a
// test. Clearing each button first takes the tick off the previous choice; an index that fits no
// board leaves all of them without one.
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
    // The dialog stays for half a second so that the moved tick can be seen before it goes.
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
    auto addButton = [&](engine::Node& row, Vec2 position, const Choice& language) {
        // The click handler copies the stage and the entry because it runs after this function has
        // returned. The surrounding lambda may capture by reference, as it is only used while the
        // list is being filled.
        auto& button = Utilities::addButton(
            row, {"usergo.png", language.name, textStyle(20, engine::kWhite), {172, 56}}, position,
            language.tag,
            dialog.closing([stage, language] { selectLanguageBtnClicked(stage, language); }));
        if (language.name == current) addTick(button, 28);
    };
    auto& list = addList(dialog, 90, 0);
    inPairs(kLanguages, [&](std::size_t first, std::size_t last) {
        loadDataInLanguageListView(list, first, last, addButton);
    });
}

void renderSelectBoard(Stage stage) {
    const Dialog dialog = stage.open({.frame = "selectplayer_bg.png",
                                      .height = 600,
                                      .title = stage.context.text("select_board_lbl"),
                                      .tag = Tag::BoardDialog,
                                      .overlayTag = Tag::BoardOverlay});
    // Closing counts as an answer: the stored board stays as it is and the first run ends.
    stage.addCloseButton(dialog, Tag::BoardClose, [stage] { endFirstRun(stage); });

    auto& list = addList(dialog, 88, 1);
    list.setTag(Tag::BoardList);
    auto addButton = [&](engine::Node& row, Vec2 position, const Choice& board) {
        addPictureButton(
            row, fmt::format("board{}.png", board.index), position, {180, 150}, board.tag,
            [stage, dialog, board] { selectBoardCountryBtnClicked(stage, dialog, board); });
    };
    inPairs(kBoards, [&](std::size_t first, std::size_t last) {
        loadBoardInListView(list, first, last, addButton);
    });
    // Must come after the rows are filled, since it looks up all the board buttons.
    markChosenBoard(dialog, stage.storage.getIntegerForKey(key::kCountrySelection));
}

}  // namespace menu
