#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/audio.h"
#include "platform/device.h"

/// The clock, speakers and device of an app that has no desktop. They keep what they were asked.
namespace driver {

class ManualClock final : public engine::Clock {
public:
    std::chrono::system_clock::time_point now() const override {
        return start_ + std::chrono::duration_cast<std::chrono::microseconds>(elapsed);
    }

    engine::Seconds elapsed{};

private:
    /// A whole second, so that time-of-day arithmetic comes out the same in every run.
    std::chrono::sys_seconds start_ = std::chrono::floor<std::chrono::seconds>(Clock::now());
};

class RecordingAudio final : public engine::Audio {
public:
    void play(const std::filesystem::path& file) override {
        if (played.size() >= kMostKept) played.erase(played.begin());
        played.push_back(file.filename());
    }

    /// The latest sounds, oldest first.
    std::vector<std::string> played;

private:
    static constexpr std::size_t kMostKept = 200;
};

struct ScriptedDevice final : platform::Device {
    std::string getDeviceId() override { return id; }
    bool isConnectionTypeFast() override { return online; }
    bool openThroughNotification() override { return std::exchange(fromNotification, false); }
    void showLocalNotification(const std::string& text, int, int) override {
        notifications.push_back(text);
    }
    void vibrate(engine::Seconds /*duration*/) override { ++vibrations; }
    void setKeepScreenOn(bool /*on*/) override {}
    void openUrl(const std::string& address) override { openedAddresses.push_back(address); }

    std::string id;
    bool online = false;
    bool fromNotification = false;
    std::vector<std::string> notifications;
    std::vector<std::string> openedAddresses;
    int vibrations = 0;
};

}  // namespace driver
