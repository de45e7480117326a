/*
 * Draws a one-time bonus of chips, stores it and announces it through the device, with a flag in
 * the storage against a second draw.
 */
#include "shell/local_notification.h"

#include <fmt/core.h>

namespace shell::LocalNotification {
namespace {

constexpr int kLeastBonus = 50'000;
constexpr int kMostBonus = 100'000;
constexpr int kDelaySeconds = 3;
constexpr int kBonusId = 1;

}  // namespace

void show(platform::Device& device, const std::string& text, int delaySeconds, int id) {
    device.showLocalNotification(text, delaySeconds, id);
}

void grantBonusOnce(common::Context& context) {
    if (context.storage.getBoolForKey(common::key::kBonusGranted)) return;
    const int bonus = context.random.between(kLeastBonus, kMostBonus);
    context.storage.setIntegerForKey(common::key::kNotificationBonus, bonus);
    show(context.device, fmt::format("Congratulation! You won {} chips.", bonus), kDelaySeconds,
         kBonusId);
    // Set last: if a step above throws, the next call draws again and overwrites the stored amount
    // instead of adding to it.
    context.storage.setBoolForKey(common::key::kBonusGranted, true);
}

}  // namespace shell::LocalNotification
