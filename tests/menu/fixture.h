/*
 * Runs the whole app in a temporary folder, with scripted plugins and a local score service, so
 * that tests act by taps and read the result from the screen, the storage or the plugins' notes.
 * The plugins record what the app asks of them, and a test answers through their listeners
 * whenever it chooses. MenuTest opens the menu at the login view, and HomeTest goes on from there
 * to the main view. The reply given to serve is shared with the stub's request handler, so both
 * sides reach it under one mutex.
 */
#pragma once

#include <gmock/gmock.h>

#include <set>

#include "common/popup_tags.h"
#include "engine/problems.h"
#include "menu/setup/menu_mode.h"
#include "menu/ui/tags.h"
#include "support/http_stub.h"
#include "support/menu_taps.h"

namespace menu {

using namespace std::chrono_literals;
using common::PopupTag;
using support::HttpStub;
using testing::ElementsAre;
namespace key = common::key;

// Notes which ad units are on the screen at the moment. Caching is ignored, so whether a video is
// available depends on videoReady alone.
struct ScriptedAds final : platform::Ads {
    bool init() override { return true; }
    void cache(const std::string& /*unit*/) override {}
    bool isAvailable(const std::string& /*unit*/) override { return videoReady; }
    void show(const std::string& unit) override { showing.insert(unit); }
    void hide(const std::string& unit) override { showing.erase(unit); }

    bool videoReady = false;
    std::set<std::string> showing;
};

struct ScriptedSocial final : platform::Social {
    // Records the permissions and answers nothing, which leaves the app waiting until the test
    // calls accept or the listener.
    void login(const std::vector<std::string>& asked) override { permissions = asked; }
    void logout() override { loggedIn = false; }
    bool isLoggedIn() override { return loggedIn; }
    void shareDialog(const platform::LinkShare& /*share*/) override {}

    // Plays a complete login. The flag is set first so that isLoggedIn is already true inside the
    // callbacks, and the user data follows the success. Tests of a failed or half-finished login
    // call onLogin directly instead.
    void accept(const platform::SocialUser& user) {
        loggedIn = true;
        listener()->onLogin(true, "");
        listener()->onGetUserInfo(user);
    }

    std::vector<std::string> permissions;
    bool loggedIn = false;
};

struct RecordedAnalytics final : platform::Analytics {
    void setCollectionEnabled(bool /*enabled*/) override {}
    void setUserProperty(const std::string& /*name*/, const std::string& /*value*/) override {}
    // Keeps names in the order they were logged and drops the parameters.
    void logEvent(const std::string& name, const Parameters& /*parameters*/) override {
        events.push_back(name);
    }

    std::vector<std::string> events;
};

/// A new installation at the login view, offline, with scripted plugins and a score service on
/// loopback. A test fails if the app meets a missing asset, text or glyph, or an exception.
class MenuTest : public testing::Test {
protected:
    MenuTest() {
        // The problems are kept outside the fixture, so entries left by an earlier test would
        // otherwise fail this one.
        engine::clearProblems();
        app.open(common::SceneId::Menu);
    }
    // The members are destroyed only after this body, so the app still exists when its problems
    // are read.
    ~MenuTest() override { EXPECT_THAT(engine::problems(), testing::IsEmpty()); }

    /// What the score service says from now on.
    void serve(HttpStub::Reply reply) {
        const std::lock_guard lock(mutex_);
        reply_ = std::move(reply);
    }

    void goOnline() { app.device().online = true; }
    void reopen() { app.open(common::SceneId::Menu); }
    void tap(engine::Tag tag) { app.tapOn({.tag = tag}); }
    void tapText(const std::string& text) { app.tapOn({.text = text}); }
    void tapImage(const std::string& image) { app.tapOn({.image = image}); }
    bool shows(engine::Tag tag) { return app.shows({.tag = tag}); }
    bool showsText(const std::string& text) { return app.shows({.text = text}); }
    // If no view has the tag, at(0) throws and the test fails instead of reading past the end.
    std::string textOf(Tag tag) { return app.findAll({.tag = tag}).at(0).text; }

    // Needs the main view with nothing over it, since the first tap goes to its settings button.
    void openProfile() {
        tap(Tag::SettingsButton);
        tap(Tag::ProfileRow);
    }

    /// One home screen, with nothing over it and every mode button alive.
    bool atHome() {
        // Counting exactly one of each catches a second menu built over the first, and canTap
        // catches a dialog or cover left on top.
        for (const auto mode :
             {MenuMode::VS_COMPUTER, MenuMode::LOCAL, MenuMode::ONLINE, MenuMode::PRIVATE}) {
            if (app.findAll({.tag = mode}).size() != 1 || !app.canTap({.tag = mode})) return false;
        }
        return app.findAll({.image = "topBg.png"}).size() == 1 &&
               app.findAll({.image = "BottomBg.png"}).size() == 1 &&
               app.findAll({.tag = Tag::UserBox}).size() == 1 && !showsText("Guest Login");
    }

    // The type of the key picks the overload, so a flag, a number and a text are each read by
    // their own storage call.
    bool stored(key::Flag flag) { return app.storage().getBoolForKey(flag); }
    int stored(key::Number number) { return app.storage().getIntegerForKey(number); }
    std::string stored(key::Text text) { return app.storage().getValueForKey(text); }
    void store(key::Flag flag, bool value) { app.storage().setBoolForKey(flag, value); }
    void store(key::Number number, int value) { app.storage().setIntegerForKey(number, value); }
    void store(key::Text text, const std::string& value) {
        app.storage().setValueForKey(text, value);
    }

private:
    // Called while the members are still being initialised, so it may use only data and service,
    // which are declared before app.
    shell::Options options() const {
        auto options = support::optionsFor(data);
        options.settings.scoreServiceAddress = service.address();
        options.settings.socialPictureHost = "127.0.0.1:1";
        options.settings.ownStorePageAddress = "https://store.example/";
        options.settings.socialPageAddress = "https://page.example/";
        options.settings.privacyPolicyAddress = "https://privacy.example/";
        return options;
    }

    // The mutex and the reply are declared ahead of service because its handler uses both for as
    // long as the service exists.
    std::mutex mutex_;
    HttpStub::Reply reply_;

protected:
    support::TempFolder data;
    HttpStub service{[this](const HttpStub::Request&) {
        const std::lock_guard lock(mutex_);
        return reply_;
    }};
    ScriptedAds ads;
    ScriptedSocial social;
    RecordedAnalytics analytics;
    // Stays the last member: it is built after the folder, the service and the plugins it is
    // given, and destroyed before them.
    support::TestApp app{options(), {&ads, &social, &analytics}};
};

/// The guest Ada, with 60,000 coins, at the main view.
class HomeTest : public MenuTest {
protected:
    HomeTest() { support::reachMainView(app); }
};

}  // namespace menu
