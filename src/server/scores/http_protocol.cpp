/*
 * Parses HTTP requests out of the bytes of each connection and sends back the score service's
 * replies. Each link has a Conversation from opened() to closed(), which collects bytes, feeds
 * them to a parser and takes a new parser for the next request. Once parser_ is empty, the
 * conversation has sent its last reply. The tick sweeps over the conversations and closes those
 * whose request is overdue.
 */
#include "server/scores/http_protocol.h"

#include <fmt/core.h>

#define BOOST_BEAST_USE_STD_STRING_VIEW
#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/status.hpp>
#include <boost/beast/http/string_body.hpp>
#include <optional>

namespace server {
namespace {

namespace http = boost::beast::http;

constexpr std::size_t kHeaderLimit = 8 * 1024;
constexpr std::size_t kBodyLimit = 4 * 1024;

std::string responseText(const HttpReply& reply, bool keepAlive) {
    const auto status = static_cast<unsigned>(reply.status);
    return fmt::format(
        "HTTP/1.1 {} {}\r\nContent-Type: application/json\r\nContent-Length: {}\r\n"
        "Connection: {}\r\n\r\n{}",
        status, http::obsolete_reason(http::int_to_status(status)), reply.json.size(),
        keepAlive ? "keep-alive" : "close", reply.json);
}

}  // namespace

/// The requests of one connection, answered in order.
class HttpProtocol::Conversation {
public:
    Conversation(Link& link, ScoreService& service, const Clock& clock)
        : link_(link), service_(service), clock_(clock) {
        expectRequest();
    }

    void receive(std::string_view bytes) {
        unread_ += bytes;
        // One piece of input may hold several requests, or part of one. After each answer parser_
        // is either new, and the loop goes on with the remaining bytes, or empty, and the loop
        // ends.
        while (parser_ && !unread_.empty() && parseSome()) {
            if (parser_->is_done()) answer();
        }
    }

    void endIfOverdue() {
        // The time runs from when the request was first expected, not from the last byte, so
        // sending slowly gains nothing, and an idle connection is closed too.
        if (clock_.since(expectedSince_) >= timeout::kGreeting) link_.close();
    }

private:
    void expectRequest() {
        // A Beast parser reads a single message, so each request needs a new one.
        parser_.emplace();
        parser_->header_limit(kHeaderLimit);
        parser_->body_limit(kBodyLimit);
        expectedSince_ = clock_.now();
        requestSize_ = 0;
    }

    /// False when more bytes are needed, or none are wanted any more.
    bool parseSome() {
        boost::beast::error_code error;
        const std::size_t used = parser_->put(boost::asio::buffer(unread_), error);
        // Bytes that the parser did not take, such as part of a header, stay and are offered again
        // together with the next ones.
        unread_.erase(0, used);
        requestSize_ += used;

        // The parser's own limits leave out what surrounds the chunks of a chunked body.
        const bool needsMore = error == http::error::need_more;
        // Together the limits allow 12288 bytes. Unparsed bytes count only while the parser needs
        // more, since otherwise they may belong to the next request.
        if (error == http::error::header_limit || error == http::error::body_limit ||
            requestSize_ + (needsMore ? unread_.size() : 0) > kHeaderLimit + kBodyLimit) {
            reply(failure(HttpStatus::TooLarge, "The request is too large."), false);
        } else if (error && !needsMore) {
            reply(failure(HttpStatus::BadRequest, "The request is not HTTP."), false);
        }
        // The size check can refuse a request without a parser error, so parser_, which reply()
        // has then emptied, is tested too.
        return parser_ && !error;
    }

    void answer() {
        const auto& request = parser_->get();
        // `request` refers into parser_, which reply() replaces, so it is read only in the
        // arguments. After HEAD the connection closes, since a client expects no body there and
        // could take one for the start of the next reply.
        reply(service_.answer(request.method_string(), request.target(), request.body()),
              request.keep_alive() && request.method() != http::verb::head);
    }

    void reply(const HttpReply& reply, bool keepAlive) {
        link_.send(responseText(reply, keepAlive));
        if (keepAlive) return expectRequest();
        parser_.reset();
        link_.close();
    }

    Link& link_;
    ScoreService& service_;
    const Clock& clock_;
    std::optional<http::request_parser<http::string_body>> parser_;
    std::string unread_;
    // Counts what the parser has taken for the current request, chunk framing included.
    std::size_t requestSize_ = 0;
    Time expectedSince_{};
};

HttpProtocol::HttpProtocol(ScoreService& service, const Clock& clock)
    : service_(service), clock_(clock) {}

// Defined here because unique_ptr needs the complete Conversation to delete it.
HttpProtocol::~HttpProtocol() = default;

void HttpProtocol::opened(Link& link) {
    const auto [place, _] =
        conversations_.emplace(&link, std::make_unique<Conversation>(link, service_, clock_));
    sweep_.add(*place->second);
}

bool HttpProtocol::received(Link& link, std::string_view bytes) {
    conversations_.at(&link)->receive(bytes);
    return false;
}

void HttpProtocol::closed(Link& link) {
    const auto conversation = conversations_.find(&link);
    // The sweep lets go of the conversation while it still exists; the erase destroys it.
    sweep_.remove(*conversation->second);
    conversations_.erase(conversation);
}

void HttpProtocol::tick() {
    sweep_.advance([](Conversation& conversation) { conversation.endIfOverdue(); });
}

}  // namespace server
