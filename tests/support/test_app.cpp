/*
 * Finds nodes in the app's current tree by tag, text or image and acts on them. The searches take
 * a fresh tree() at the call, so their result tells only how the screen looked then. A tap runs
 * from tapOn through reachable to a point on the screen, and a miss throws with the text of
 * describeScreen. Waiting comes in two kinds: advanceUntil spends game time, finishRequests real
 * time.
 */
#include "support/test_app.h"

#include <fmt/core.h>

#include <algorithm>
#include <thread>

namespace support {

using driver::NodeView;

namespace {

// An unset member fits anything, so an empty query picks the whole tree. Text and image must match
// in full, unlike in showsText.
bool matches(const Query& query, const NodeView& view) {
    return (!query.tag || query.tag->value == view.tag()) &&
           (!query.text || *query.text == view.text) &&
           (!query.image || *query.image == view.image);
}

}  // namespace

shell::Options optionsFor(const TempFolder& data, std::uint64_t seed) {
    // Not the default ports, where the developer's own server may be running.
    return {.settings = {.dataFolder = data.path(),
                         .serverPort = 1,
                         .scoreServiceAddress = "http://127.0.0.1:1"},
            .seed = seed};
}

std::vector<NodeView> TestApp::findAll(const Query& query) {
    auto views = tree();
    std::erase_if(views, [&](const NodeView& view) { return !matches(query, view); });
    return views;
}

bool TestApp::showsText(std::string_view part) {
    return std::ranges::any_of(
        tree(), [&](const NodeView& view) { return view.text.find(part) != std::string::npos; });
}

// Goes from the last node of the tree to the first, and on to lower matches if an upper one leads
// nowhere. A label that cannot be tapped itself yields the centre of its parent button; no
// ancestor further up is tried.
std::optional<engine::Vec2> TestApp::reachable(const Query& query) {
    const auto views = tree();
    for (auto view = views.rbegin(); view != views.rend(); ++view) {
        if (!matches(query, *view)) continue;
        if (view->tappable) return view->rect.center();
        const auto parent = std::ranges::find(views, view->node->parent(), &NodeView::node);
        if (parent != views.end() && parent->tappable) return parent->rect.center();
    }
    return std::nullopt;
}

void TestApp::tapOn(const Query& query) {
    const auto point = reachable(query);
    if (!point) {
        throw std::runtime_error(fmt::format("cannot tap tag {} text '{}' image '{}' on {}",
                                             query.tag.value_or(-1).value, query.text.value_or(""),
                                             query.image.value_or(""), describeScreen()));
    }
    tap(*point);
}

bool TestApp::advanceUntil(const std::function<bool()>& condition, engine::Seconds limit) {
    const engine::Seconds deadline = elapsed() + limit;
    // The condition comes before the deadline, so one that already holds costs no frame and one
    // met by the last frame still counts.
    while (!condition()) {
        if (elapsed() >= deadline) return false;
        frame();
    }
    return true;
}

void TestApp::finishRequests() {
    while (director().http().busy()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        director().dispatch([this] { director().http().deliverReplies(); });
    }
}

void TestApp::open(common::SceneId scene) {
    director().dispatch([&] { context().scenes.show(scene); });
}

std::string TestApp::describeScreen() {
    std::string description(sceneName());
    for (const NodeView& view : tree()) {
        if (!view.tappable && view.text.empty()) continue;
        description += fmt::format("\n  {} {} {} '{}'", view.tappable ? "*" : " ", view.tag(),
                                   view.image, view.text);
    }
    return description;
}

}  // namespace support
