#pragma once

#include <chrono>
#include <cstdint>
#include <ctime>
#include <string>

namespace server {

using namespace std::chrono_literals;

/// A span of time, or a moment counted from the clock's start.
using Time = std::chrono::milliseconds;

/// Moves drive a game. The clock only ends waits that no app is left to end.
class Clock {
public:
    virtual ~Clock() = default;

    virtual Time now() const = 0;
    /// The calendar time, for the leaderboards.
    virtual std::time_t date() const = 0;

    Time since(Time moment) const { return now() - moment; }
};

class SystemClock final : public Clock {
public:
    explicit SystemClock(double speed = 1) : speed_(speed) {}

    Time now() const override {
        return std::chrono::duration_cast<Time>((std::chrono::steady_clock::now() - start_) *
                                                speed_);
    }
    std::time_t date() const override { return std::time(nullptr); }

private:
    double speed_;
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

/// Reads the time from a file, for a test harness that keeps it in step with the apps that it
/// runs faster than real time. The file holds the milliseconds as one 64-bit number of this
/// machine's byte order, and may be rewritten at any moment.
class FileClock final : public Clock {
public:
    /// Throws std::system_error when the file cannot be read.
    explicit FileClock(const std::string& path);
    ~FileClock() override;
    FileClock(const FileClock&) = delete;
    FileClock& operator=(const FileClock&) = delete;

    Time now() const override;
    std::time_t date() const override { return std::time(nullptr); }

private:
    const volatile std::int64_t* milliseconds_ = nullptr;
};

namespace timeout {

/// For a new connection to log in, and for an HTTP request to arrive whole.
constexpr Time kGreeting = 30s;
/// A connection that has logged in and then says nothing.
constexpr Time kIdle = 15min;
/// Without any move. The apps' own countdowns end a stalled turn well before this.
constexpr Time kTurn = 90s;
/// Before the computer finishes the turn of a player whose connection broke.
constexpr Time kTakeOver = 10s;
/// For a player to reconnect, or to send a presence ping while other people are waiting.
constexpr Time kRecovery = 120s;
/// A hidden app sends no pings, so it is given longer.
constexpr Time kBackground = 10min;
/// Between the actions of a seat that the server plays while every app in the foreground only
/// watches the turn out, so that nobody echoes them.
constexpr Time kUnattendedStep = 2s;

}  // namespace timeout
}  // namespace server
