/*
 * Maintains a tree of nodes with their drawing order, transforms, touch search and timed work.
 * Changes of order only clear a flag, and children() sorts when next asked. Removal expires a
 * subtree and stops its work at once, but hands the node to the director, so the object outlives
 * the callback that removed it. Actions and timers live in an agenda, made on first use, that
 * enlists its node with the director.
 */
#include "engine/node.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "engine/agenda.h"
#include "engine/director.h"

namespace engine {

Node::Node() : id_(++Director::get().lastNodeId_) {}

Node::~Node() = default;

Node& Node::addChild(std::unique_ptr<Node> node) {
    node->parent_ = this;
    // Whatever is added below a removed node is retired as well, so nothing can start there.
    if (expired()) node->retire();
    if (!children_.empty() && children_.back()->zOrder_ > node->zOrder_) sorted_ = false;
    requestRedraw();
    return *children_.emplace_back(std::move(node));
}

void Node::removeFromParent() {
    if (parent_ == nullptr) return;
    auto& siblings = parent_->children_;
    const auto self = std::ranges::find(siblings, this, &std::unique_ptr<Node>::get);
    // Ownership moves to the director before the slot is erased; erasing first would destroy the
    // node while its own code may be running.
    Director::get().removed_.push_back(std::move(*self));
    siblings.erase(self);
    parent_ = nullptr;
    retire();
    requestRedraw();
}

void Node::retire() {
    // Comes first because run() and startTimer() refuse expired nodes.
    expire();
    stopAllActions();
    unscheduleAll();
    for (const auto& node : children_) node->retire();
}

void Node::removeChild(Tag tag) {
    // Untagged nodes share the default tag, so without this check the first untagged child would
    // be removed.
    if (tag == Tag{}) return;
    if (Node* found = child(tag)) found->removeFromParent();
}

void Node::removeAllChildren() {
    while (!children_.empty()) children_.back()->removeFromParent();
}

const std::vector<std::unique_ptr<Node>>& Node::children() const {
    if (!sorted_) {
        // The sort is not stable, but the unique id settles equal z-orders.
        std::ranges::sort(children_, {},
                          [](const auto& node) { return std::pair(node->zOrder_, node->id_); });
        sorted_ = true;
    }
    return children_;
}

Node* Node::child(Tag tag) const {
    const auto found = std::ranges::find(children(), tag, &Node::tag_);
    return found == children_.end() ? nullptr : found->get();
}

Node* Node::childNamed(std::string_view name) const {
    const auto found = std::ranges::find(children(), name, &Node::name_);
    return found == children_.end() ? nullptr : found->get();
}

// A direct child wins over a deeper match. After that, the subtrees are searched depth first in
// drawing order, as child() has already had children_ sorted.
Node* Node::descendant(Tag tag) const {
    if (Node* found = child(tag)) return found;
    for (const auto& node : children_) {
        if (Node* found = node->descendant(tag)) return found;
    }
    return nullptr;
}

void Node::setZOrder(int zOrder) {
    if (zOrder != zOrder_ && parent_ != nullptr) parent_->sorted_ = false;
    change(zOrder_, zOrder);
}

Transform Node::toParent() const {
    Transform transform{{scale_.x, 0}, {0, scale_.y}, {}};
    if (rotation_ != 0) {
        const float radians = rotation_ * std::numbers::pi_v<float> / 180;
        const float cosine = std::cos(radians);
        const float sine = std::sin(radians);
        transform = {Vec2{cosine, -sine} * scale_.x, Vec2{sine, cosine} * scale_.y, {}};
    }
    // Shifts the origin so that the anchor point lands on position_. A node of 100 by 40, anchored
    // at its centre, scaled by 2 and placed at (200, 100), gets the origin (100, 60).
    transform.origin = position_ - transform(size_.at(anchor_.x, anchor_.y));
    return transform;
}

Transform Node::toWorld() const {
    return parent_ == nullptr ? toParent() : parent_->toWorld() * toParent();
}

Node* Node::hitTest(Vec2 inParent) {
    if (!visible_ || (!touchEnabled_ && children_.empty())) return nullptr;
    const Vec2 local = toParent().inverse()(inParent);
    if (clipping_ && !Rect{{}, size_}.contains(local)) return nullptr;

    // Children are tried from the topmost down. With z-orders 2, 0 and -1, this node comes after
    // 0, and the child at -1 gets the touch only where this node is not hit.
    const bool hit = touchEnabled_ && touchArea().contains(local);
    const auto& ordered = children();
    // NOLINTNEXTLINE(modernize-loop-convert): clang 14 cannot parse the reverse view.
    for (auto node = ordered.rbegin(); node != ordered.rend(); ++node) {
        if (hit && (*node)->zOrder_ < 0) break;
        if (Node* found = (*node)->hitTest(local)) return found;
    }
    return hit ? this : nullptr;
}

Agenda& Node::agenda() {
    if (!agenda_) agenda_ = std::make_unique<Agenda>();
    // The flag keeps the node from entering the director's list twice.
    if (!std::exchange(agenda_->enlisted, true)) Director::get().animated_.emplace_back(this);
    return *agenda_;
}

void Node::run(Action action, Tag tag) {
    if (!expired()) agenda().run(std::move(action), tag, Director::get().frame_);
}

bool Node::isRunning(Tag actionTag) const {
    return agenda_ && agenda_->isRunning(actionTag);
}

void Node::stopAction(Tag actionTag) {
    if (agenda_) agenda_->stop(actionTag);
}

void Node::stopAllActions() {
    if (agenda_) agenda_->stopAll();
}

void Node::startTimer(std::string_view key, Seconds interval, bool repeats,
                      std::function<void(Seconds)> callback) {
    if (expired()) return;
    agenda().schedule(
        {std::string(key), interval, repeats, std::move(callback), Director::get().frame_});
}

void Node::schedule(std::string_view key, Seconds interval, std::function<void()> callback) {
    startTimer(key, interval, true, [call = std::move(callback)](Seconds) { call(); });
}

void Node::scheduleOnce(std::string_view key, Seconds delay, std::function<void()> callback) {
    startTimer(key, delay, false, [call = std::move(callback)](Seconds) { call(); });
}

void Node::scheduleUpdate() {
    // Shares the key space of the other timers, so unschedule("update") ends it.
    startTimer("update", {}, true, [this](Seconds elapsed) { update(elapsed); });
}

bool Node::isScheduled(std::string_view key) const {
    return agenda_ && agenda_->isScheduled(key);
}

void Node::unschedule(std::string_view key) {
    if (agenda_) agenda_->unschedule(key);
}

void Node::unscheduleAll() {
    if (agenda_) agenda_->unscheduleAll();
}

// Unlike retire(), this does not expire the nodes, so they can start new actions and timers
// afterwards.
void Node::cleanup() {
    stopAllActions();
    unscheduleAll();
    for (const auto& node : children_) node->cleanup();
}

void Node::requestRedraw() {
    Director::get().requestRedraw();
}

}  // namespace engine
