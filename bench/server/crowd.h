#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "net/wire/frame.h"
#include "sockets.h"

namespace bench {

constexpr int kSeats = 4;

/// The bytes with which the server answers one move.
struct Answer {
    std::string notice;
    std::string response;
};

/// Full rooms of players who roll and end their turns. A move is complete when its notice has
/// reached all four of them.
class Crowd {
public:
    using Clock = std::chrono::steady_clock;

    explicit Crowd(int roomCount) : rooms_(roomCount) {}

    /// Players who log in start their games. Silent ones go on with the moves of those games.
    enum class Arrival { LogIn, Silent };
    void connect(int port, Arrival arrival);
    void disconnect() { players_.clear(); }
    const Answer& sampleAnswer() const { return sample_; }

    /// Keeps many rooms busy at once, and returns how many moves were completed.
    long flood(Clock::duration span);
    /// Sends at an even rate, and returns each move's milliseconds from when it was due, sorted.
    std::vector<double> pace(int movesPerSecond, Clock::duration span);

private:
    struct Player {
        Descriptor socket;
        wire::FrameSplitter splitter;
    };
    struct Room {
        /// Rounds of the table, as whole frames. Once the tokens have come to a square that they
        /// stood on before, the script goes on from where they stood on it first.
        std::vector<std::string> script;
        std::size_t loopFrom = 0;
        std::size_t next = 0;
        int noticesDue = 0;
        Clock::time_point sentAt;
    };

    void startGame(int room);
    void sendMove(Clock::time_point due);
    void receive(int milliseconds);
    void drain();

    std::vector<Room> rooms_;
    std::vector<Player> players_;
    Poller poller_;
    Answer sample_;
    std::size_t nextRoom_ = 0;
    int inFlight_ = 0;
    std::vector<double> latencies_;
};

}  // namespace bench
