#pragma once

#include <string>

#include "engine/clock.h"

namespace platform {

/// What the game asks of the machine that it runs on. Every call answers at once.
class Device {
public:
    virtual ~Device() = default;

    /// Identifies the player to the servers, and is a secret between them: never log it.
    virtual std::string getDeviceId() = 0;
    virtual bool isConnectionTypeFast() = 0;
    /// True once for each time that the app was opened through its notification.
    virtual bool openThroughNotification() = 0;
    virtual void showLocalNotification(const std::string& text, int delaySeconds, int id) = 0;
    virtual void vibrate(engine::Seconds duration) = 0;
    virtual void setKeepScreenOn(bool on) = 0;
    virtual void openUrl(const std::string& address) = 0;
};

}  // namespace platform
