/*
 * Sends HTTP requests through libcurl on one background thread and hands the replies back on the
 * engine's thread. send() adds an entry to a list and queues a pointer to its transfer. The worker
 * runs it in a curl multi handle and sets an atomic flag at the end, after which deliverReplies()
 * takes the entry out and calls its handler. A mutex guards the queue, while the list belongs to
 * the engine's thread. The worker starts with the first request.
 */
#include "engine/http_client.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <list>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/problems.h"

namespace engine {
namespace {

constexpr long kMostRedirects = 3;
constexpr int kIdleWaitMs = 1000;

/// A proxy named in the environment could not reach such an address.
bool isOnThisMachine(std::string_view url) {
    return url.starts_with("http://127.0.0.1:") || url.starts_with("http://localhost:");
}

/// One request. The worker alone touches it from being queued until `finished` is set.
struct Transfer {
    HttpRequest request;
    HttpResponse response;
    std::unique_ptr<CURL, void (*)(CURL*)> easy{nullptr, curl_easy_cleanup};
    std::atomic<bool> finished = false;

    static std::size_t receive(char* bytes, std::size_t /*one*/, std::size_t count, void* self) {
        auto& transfer = *static_cast<Transfer*>(self);
        // Taking fewer bytes than offered makes curl abort, so a reply that is too long fails
        // instead of arriving cut short.
        if (transfer.response.body.size() + count > transfer.request.maxBytes) return 0;
        transfer.response.body.append(bytes, count);
        return count;
    }

    CURL* prepare() {
        easy.reset(curl_easy_init());
        // curl_easy_setopt is variadic and converts nothing, so numbers have to arrive here as
        // long.
        const auto set = [&](CURLoption option, auto value) {
            curl_easy_setopt(easy.get(), option, value);
        };
        set(CURLOPT_URL, request.url.c_str());
        set(CURLOPT_PROTOCOLS_STR, "http,https");
        set(CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        set(CURLOPT_FOLLOWLOCATION, 1L);
        set(CURLOPT_MAXREDIRS, kMostRedirects);
        set(CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeout.count() * 1000));
        set(CURLOPT_NOSIGNAL, 1L);
        if (isOnThisMachine(request.url)) set(CURLOPT_NOPROXY, "localhost,127.0.0.1");
        set(CURLOPT_WRITEFUNCTION, &Transfer::receive);
        set(CURLOPT_WRITEDATA, this);
        set(CURLOPT_PRIVATE, this);
        // curl does not copy the body, so the request must stay unchanged and in place until the
        // transfer ends. The explicit size lets a body contain zero bytes.
        if (request.method == HttpRequest::Method::Post) {
            set(CURLOPT_POSTFIELDSIZE, static_cast<long>(request.body.size()));
            set(CURLOPT_POSTFIELDS, request.body.c_str());
        }
        return easy.get();
    }

    void finish(CURLcode result) {
        long status = 0;
        curl_easy_getinfo(easy.get(), CURLINFO_RESPONSE_CODE, &status);
        response.status = static_cast<int>(status);
        // Also discards a status and partial body that came before the failure.
        if (result != CURLE_OK) response = {0, "", curl_easy_strerror(result)};
        easy.reset();
        // Must come last: from here on the engine's thread may destroy this transfer.
        finished = true;
    }
};

}  // namespace

class HttpClient::Worker {
public:
    // Held in a list because the worker and curl keep pointers to the transfer, which must not
    // move when other entries come or go.
    struct Pending {
        Transfer transfer;
        base::WeakRef<const base::Referable> owner;
        Handler handler;
    };
    /// The engine's thread alone changes this list.
    std::list<Pending> pending;

    Worker() {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        multi_ = curl_multi_init();
        thread_ = std::thread([this] { work(); });
    }

    // The thread is joined before anything it uses is freed; the wakeup spares waiting out the
    // poll. Unfinished transfers then release their easy handles while the multi handle still
    // exists.
    ~Worker() {
        stopping_ = true;
        curl_multi_wakeup(multi_);
        thread_.join();
        pending.clear();
        curl_multi_cleanup(multi_);
    }

    void start(Transfer& transfer) {
        const std::lock_guard lock(mutex_);
        queued_.push_back(&transfer);
        curl_multi_wakeup(multi_);
    }

private:
    void work() {
        while (!stopping_) {
            addQueued();
            int count = 0;
            curl_multi_perform(multi_, &count);
            while (const CURLMsg* message = curl_multi_info_read(multi_, &count)) {
                // Read before the handle is removed, which invalidates the message.
                const CURLcode result = message->data.result;
                Transfer* transfer = nullptr;
                curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
                curl_multi_remove_handle(multi_, message->easy_handle);
                transfer->finish(result);
            }
            // Returns early on network activity or a wakeup, so a new request need not wait the
            // full second.
            curl_multi_poll(multi_, nullptr, 0, kIdleWaitMs, nullptr);
        }
    }

    void addQueued() {
        const std::lock_guard lock(mutex_);
        for (Transfer* transfer : queued_) curl_multi_add_handle(multi_, transfer->prepare());
        queued_.clear();
    }

    CURLM* multi_;
    std::mutex mutex_;
    std::vector<Transfer*> queued_;
    std::atomic<bool> stopping_ = false;
    std::thread thread_;
};

HttpClient::HttpClient() = default;
HttpClient::~HttpClient() = default;

void HttpClient::send(HttpRequest request, const base::Referable& owner, Handler handler) {
    send(std::move(request));
    // Set after the transfer has started, which works because the worker never reads these two
    // fields and replies are delivered on the calling thread.
    worker_->pending.back().owner = owner;
    worker_->pending.back().handler = std::move(handler);
}

void HttpClient::send(HttpRequest request) {
    if (!worker_) worker_ = std::make_unique<Worker>();
    Transfer& transfer = worker_->pending.emplace_back().transfer;
    transfer.request = std::move(request);
    worker_->start(transfer);
}

void HttpClient::deliverReplies() {
    if (!busy()) return;
    // Taken out first, because a handler may send again.
    std::list<Worker::Pending> answered;
    auto& pending = worker_->pending;
    for (auto next = pending.begin(); next != pending.end();) {
        // Advances first, since splice moves the current entry into the other list.
        const auto current = next++;
        if (current->transfer.finished) answered.splice(answered.end(), pending, current);
    }
    for (const Worker::Pending& reply : answered) {
        // The owner is checked right before its call, because an earlier handler may have
        // destroyed it.
        if (reply.owner && reply.handler) guarded([&] { reply.handler(reply.transfer.response); });
    }
}

bool HttpClient::busy() const {
    return worker_ && !worker_->pending.empty();
}

}  // namespace engine
