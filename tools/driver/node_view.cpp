/*
 * Flattens the running scene, then the overlay if it has children, into one list of what is on
 * screen, with rects in pixels. A recursive walk hands the transform and clip rect down from
 * parent to child and appends to a shared list in drawing order. Hit tests work in points, so rect
 * centres are converted back first.
 */
#include "driver/node_view.h"

#include "engine/button.h"
#include "engine/gauges.h"
#include "engine/label.h"
#include "engine/text_field.h"

namespace driver {

using namespace engine;

namespace {

std::string textOf(const Node& node) {
    if (const auto* label = dynamic_cast<const Label*>(&node)) return label->text();
    if (const auto* button = dynamic_cast<const Button*>(&node)) return button->title();
    if (const auto* field = dynamic_cast<const TextField*>(&node)) return field->text();
    return {};
}

bool isControl(const Node& node) {
    return node.touchEnabled() && (dynamic_cast<const Button*>(&node) != nullptr ||
                                   dynamic_cast<const Slider*>(&node) != nullptr ||
                                   dynamic_cast<const TextField*>(&node) != nullptr);
}

struct Walk {
    Node& scene;
    std::vector<NodeView> views;

    void visit(Node& node, const Transform& parentToPixels, const Rect* clip) {
        if (!node.visible()) return;
        const Transform toPixels = parentToPixels * node.toParent();
        const Rect rect = toPixels(Rect{{}, node.size()});
        // Empty rects are let through because a node without size may still hold children that
        // show. Returning here drops the whole subtree.
        if (clip != nullptr && !rect.empty() && clip->intersection(rect).empty()) return;

        // Points at this call's local, which outlives the recursive calls below.
        if (node.clipping()) clip = &rect;
        const auto& children = node.children();
        auto child = children.begin();
        // Children with a negative zOrder come before their parent in the list. The loop stops at
        // the first other child, so it relies on children being sorted by zOrder.
        for (; child != children.end() && (*child)->zOrder() < 0; ++child) {
            visit(**child, toPixels, clip);
        }
        record(node, rect);
        for (; child != children.end(); ++child) visit(**child, toPixels, clip);
    }

    void record(Node& node, const Rect& rect) {
        const auto* sprite = dynamic_cast<const Sprite*>(&node);
        const bool tappable = isControl(node) && Rect{{}, kViewPixels}.contains(rect.center()) &&
                              scene.hitTest(pixelsToPoints(rect.center())) == &node;
        views.push_back({&node, textOf(node), sprite ? sprite->pictureName() : "", rect, tappable});
    }
};

}  // namespace

std::vector<NodeView> visibleNodes(Director& director) {
    if (director.runningScene() == nullptr) return {};
    Walk walk{*director.runningScene(), {}};
    walk.visit(walk.scene, viewToPixels(kViewPixels), nullptr);
    if (!director.overlay().children().empty()) {
        walk.visit(director.overlay(), viewToPixels(kViewPixels), nullptr);
    }
    // A member of a local is not moved implicitly; without std::move the list would be copied.
    return std::move(walk.views);
}

Vec2 pixelsToPoints(Vec2 pixels) {
    return viewToPixels(kViewPixels).inverse()(pixels);
}

}  // namespace driver
