#pragma once

#include <chrono>
#include <vector>

namespace bench {

/// What one player's pings met while other connections flooded the server.
struct FloodFigures {
    /// The round trip of each ping, in milliseconds, sorted.
    std::vector<double> pings;
    /// Of the flood, by the server's answers.
    double requestsPerSecond;
};

/// Full rooms of connections that each send a round of requests at once, pings, chat lines of
/// 500 bytes and questions about the room, and the next round once all are answered. Meanwhile
/// one player alone in a room pings every few milliseconds.
FloodFigures flood(int port, int connections, std::chrono::steady_clock::duration span);

}  // namespace bench
