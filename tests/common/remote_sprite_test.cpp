/*
 * Requests avatars from a stub HTTP server and checks which picture the sprite ends up with: a
 * placeholder while the request runs, the downloaded picture after a good reply, and a default for
 * names that are not accepted. Requests are still open when `avatar` returns, so the tests call
 * `finishRequests` before they look at the result.
 */
#include "common/remote_sprite.h"

#include <gtest/gtest.h>

#include "common/utilities.h"
#include "engine/offscreen.h"
#include "engine/problems.h"
#include "support/http_stub.h"
#include "support/stage.h"

namespace common {
namespace {

using support::HttpStub;

struct Download : testing::Test, support::Stage {
    // Saves a blank picture and reads the file back, which gives the encoded bytes that a server
    // would send.
    std::string png(int width, int height) {
        engine::savePng({width, height, std::vector<engine::Color>(std::size_t(width) * height)},
                        data.path() / "made.png");
        return engine::Assets(data.path()).read("made.png");
    }

    engine::Sprite& avatar(const std::string& picture) {
        return Utilities::addAvatar(scene(), picture, {}, 50);
    }
};

TEST_F(Download, ReplacesThePlaceholderInPlaceOnceARun) {
    const HttpStub host([body = png(300, 200)](const auto&) { return HttpStub::Reply{200, body}; });
    const std::string url = host.address() + "/me";
    const auto& first = avatar(url);
    // This sprite is gone before its reply arrives, and the download has to cope with that.
    avatar(url + "/gone").removeFromParent();
    EXPECT_EQ(first.pictureName(), "user_fb.png");
    app.finishRequests();

    EXPECT_EQ(first.pictureName(), url);
    // The 300 by 200 picture takes the placeholder's size, not its own.
    EXPECT_EQ(first.size(), (engine::Size{50, 50}));
    // A second avatar with the same address shows the picture at once, and the next check proves
    // that no new request was started.
    EXPECT_EQ(avatar(url).pictureName(), url);
    EXPECT_FALSE(app.director().http().busy());
}

TEST_F(Download, GivesUpAfterFourBadReplies) {
    const std::string icon = (engine::Assets::defaultFolder() / "icon.png").string();
    // In order: an error status with a valid picture, a body that is no picture, one cut off after
    // 40 bytes, one 5000 wide, one padded with 2 MiB of spaces, and a redirect to a local file.
    const HttpStub::Reply replies[] = {
        {404, png(8, 8)},
        {200, "<html>"},
        {200, png(8, 8).substr(0, 40)},
        {200, png(5000, 1)},
        {200, png(8, 8) + std::string(2 << 20, ' ')},
        {302, "", "Location: file://" + icon + "\r\n"},
    };
    for (const HttpStub::Reply& reply : replies) {
        const HttpStub host([&](const auto&) { return reply; });
        const auto& sprite = avatar(host.address());
        app.finishRequests();
        EXPECT_EQ(sprite.pictureName(), "user_fb.png") << &reply - replies;
        // Four requests are the first try and three repeats. The index printed tells which reply
        // failed.
        EXPECT_EQ(host.requests().size(), 4U) << &reply - replies;
    }
}

TEST_F(Download, WhatAnotherPlayerMadeUpShowsTheDefault) {
    for (const char* name : {"", "file:///etc/passwd", "../assets/icon.png", "en.json", "0.png"}) {
        EXPECT_EQ(avatar(name).pictureName(), "user.png") << name;
        EXPECT_EQ(Utilities::addFlag(scene(), name, {}, {40, 30}).pictureName(), "77.png") << name;
    }
    // Falling back for such a name is an ordinary case and must not be reported as a problem.
    EXPECT_TRUE(engine::problems().empty());
}

TEST_F(Download, ASlowServerRunsIntoTheTimeLimit) {
    using namespace std::chrono_literals;
    const HttpStub host([](const auto&) { return HttpStub::Reply{.delay = 60s}; });
    // Stays empty if the callback never runs, which tells a missing answer from a failed one.
    std::optional<engine::HttpResponse> answer;
    app.director().http().send({.url = host.address(), .timeout = 50ms}, scene(),
                               [&](const auto& response) { answer = response; });
    app.finishRequests();
    ASSERT_TRUE(answer);
    EXPECT_FALSE(answer->succeeded());
}

}  // namespace
}  // namespace common
