#pragma once

#include <string>
#include <string_view>

namespace server {

/// One client's connection. No method calls back into the protocol before it returns.
class Link {
public:
    virtual ~Link() = default;

    /// Queues the bytes. A peer that lets too many pile up is cut off.
    virtual void send(std::string_view bytes) = 0;
    /// Ends the connection once the queue has gone out. Nothing more is received from it.
    virtual void close() = 0;
    /// Ends the connection now, freeing its descriptor, and drops what is queued.
    virtual void abort() { close(); }
    virtual std::string address() const = 0;
};

/// What is spoken on a port. It sees bytes and no sockets, so tests and fuzzers drive it directly.
class Protocol {
public:
    virtual ~Protocol() = default;

    virtual void opened(Link& link) = 0;
    /// Handles the requests that the bytes complete, or the first few of them, so that a link
    /// that sends many at once holds up the others no longer than one that sends a few. Returns
    /// whether some are left; they are taken on by a later call with no new bytes, and the link
    /// reads nothing more until then.
    virtual bool received(Link& link, std::string_view bytes) = 0;
    /// Comes exactly once for each link, whichever side ended it. The link is then gone.
    virtual void closed(Link& link) = 0;
    /// Looks at the clock. Comes many times a second, so it must be brief.
    virtual void tick() = 0;
    /// The descriptors have run out: ends the connection that is least worth keeping, if there is
    /// one, so that a newcomer may be let in. True if it ended one.
    virtual bool shed() { return false; }
};

}  // namespace server
