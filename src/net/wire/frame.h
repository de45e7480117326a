#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "net/wire/codes.h"

/// Frames of the game server protocol: a header, a JSON object and "*". The builders return whole
/// frames, terminator included; the readers take a piece, which is a frame without it.
namespace wire {

std::string loginFrame(std::string_view json);
std::string requestFrame(WireRequestCode code, int sessionId, std::string_view json);
std::string responseFrame(WireRequestCode code, int result, std::string_view json = "{}");
std::string noticeFrame(UpdateType type, std::string_view json);

/// A frame to the server. The payload points into the piece that was read.
struct Request {
    WireRequestCode code;
    int sessionId;  ///< 0 in a login, and when the field holds no number
    std::string_view payload;
};
std::optional<Request> readRequest(std::string_view piece);

/// A frame from the server. The payload points into the piece that was read.
struct ServerMessage {
    bool isResponse;
    int code;  ///< a WireRequestCode in a response, an UpdateType in a notification
    int result;
    std::string_view payload;
};
std::optional<ServerMessage> readServerMessage(std::string_view piece);

/// Cuts a byte stream into pieces, wherever TCP happened to cut it.
class FrameSplitter {
public:
    static constexpr std::size_t kDefaultLimit = 256 * 1024;

    explicit FrameSplitter(std::size_t limit = kDefaultLimit) : limit_(limit) {}

    /// The pieces that these bytes complete, in order; the unfinished rest is held.
    std::vector<std::string> feed(std::string_view bytes);
    /// A piece outgrew the limit. Nothing more is delivered, and the connection should end.
    bool overflowed() const { return overflowed_; }

private:
    std::size_t limit_;
    std::string pendingData_;
    bool overflowed_ = false;
};

}  // namespace wire
