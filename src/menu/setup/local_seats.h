#pragma once

#include "menu/ui/stage.h"

namespace menu {

/// The dialog in which the people who share this device pick their colours and type their names.
class LocalSeats {
public:
    LocalSeats(Stage stage, Click onPlay, Click onClosed)
        : stage_(stage), onPlay_(std::move(onPlay)), onClosed_(std::move(onClosed)) {}

    /// Shows a fresh dialog for that many seats, in place of the one on screen.
    void renderSelectPlayersLayout(int seats);
    /// The dialog that a local game opens with.
    void renderSelectTwoPlayersLayout();

    /// Stores the colours, and the names if they are valid; otherwise it says so and returns false.
    bool setTxtUsername();

private:
    void addTabs(const Dialog& dialog, int seats);
    void selectPlayersBtnClick(int seats);
    /// The colour buttons of the first, second and third seat.
    void select2PlayerBtnClick(int color);
    void selectPlayerBtnClick(int color);
    void select3PlayerBtnClick(int color);
    void chooseColor(int seat, int color);
    /// The seats' colours in seat order.
    void set2PlayerSequence(int first, int second);
    void set3PlayerSequence(int first, int second, int third);
    void writePlayerSequence(const std::vector<int>& colors);
    void fillChoosingSeat(engine::Node& row, int seat);
    void fillFixedSeat(engine::Node& row, int seat);
    void addNameField(engine::Node& row, int seat, std::string_view frame, Vec2 position,
                      Size size);
    void showColors();

    Stage stage_;
    Click onPlay_;
    Click onClosed_;
    engine::NodeRef<engine::Node> dialog_;
    std::vector<int> colors_;
    std::vector<engine::NodeRef<engine::TextField>> nameFields_;
};

}  // namespace menu
