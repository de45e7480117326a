#pragma once

#include <string>
#include <string_view>

#include "common/context.h"
#include "common/popup_tags.h"
#include "common/utilities.h"

/// The pop-ups that the menu and both game scenes have alike.
namespace common {

/// A notice for one second. It is dropped while another is showing.
void renderToastLayout(engine::Node& scene, std::string text, int z);

/// Shows the spinner on a veil that takes every touch, unless it is up already.
void LoadActivityIndicator(engine::Node& scene, int z, engine::Color veil);

struct QuitQuestion {
    std::string_view textKey;
    int z = 0;
    engine::Color dim;
    Utilities::Click onYes;
    Utilities::Click onNo;
};

/// Replaces an earlier quit dialog. No closes it; Yes leaves it up, and counts only once.
void renderQuitLayout(Context& context, engine::Node& scene, QuitQuestion question);

}  // namespace common
