#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace support {

/// An HTTP server on a free loopback port that answers as a test tells it to.
class HttpStub {
public:
    struct Request {
        std::string method;
        std::string target;
        std::string headers;
        std::string body;
    };
    struct Reply {
        int status = 200;
        std::string body;
        /// Further header lines, each ended by CR LF.
        std::string headers;
        std::chrono::milliseconds delay{0};
    };

    /// `answer` runs on the stub's own thread, one request at a time.
    explicit HttpStub(std::function<Reply(const Request&)> answer);
    ~HttpStub();

    /// Such as "http://127.0.0.1:40123".
    std::string address() const { return "http://127.0.0.1:" + std::to_string(port_); }
    int port() const { return port_; }
    std::vector<Request> requests() const;

private:
    void serve(int connection);

    std::function<Reply(const Request&)> answer_;
    int listener_;
    int port_ = 0;
    mutable std::mutex mutex_;
    std::vector<Request> requests_;
    std::atomic<bool> stopping_ = false;
    std::thread thread_;
};

}  // namespace support
