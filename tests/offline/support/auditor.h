#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <stdexcept>

#include "offline/support/offline_app.h"

namespace support {

class Stalled : public std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// Lets the tap bot play the app's game and watches every frame. It throws when an invariant
/// breaks, money moves that no rule explains, a seat is passed over, the screen disagrees with the
/// state, the engine reports a problem, or the game stalls.
class Auditor {
public:
    explicit Auditor(OfflineApp& app);

    /// Plays until the game-over panel is up, or until `stop` holds.
    void play(const std::function<bool()>& stop = {});

    int turns() const { return turns_; }
    /// The tags of every control that was tapped.
    const std::set<int>& tapped() const { return tapped_; }

private:
    void observe();
    void checkTurn();
    void checkMoney(const rulebook::GameState& now);
    std::optional<int> explainByLanding(const rulebook::GameState& now,
                                        const std::vector<int>& changes);
    void checkScreen();

    OfflineApp& app_;
    const table::Table& table_;
    rulebook::GameState before_;
    int turn_;
    int turns_ = 0;
    bool rolled_ = false;
    /// A resumed turn may end without a roll: it was saved before its roll, in debt, or at its
    /// landing.
    bool resumed_;
    bool auctioning_ = false;
    /// Whether the square that each seat stands on has had its effect.
    std::array<bool, rulebook::kMaxSeats> charged_{};
    engine::Seconds lastTurnChange_;
    std::set<int> tapped_;
    /// The money of every seat, and the bank's takings less its payouts since then.
    std::int64_t moneyAtStart_;
    std::int64_t bankTakings_ = 0;
};

}  // namespace support
