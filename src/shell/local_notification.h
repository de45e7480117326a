#pragma once

#include "common/context.h"

namespace shell::LocalNotification {

void show(platform::Device& device, const std::string& text, int delaySeconds, int id);

/// Once an installation: draws the bonus, keeps it for the menu to pay, and announces it.
void grantBonusOnce(common::Context& context);

}  // namespace shell::LocalNotification
