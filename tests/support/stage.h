#pragma once

#include "support/test_app.h"

namespace support {

/// The app showing an empty scene, for tests and benchmarks that build their own nodes.
struct Stage {
    Stage() {
        app.director().dispatch([this] {
            app.director().replaceScene([] { return std::make_unique<engine::Scene>(); });
        });
    }

    engine::Scene& scene() { return *app.director().runningScene(); }

    TempFolder data;
    TestApp app{optionsFor(data)};
};

}  // namespace support
