#pragma once

#include "common/context.h"

namespace shell {

/// The first scene: the splash picture for a second, then the menu.
class splashScreen final : public engine::Scene {
public:
    static constexpr std::string_view kPicture = "splashScreen.png";

    static std::unique_ptr<engine::Scene> createScene(common::Context& context);

    explicit splashScreen(common::Context& context);
    std::string_view typeName() const override { return "splashScreen"; }
    void onEnter() override;

private:
    void prepareMenu();
    void finishSplash();

    common::Context& context_;
};

}  // namespace shell
