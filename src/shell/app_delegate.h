#pragma once

#include "common/context.h"
#include "menu/scores/score_service.h"
#include "platform/services.h"

namespace shell {

/// The app as its host sees it: the window and the headless driver both run this.
class AppDelegate final : private common::SceneRouter {
public:
    AppDelegate(engine::Director& director, const common::Settings& settings, base::Random& random,
                const platform::Services& services);
    ~AppDelegate() override;

    void applicationDidFinishLaunching();
    void applicationDidEnterBackground();
    void applicationWillEnterForeground();

    common::Context& context() { return context_; }

private:
    void show(common::SceneId scene) override;
    std::unique_ptr<engine::Scene> createScene(common::SceneId scene);

    common::Context context_;
    menu::ScoreService scores_{context_};
};

}  // namespace shell
