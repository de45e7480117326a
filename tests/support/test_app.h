#pragma once

#include <functional>
#include <optional>

#include "driver/headless_app.h"
#include "support/temp_folder.h"

namespace support {

/// Picks nodes of the tree; every member that is set must match.
struct Query {
    std::optional<engine::Tag> tag;
    std::optional<std::string> text;
    std::optional<std::string> image;
};

/// Options for an offline app with that data folder.
shell::Options optionsFor(const TempFolder& data, std::uint64_t seed = 1);

/// The headless app, with ways to find and tap things as a player would. What cannot be done
/// throws, with a description of the screen, which fails the test.
class TestApp : public driver::HeadlessApp {
public:
    using HeadlessApp::HeadlessApp;
    using HeadlessApp::tap;

    std::vector<driver::NodeView> findAll(const Query& query);
    bool shows(const Query& query) { return !findAll(query).empty(); }
    /// Whether any visible text contains this.
    bool showsText(std::string_view part);
    bool canTap(const Query& query) { return reachable(query).has_value(); }
    /// Taps the topmost match that is tappable, or lies on a button that is.
    void tapOn(const Query& query);

    /// Runs frames until the condition holds; false if `limit` of game time passes first.
    bool advanceUntil(const std::function<bool()>& condition,
                      engine::Seconds limit = engine::Seconds(60));
    /// Runs frames, in real time, until every HTTP request has been answered.
    void finishRequests();
    /// Goes straight to a scene, which reads its set-up from the store.
    void open(common::SceneId scene);
    std::string describeScreen();

private:
    std::optional<engine::Vec2> reachable(const Query& query);
};

}  // namespace support
