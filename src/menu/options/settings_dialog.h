#pragma once

#include "menu/ui/stage.h"

namespace menu {

/// Sound, vibration, the privacy policy and the way to the profile, for which it closes itself.
void renderSettinglayout(Stage stage, Click editProfile);

}  // namespace menu
