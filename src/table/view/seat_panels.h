#pragma once

#include "engine/gauges.h"
#include "engine/label.h"
#include "table/view/stage.h"

namespace table {

/// What is laid over the picture of a seat that is out of an online game.
enum class Departure { Left, Bankrupt };

/// One panel in each corner of the screen. A seat without a panel is ignored by every call.
class SeatPanels {
public:
    explicit SeatPanels(const Stage& stage);

    void setMoney(int seat, int money);
    void hideMoney(int seat);

    /// Only one seat blinks at a time.
    void blinkBackground(int seat);
    void stopBlinkingBackground();

    /// Offline: drains the colour from the panel of a seat that is out.
    void greyOut(int seat);
    /// Online: a later mark replaces an earlier one.
    void markDeparture(int seat, Departure departure);

    /// Online: the ring around one seat's picture; the others' are hidden.
    void showTimer(int seat, float percent);
    void hideTimer();

    /// The seat's panel, a child of the scene, for placing chat bubbles; null when there is none.
    engine::Node* panel(int seat) const;

private:
    struct Panel {
        engine::Node* root = nullptr;
        engine::Node* halo = nullptr;
        engine::Node* box = nullptr;
        engine::Node* picture = nullptr;
        engine::Label* money = nullptr;
        engine::RadialTimer* timer = nullptr;
        engine::NodeRef<engine::Node> departure;
        bool greyed = false;
    };

    void setPlayerLayouts();
    /// Online: the ring of each seat's turn time.
    void renderGameTurnIndicatorResources();
    Panel build(int seat) const;

    const Stage& stage_;
    std::vector<Panel> panels_;
};

}  // namespace table
