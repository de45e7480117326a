/*
 * Connects the host's life-cycle events to the director and the scenes. The constructor gathers
 * the services into one context, which is handed to each scene created here, and launching shows
 * the splash screen. Later changes of scene come in through show, since the context names this
 * object as its scene router. Going to the background and coming back pause and resume the
 * animation, and are passed on to a running online game.
 */
#include "shell/app_delegate.h"

#include "menu/initial_scene.h"
#include "offline/game_play_scene.h"
#include "online/online_game_play_scene.h"
#include "shell/local_notification.h"
#include "shell/splash_screen.h"

namespace shell {

namespace key = common::key;

namespace {

// Null when another kind of scene is running, so callers must test it.
online::onlineGamePlayScene* onlineScene(const engine::Director& director) {
    return dynamic_cast<online::onlineGamePlayScene*>(director.runningScene());
}

}  // namespace

AppDelegate::AppDelegate(engine::Director& director, const common::Settings& settings,
                         base::Random& random, const platform::Services& services)
    : context_{.director = director,
               .settings = settings,
               .scenes = *this,
               .random = random,
               .device = services.device,
               .ads = services.ads,
               .social = services.social,
               .share = services.share,
               .analytics = services.analytics} {}

// The body runs before the members are destroyed, so the director is cleared while the context and
// the scores that scenes were given still exist.
AppDelegate::~AppDelegate() {
    context_.director.clear();
}

void AppDelegate::applicationDidFinishLaunching() {
    context_.storage.setIntegerForKey(key::kAppStatus, common::AppStatus::kRunning);
    context_.storage.setBoolForKey(key::kAppInForeground, false);
    LocalNotification::grantBonusOnce(context_);
    context_.director.replaceScene([this] { return splashScreen::createScene(context_); });
}

void AppDelegate::applicationDidEnterBackground() {
    // The count starts again at midnight: leaving at 23:59:50 stores 86390, and twenty seconds
    // later the clock is at 10.
    context_.storage.setIntegerForKey(key::kTimeFromBackground,
                                      context_.director.clock().secondsSinceMidnight());
    context_.director.stopAnimation();
    if (auto* scene = onlineScene(context_.director)) scene->onEnterBackground();
}

void AppDelegate::applicationWillEnterForeground() {
    context_.director.startAnimation();
    if (auto* scene = onlineScene(context_.director)) scene->onEnterForeground();
}

void AppDelegate::show(common::SceneId scene) {
    // The scene's id is captured by value, so the function does not depend on this call's
    // parameter.
    context_.director.replaceScene([this, scene] { return createScene(scene); });
}

std::unique_ptr<engine::Scene> AppDelegate::createScene(common::SceneId scene) {
    switch (scene) {
        case common::SceneId::Offline: return offline::gamePlayScene::createScene(context_);
        case common::SceneId::Online: return online::onlineGamePlayScene::createScene(context_);
        case common::SceneId::Menu: break;
    }
    return menu::InitialScene::createScene(context_, scores_);
}

}  // namespace shell
