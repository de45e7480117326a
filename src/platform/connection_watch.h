#pragma once

#include <atomic>
#include <memory>
#include <string>

namespace platform {

/// Turns the results of probes into an answer that does not flap.
class Reachability {
public:
    /// Hopeful until the first probe. After a success it takes three failures in a row to say no.
    bool reachable() const { return failuresLeft_ > 0; }
    void record(bool reached);

private:
    std::atomic<int> failuresLeft_ = 1;
};

/// Checks in the background whether a server accepts connections.
class ConnectionWatch {
public:
    ConnectionWatch(std::string host, int port);
    ~ConnectionWatch();

    bool reachable() const;

private:
    struct Shared;
    std::shared_ptr<Shared> shared_;
};

}  // namespace platform
