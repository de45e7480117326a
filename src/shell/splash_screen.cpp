#include "shell/splash_screen.h"

#include "common/utilities.h"
#include "menu/home_view.h"

namespace shell {

using namespace std::chrono_literals;

std::unique_ptr<engine::Scene> splashScreen::createScene(common::Context& context) {
    return std::make_unique<splashScreen>(context);
}

splashScreen::splashScreen(common::Context& context) : context_(context) {
    common::Utilities::addSprite(*this, kPicture, size().center()).setSize(size());
}

void splashScreen::onEnter() {
    scheduleOnce("prepareMenu", 0.2s, [this] { prepareMenu(); });
    scheduleOnce("finishSplash", 1.0s, [this] { finishSplash(); });
}

void splashScreen::prepareMenu() {
    // A host that has not even drawn the splash by now has no use for pictures.
    if (!context_.director.needsRedraw()) menu::HomeView::decodeAhead(context_.director.textures());
}

void splashScreen::finishSplash() {
    context_.scenes.show(common::SceneId::Menu);
}

}  // namespace shell
