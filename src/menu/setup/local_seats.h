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

    /// Stores the colours, and the names if they are valid; otherwise it says so and returns false.
    bool setTxtUsername();

private:
    void addTabs(const Dialog& dialog, int seats);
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
