/*
 * Runs the frame loop's work: steps animated nodes, passes on input, delivers notices and changes
 * scenes. Removed nodes and a requested scene are only noted while callbacks run. settle deals
 * with them at the end of each step or input event, so a node is not destroyed in the middle of
 * its own callback.
 */
#include "engine/director.h"

#include <cassert>
#include <utility>

#include "base/log.h"
#include "engine/agenda.h"
#include "engine/canvas.h"
#include "engine/problems.h"
#include "engine/text_field.h"

namespace engine {
namespace {
Director* instance = nullptr;
}

Director::Director(std::filesystem::path assetFolder, const std::filesystem::path& dataFolder,
                   const Clock& clock, Audio& audio)
    : clock_(clock),
      audio_(audio),
      assets_(std::move(assetFolder)),
      store_(dataFolder / "store.sqlite") {
    assert(instance == nullptr);
    // Set before the overlay is made, so that get() already works during its construction.
    instance = this;
    clearProblems();
    overlay_ = std::make_unique<Node>();
}

Director::~Director() {
    clear();
    // The nodes are destroyed while get() still works.
    overlay_.reset();
    instance = nullptr;
}

Director& Director::get() {
    assert(instance != nullptr);
    return *instance;
}

void Director::stopAnimation() {
    input_.cancelTouch();
    // Until startAnimation, step and the input events return without doing anything.
    animating_ = false;
}

void Director::startAnimation() {
    animating_ = true;
    dirty_ = true;
}

void Director::observe(std::string notice, Node& owner, std::function<void()> callback) {
    std::erase_if(observers_, [](const Observer& observer) { return !observer.owner; });
    observers_.push_back({std::move(notice), owner, std::move(callback)});
}

void Director::post(std::string_view notice) {
    // Works on a copy, because a callback may register observers and so move the list. The owner
    // is tested at each turn, as an earlier callback may have destroyed it.
    for (const Observer& observer : std::vector(observers_)) {
        if (observer.owner && observer.notice == notice) guarded(observer.callback);
    }
}

void Director::playEffect(std::string_view sound) {
    if (const auto file = assets_.require(sound)) audio_.play(*file);
}

void Director::step(Seconds elapsed) {
    if (!animating_) return;
    // Agenda::step skips entries stamped with this number, so it must change before any callback
    // runs.
    ++frame_;
    http_.deliverReplies();
    // By index, because callbacks enlist further nodes; those start in the next frame.
    // NOLINTNEXTLINE(modernize-loop-convert)
    for (std::size_t index = 0, count = animated_.size(); index < count; ++index) {
        // The reference is null if the node was destroyed earlier in this loop.
        if (Node* node = animated_[index].get()) node->agenda_->step(*node, elapsed, frame_);
    }
    std::erase_if(animated_, [](const NodeRef<Node>& node) {
        if (!node) return true;
        // The flag has to agree with the list: a node leaves both when its agenda runs empty.
        node->agenda_->enlisted = !node->agenda_->empty();
        return !node->agenda_->enlisted;
    });
    settle();
}

void Director::touch(TouchPhase phase, Vec2 point) {
    if (scene_ && animating_) dispatch([&] { input_.touch(*scene_, phase, point); });
}

void Director::wheel(Vec2 point, float notches) {
    if (scene_ && animating_) dispatch([&] { input_.wheel(*scene_, point, notches); });
}

void Director::backKey() {
    if (!scene_ || !animating_) return;
    dispatch([&] {
        // Otherwise typing and Enter would go on in a field beneath the dialog that opens.
        if (TextField* field = input_.focus()) field->blur();
        scene_->onBackKey();
    });
}

void Director::dispatch(const std::function<void()>& callback) {
    guarded(callback);
    settle();
}

void Director::settle() {
    destroyRemoved();
    // Loops because building or entering a scene may already request the next one.
    while (nextScene_) {
        const SceneFactory make = std::exchange(nextScene_, nullptr);
        dropScene();
        // Drops a request made by the outgoing scene while it closes; the scene already chosen
        // wins.
        nextScene_ = nullptr;
        if (guarded([&] { scene_ = make(); })) {
            logging::debug("scene: {}", scene_->typeName());
            guarded([&] { scene_->onEnter(); });
        } else {
            end();  // With no scene there is nothing left to tap.
        }
        destroyRemoved();
    }
}

// onExit runs while the scene is still whole. Nodes are then destroyed twice, first those that
// onExit removed and then those removed by the scene's own destruction.
void Director::dropScene() {
    if (!scene_) return;
    guarded([&] { scene_->onExit(); });
    destroyRemoved();
    scene_->retire();
    scene_.reset();
    destroyRemoved();
    dirty_ = true;
}

// Takes the list out before emptying it, so that nodes removed meanwhile go to a fresh list for
// the next round.
void Director::destroyRemoved() {
    // A destructor may remove further nodes.
    while (!removed_.empty()) std::exchange(removed_, {}).clear();
}

void Director::clear() {
    dropScene();
    overlay_->removeAllChildren();
    destroyRemoved();
    // Comes last, to discard any scene requested during the teardown.
    nextScene_ = nullptr;
}

void Director::draw(Canvas& canvas) {
    // Cleared before drawing, so that a change marked during it still counts for the next frame.
    dirty_ = false;
    if (scene_) canvas.drawTree(*scene_);
    canvas.drawTree(*overlay_);
}

}  // namespace engine
