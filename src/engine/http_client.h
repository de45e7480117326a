#pragma once

#include <functional>
#include <memory>
#include <string>

#include "base/weak_ref.h"
#include "engine/clock.h"

namespace engine {

struct HttpRequest {
    enum class Method { Get, Post };

    /// Anything but http and https fails, after a redirect too.
    std::string url;
    Method method = Method::Get;
    std::string body;
    Seconds timeout{15};
    /// A longer reply fails.
    std::size_t maxBytes = std::size_t{2} << 20;
};

struct HttpResponse {
    /// 0 when no complete reply came; `error` then says why.
    int status = 0;
    std::string body;
    std::string error;

    bool succeeded() const { return status >= 200 && status < 300; }
};

/// Transfers run side by side on a worker; replies are handed over between frames.
class HttpClient {
public:
    using Handler = std::function<void(const HttpResponse&)>;

    HttpClient();
    ~HttpClient();

    /// The handler is dropped if its owner, such as the dialog that asked, is gone by then.
    void send(HttpRequest request, const base::Referable& owner, Handler handler);
    /// For a request whose reply nobody reads.
    void send(HttpRequest request);

    void deliverReplies();
    /// Whether any request still waits for its reply.
    bool busy() const;

private:
    class Worker;
    std::unique_ptr<Worker> worker_;
};

}  // namespace engine
