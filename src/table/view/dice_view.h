#pragma once

#include <array>

#include "engine/button.h"
#include "table/view/stage.h"

namespace table {

/// The two dice. They start visible and untouchable.
class DiceView {
public:
    explicit DiceView(const Stage& stage);

    /// The dice make themselves untouchable before they call it.
    void onRoll(Callback callback);

    /// Touchable and visible.
    void setDiceTouchEnableTrue();
    /// Untouchable and hidden.
    void setDiceTouchEnableFalse();
    void setDiceColor(int seat);

    /// Tumbles for 0.4 s with the sound, then shows the faces, untouchable. A face without a
    /// picture, such as the -1 of a card's move, leaves the die as it was.
    void animateDice(int face1, int face2);
    /// Dice that are still tumbling show their faces at once.
    void stopRolling();

private:
    void setState(bool visible, bool touchable);
    void loadDiceTexture(int face1, int face2);

    const Stage& stage_;
    std::array<engine::Button*, 2> diceButtons_{};
    /// Points at the dice while they wait to be touched.
    engine::Node* hand_ = nullptr;
};

}  // namespace table
