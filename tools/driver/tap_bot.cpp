/*
 * Picks the next tap by a weighted draw over the buttons and sliders that can be reached in a
 * scene. Each direct child of the scene counts as a dialog, and its tag decides how the controls
 * below it are weighed. Controls of weight zero or covered by something else drop out before the
 * draw. The result is a point in the scene with the tags of the dialog and the control.
 */
#include "driver/tap_bot.h"

#include <vector>

#include "engine/button.h"
#include "engine/gauges.h"
#include "table/view/tags.h"

namespace driver {
namespace {

using table::Tag;

struct Choice {
    engine::Node* control;
    Tag dialog;
    int weight;
};

Tag tagOf(const engine::Node& node) {
    return static_cast<Tag>(node.tag().value);
}

bool isSquareButton(const engine::Node& control) {
    return control.name().starts_with("Button-");
}

/// In debt, GIVE UP is so light that whatever raises money comes first.
int weightInBars(const engine::Sprite& button) {
    // Tested before the gray picture, so a DoneButton keeps its weight whatever its picture is.
    if (tagOf(button) == Tag::DoneButton) return button.name() == "Done" ? 600 : 1;
    if (button.pictureName().ends_with("_Gray.png")) return 2;
    switch (tagOf(button)) {
        case Tag::Build: return 400;
        case Tag::Redeem: return 100;
        case Tag::Trade: return 50;
        default: return 25;
    }
}

/// How much the bot likes a control, compared with the others that it can reach.
int weightOf(Tag dialog, const engine::Sprite& control) {
    const Tag tag = tagOf(control);
    switch (dialog) {
        case Tag::Die: return 20;
        case Tag::BottomBar:
        case Tag::DoneBar: return weightInBars(control);
        case Tag::BuyDialog: return tag == Tag::Buy ? 6 : 1;
        case Tag::AuctionDialog: return tag == Tag::Bid ? 2 : 1;
        case Tag::CityList: return tag == Tag::CityListClose ? 1 : 4;
        case Tag::BuildDialog:
        case Tag::SellDialog: return tag == Tag::BuildingsDone ? 5 : 1;
        case Tag::TradeDialog: return tag == Tag::TradeCancel ? 1 : 2;
        case Tag::QuitDialog: return tag == Tag::QuitNo ? 1 : 0;
        case Tag::CityCard:
        case Tag::PrisonDialog:
        case Tag::OfferDialog:
        case Tag::PassToBidder:
        case Tag::PassToOwner: return 1;
        default: return 0;
    }
}

template <class Visit>
void forEachControl(engine::Node& node, const Visit& visit) {
    // A hidden node hides its whole subtree, so its children are not looked at.
    if (!node.visible()) return;
    if (node.touchEnabled() &&
        (dynamic_cast<engine::Button*>(&node) || dynamic_cast<engine::Slider*>(&node))) {
        // The cast is unchecked and relies on both Button and Slider being sprites.
        visit(static_cast<engine::Sprite&>(node));
    }
    for (const auto& child : node.children()) forEachControl(*child, visit);
}

/// With `browsing`, the squares of the board count too, as long as there is something else to do.
std::vector<Choice> choicesIn(engine::Scene& scene, bool browsing) {
    std::vector<Choice> choices;
    bool awaited = false;
    for (const auto& child : scene.children()) {
        const Tag dialog = tagOf(*child);
        forEachControl(*child, [&](engine::Sprite& control) {
            const bool square = isSquareButton(control);
            const int weight = square ? static_cast<int>(browsing) : weightOf(dialog, control);
            // The hit test at the centre leaves out controls that lie under another node.
            if (weight == 0 || scene.hitTest(control.worldRect().center()) != &control) return;
            choices.push_back({&control, dialog, weight});
            awaited = awaited || !square;
        });
    }
    // Squares alone do not mean that the game is waiting for a person, so they are dropped unless
    // another control was found.
    if (!awaited) choices.clear();
    return choices;
}

}  // namespace

std::optional<TapBot::Tap> TapBot::choose(engine::Scene& scene) {
    const std::vector<Choice> choices = choicesIn(scene, random_.between(1, 50) == 1);
    int total = 0;
    for (const Choice& choice : choices) total += choice.weight;

    // With weights 6 and 1 the draw is 1 to 7. A 6 falls to 0 at the first choice and takes it; a
    // 7 leaves 1, which the second choice brings to 0.
    int draw = random_.between(1, total);
    for (const Choice& choice : choices) {
        draw -= choice.weight;
        if (draw > 0) continue;

        // A slider reaches up to all the seat's money, of which a small part is plenty.
        const bool slider = dynamic_cast<engine::Slider*>(choice.control) != nullptr;
        const engine::Rect rect = choice.control->worldRect();
        // Buttons are tapped at the centre, the point that choicesIn has tested.
        const float across = slider ? random_.real(0.02f, 0.35f) : 0.5f;
        return Tap{rect.origin + rect.size.at(across, 0.5f), table::number(choice.dialog),
                   choice.control->tag().value};
    }
    // Reached only with no choices, since the draw never exceeds the sum of the weights.
    return std::nullopt;
}

}  // namespace driver
