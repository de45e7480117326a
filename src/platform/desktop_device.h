#pragma once

#include <filesystem>

#include "platform/connection_watch.h"
#include "platform/device.h"

namespace platform {

class DesktopDevice final : public Device {
public:
    DesktopDevice(const std::filesystem::path& dataFolder, std::string serverHost, int serverPort);

    /// Has the effect of following the notification.
    void markOpenedThroughNotification() const;

    std::string getDeviceId() override { return deviceId_; }
    bool isConnectionTypeFast() override { return connection_.reachable(); }
    bool openThroughNotification() override;
    void showLocalNotification(const std::string& text, int delaySeconds, int id) override;
    /// A desktop has nothing to shake.
    void vibrate(engine::Seconds /*duration*/) override {}
    void setKeepScreenOn(bool on) override;
    void openUrl(const std::string& address) override;

private:
    std::string deviceId_;
    /// Exists from when the notification is followed until the menu has asked, across runs too.
    std::filesystem::path followedMark_;
    ConnectionWatch connection_;
};

}  // namespace platform
