#include "server/event_loop.h"

#include <poll.h>
#include <sys/resource.h>

#include <array>
#include <utility>  // Boost 1.74 uses std::exchange without including this

// clang-format off
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/signal_set.hpp>
#include <boost/asio/steady_timer.hpp>
// clang-format on

#include <algorithm>
#include <list>
#include <unordered_map>

#include "base/log.h"

namespace server {
namespace {

namespace asio = boost::asio;
using asio::ip::tcp;
using boost::system::error_code;
using namespace std::chrono_literals;

/// Naming the executor's type spares every operation a virtual call.
using Socket = asio::basic_stream_socket<tcp, asio::io_context::executor_type>;

constexpr std::size_t kReadSize = 2 * 1024;

class Connection;

/// The memory that the queues of all peers take together. Past the limit, the peer whose queue
/// takes the most is cut off.
class Backlog {
public:
    explicit Backlog(QueueLimits limits) : limits_(limits) {}

    void resize(Connection& peer, std::size_t from, std::size_t to);
    void cutOffWorst();
    bool isFull() const { return total_ > limits_.allPeers; }
    /// Whether a queue of this size is more than one peer may have.
    bool isTooLong(std::size_t size) const { return size > limits_.eachPeer; }

    /// Swaps an empty queue for the memory of the last one that went out whole, so that the
    /// answers to a request gather without asking for memory of their own every time.
    void lend(std::string& queue) { queue.swap(spare_); }
    /// Keeps the memory of a queue that has gone out, unless it is larger than any usual answer,
    /// and leaves the queue without any.
    void takeBack(std::string& queue) {
        if (queue.capacity() <= kSpareSize && queue.capacity() > spare_.capacity()) {
            queue.clear();
            spare_.swap(queue);
        }
        std::string().swap(queue);
    }

private:
    static constexpr std::size_t kSpareSize = 16 * 1024;

    QueueLimits limits_;
    std::string spare_;
    std::size_t total_ = 0;
    std::unordered_map<Connection*, std::size_t> queued_;
};
/// How long a peer that is being sent away has to read the reason.
constexpr auto kLinger = 2s;
constexpr auto kAcceptRetry = 100ms;
/// How often the listening socket is looked at while the descriptors have all been taken.
constexpr auto kNewcomerLook = 10ms;
constexpr auto kTickInterval = 50ms;

/// Lives for as long as one of its operations is pending.
class Connection final : public Link, public std::enable_shared_from_this<Connection> {
public:
    Connection(Socket socket, Protocol& protocol, Backlog& backlog)
        : socket_(std::move(socket)), protocol_(protocol), backlog_(backlog) {}

    ~Connection() override { release(); }

    void start() {
        error_code ignored;
        socket_.set_option(tcp::no_delay(true), ignored);
        socket_.non_blocking(true, ignored);
        peer_ = socket_.remote_endpoint(ignored).address();
        protocol_.opened(*this);
        read();
    }

    /// A peer that is idle gets the bytes at once. While one of its own requests is being handled,
    /// everything for it waits for the end, so that its notices and answer go out in one write.
    void send(std::string_view bytes) override {
        if (isEnding_) return;
        const bool writesNow = isIdle();
        if (writesNow) {
            bytes.remove_prefix(writeSome(bytes));
            if (bytes.empty() || !socket_.is_open()) return;
        }
        if (backlog_.isTooLong(queue_.size() + bytes.size())) return abort();
        queue_ += bytes;
        recount();
        // The socket has just taken all that it could.
        if (writesNow) waitForRoom();
        while (backlog_.isFull()) backlog_.cutOffWorst();
    }

    void abort() override {
        beginEnding();
        error_code ignored;
        socket_.close(ignored);
        if (linger_) linger_->cancel();
        release();
    }

    /// Closing a socket with unread input would reset it, and the peer could lose the last answer.
    void close() override {
        if (!beginEnding()) return;
        if (isIdle()) finishSending();
        linger_ = std::make_unique<asio::steady_timer>(socket_.get_executor(), kLinger);
        linger_->async_wait([self = shared_from_this()](error_code) { self->abort(); });
    }

    std::string address() const override { return peer_.to_string(); }

private:
    void read() {
        socket_.async_read_some(asio::buffer(input_),
                                [self = shared_from_this()](error_code error, std::size_t size) {
                                    if (error) return self->endOfInput();
                                    self->take({self->input_.data(), size});
                                });
    }

    /// Requests that have to wait are taken on once every other connection that has something to
    /// do has had its turn, and only then is more read. The answers to all the requests of a read
    /// leave together, as they would have if they had not waited.
    void take(std::string_view bytes) {
        if (!isEnding_) {
            isHandling_ = true;
            if (queue_.empty()) backlog_.lend(queue_);
            bool isLeft = false;
            try {
                isLeft = protocol_.received(*this, bytes);
            } catch (const std::exception& error) {
                logging::error("A request failed, and its connection is closed: {}", error.what());
                abort();
            }
            if (isLeft && !isEnding_) {
                asio::post(socket_.get_executor(), [self = shared_from_this()] { self->take({}); });
                return;
            }
        }
        if (std::exchange(isHandling_, false)) flush();
        read();
    }

    void endOfInput() {
        if (!isIdle()) return close();
        abort();
    }

    /// Nothing waits to go out, and no request of the peer's is being handled.
    bool isIdle() const { return queue_.empty() && !isWaiting_ && !isHandling_; }

    /// How much went out. A peer that has gone is cut off.
    std::size_t writeSome(std::string_view bytes) {
        error_code error;
        const std::size_t written = socket_.write_some(asio::buffer(bytes), error);
        if (error && error != asio::error::would_block) abort();
        return written;
    }

    /// Writes what is queued, and waits for room for the rest.
    void flush() {
        if (isWaiting_ || !socket_.is_open()) return;
        if (!queue_.empty()) queue_.erase(0, writeSome(queue_));
        if (!socket_.is_open()) return;
        if (!queue_.empty()) return waitForRoom();
        release();
        if (isEnding_) finishSending();
    }

    void waitForRoom() {
        isWaiting_ = true;
        socket_.async_wait(tcp::socket::wait_write, [self = shared_from_this()](error_code) {
            self->isWaiting_ = false;
            self->flush();
        });
    }

    void finishSending() {
        error_code ignored;
        socket_.shutdown(tcp::socket::shutdown_send, ignored);
    }

    /// Gives up the memory of a queue that has gone out, or is to go nowhere.
    void release() {
        backlog_.takeBack(queue_);
        recount();
    }

    /// Tells the backlog how much memory the queue takes, which is all that it has had to hold at
    /// once until it is released.
    void recount() {
        const std::size_t held = queue_.empty() ? 0 : queue_.capacity();
        backlog_.resize(*this, std::exchange(counted_, held), held);
    }

    /// The protocol is told later, because it may be in the middle of a broadcast now.
    bool beginEnding() {
        if (std::exchange(isEnding_, true)) return false;
        asio::post(socket_.get_executor(),
                   [self = shared_from_this()] { self->protocol_.closed(*self); });
        return true;
    }

    Socket socket_;
    Protocol& protocol_;
    Backlog& backlog_;
    asio::ip::address peer_;
    std::string queue_;
    /// The memory of the queue, as the backlog knows it.
    std::size_t counted_ = 0;
    std::unique_ptr<asio::steady_timer> linger_;
    /// A wait for room in the socket is pending.
    bool isWaiting_ = false;
    /// One of the peer's requests is being handled.
    bool isHandling_ = false;
    bool isEnding_ = false;
    std::array<char, kReadSize> input_;
};

void Backlog::resize(Connection& peer, std::size_t from, std::size_t to) {
    total_ += to - from;
    if (to == 0) {
        queued_.erase(&peer);
    } else {
        queued_[&peer] = to;
    }
}

void Backlog::cutOffWorst() {
    const auto worst =
        std::ranges::max_element(queued_, {}, &decltype(queued_)::value_type::second);
    logging::warning("The queued replies fill {} bytes; a peer with {} of them is cut off.", total_,
                     worst->second);
    worst->first->abort();
}

class Listener {
public:
    Listener(asio::io_context& context, const tcp::endpoint& endpoint, Protocol& protocol,
             Backlog& backlog)
        : context_(context),
          acceptor_(context, endpoint),
          retry_(context),
          protocol_(protocol),
          backlog_(backlog) {
        accept();
    }

    std::uint16_t port() const { return acceptor_.local_endpoint().port(); }
    Protocol& protocol() { return protocol_; }

private:
    /// When the descriptors have run out, newcomers wait in the backlog until somebody leaves.
    void accept() {
        acceptor_.async_accept(context_.get_executor(), [this](error_code error, Socket socket) {
            // A connection that is worth less makes room for a newcomer; but the system refuses
            // a descriptor before it looks for a newcomer, so only for one that is there.
            const bool isShort = error == asio::error::no_descriptors ||
                                 error == boost::system::errc::too_many_files_open_in_system;
            if (isShort && !hasNewcomer()) return awaitNewcomer();
            if (isShort && protocol_.shed()) return accept();
            if (error) {
                if (!std::exchange(isFailing_, true))
                    logging::warning("Cannot accept a connection: {}", error.message());
                retry_.expires_after(kAcceptRetry);
                retry_.async_wait([this](error_code) { accept(); });
                return;
            }
            isFailing_ = false;
            std::make_shared<Connection>(std::move(socket), protocol_, backlog_)->start();
            accept();
        });
    }

    bool hasNewcomer() {
        pollfd listening{.fd = acceptor_.native_handle(), .events = POLLIN, .revents = 0};
        return poll(&listening, 1, 0) == 1 && (listening.revents & POLLIN) != 0;
    }

    /// Without a descriptor to spare, an accept would fail at once whether or not anyone came, so
    /// the listening socket is looked at now and then instead.
    void awaitNewcomer() {
        if (hasNewcomer()) return accept();
        retry_.expires_after(kNewcomerLook);
        retry_.async_wait([this](error_code) { awaitNewcomer(); });
    }

    asio::io_context& context_;
    tcp::acceptor acceptor_;
    asio::steady_timer retry_;
    Protocol& protocol_;
    Backlog& backlog_;
    bool isFailing_ = false;
};

}  // namespace

struct EventLoop::Parts {
    explicit Parts(QueueLimits limits) : backlog(limits) {}

    /// The connections that the context still holds need it while they go.
    Backlog backlog;
    /// One thread needs no locks.
    asio::io_context context{BOOST_ASIO_CONCURRENCY_HINT_UNSAFE};
    asio::signal_set signals{context, SIGTERM, SIGINT};
    asio::steady_timer ticker{context};
    std::list<Listener> listeners;

    void tick() {
        for (Listener& listener : listeners) listener.protocol().tick();
        ticker.expires_after(kTickInterval);
        ticker.async_wait([this](error_code) { tick(); });
    }
};

EventLoop::EventLoop(QueueLimits limits) : parts_(std::make_unique<Parts>(limits)) {}

EventLoop::~EventLoop() = default;

std::uint16_t EventLoop::listen(const std::string& address, std::uint16_t port,
                                Protocol& protocol) {
    tcp::resolver resolver(parts_->context);
    // The app speaks IPv4 only, so that is what a name such as "localhost" has to mean.
    const bool isVersion6 = address.find(':') != std::string::npos;
    const auto found = resolver.resolve(isVersion6 ? tcp::v6() : tcp::v4(), address,
                                        std::to_string(port), tcp::resolver::numeric_service);
    return parts_->listeners
        .emplace_back(parts_->context, found.begin()->endpoint(), protocol, parts_->backlog)
        .port();
}

void EventLoop::run() {
    parts_->signals.async_wait([this](error_code, int) { parts_->context.stop(); });
    parts_->tick();
    parts_->context.run();
}

void raiseDescriptorLimit() {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return;
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_NOFILE, &limit);
}

}  // namespace server
