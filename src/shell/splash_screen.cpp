#include "shell/splash_screen.h"

#include "common/utilities.h"

namespace shell {

using namespace std::chrono_literals;

std::unique_ptr<engine::Scene> splashScreen::createScene(common::Context& context) {
    return std::make_unique<splashScreen>(context);
}

splashScreen::splashScreen(common::Context& context) : context_(context) {
    common::Utilities::addSprite(*this, "splashScreen.png", size().center()).setSize(size());
}

void splashScreen::onEnter() {
    scheduleOnce("finishSplash", 1.0s, [this] { finishSplash(); });
}

void splashScreen::finishSplash() {
    context_.scenes.show(common::SceneId::Menu);
}

}  // namespace shell
