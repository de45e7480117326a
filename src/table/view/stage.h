#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/node.h"
#include "table/view/tags.h"

namespace common {
struct Context;
}

namespace table {

using Callback = std::function<void()>;

/// Which of the two game scenes is shown. They differ in a few tags, texts and pictures.
enum class Venue { Offline, Online };

/// How a seat appears.
struct SeatLook {
    std::string name;
    /// 0 to 3.
    int colour = 0;
    /// A picture's name or an https address.
    std::string picture;

    /// Online only: the flag's frame, such as "77.png", and the figures of the player card.
    std::string flag{};
    int coins = 0;
    int gamesPlayed = 0;
    int gamesWon = 0;
};

/// What every view needs: the node to draw on, the board's country, the texts and who sits where.
class Stage {
public:
    Stage(common::Context& context, engine::Node& scene, Venue venue, int country,
          std::vector<SeatLook> seats = {});

    common::Context& context() const { return context_; }
    engine::Node& scene() const { return scene_; }
    bool isOnline() const { return venue_ == Venue::Online; }
    int country() const { return country_; }

    int seatCount() const { return static_cast<int>(seats_.size()); }
    bool isSeat(int seat) const { return seat >= 0 && seat < seatCount(); }
    const SeatLook& seat(int seat) const { return seats_.at(seat); }

    /// A text of the selected language, with the board's currency in place of the rupee sign.
    std::string text(std::string_view key) const;
    /// The board's currency sign.
    std::string_view currency() const;
    /// The amount behind the board's currency sign.
    std::string money(int amount) const;
    int language() const;
    bool isRightToLeft() const;

    /// Silent while the sound setting is off.
    void playSoundOnce(std::string_view file) const;
    /// A handler that plays the click and then calls `next`.
    Callback clicking(Callback next) const;
    /// Leaves the scene's name and the method's with the crash reporter.
    void breadcrumb(std::string_view method) const;

    /// These three look at the scene's own children only.
    engine::Node* find(Tag tag) const;
    bool isShown(Tag tag) const { return find(tag) != nullptr; }
    void removeLayout(Tag tag) const;
    /// Closes every dialog that belongs to a turn, and the Done bar.
    void removeAllLayouts() const;
    /// The same, but a city's card that the player is reading stays.
    void removeTurnLayouts() const;

private:
    common::Context& context_;
    engine::Node& scene_;
    Venue venue_;
    int country_;
    std::vector<SeatLook> seats_;
};

}  // namespace table
