/*
 * Builds and reads the frames that travel between app and server, and cuts the received stream
 * back into pieces. A builder writes a header, appends the JSON with each "*" escaped and closes
 * with a bare "*", which is what lets FrameSplitter cut at that character without parsing. Its
 * pieces then go to readRequest or readServerMessage, whose headers differ: a request has a
 * two-digit code and a session field, a server message one character per value.
 */
#include "net/wire/frame.h"

#include <fmt/core.h>

#include <charconv>
#include <utility>

namespace wire {
namespace {

constexpr char kTerminator = '*';
constexpr char kResponseKind = '1';
constexpr char kNoticeKind = '0';
constexpr std::size_t kHeaderSize = 4;
constexpr std::size_t kSessionSize = 9;
constexpr std::string_view kLoginHeader = "0000";

/// In JSON a "*" can only stand inside a text, where its escape means the same.
std::string frame(std::string header, std::string_view json) {
    header.reserve(header.size() + json.size() + 1);
    for (std::size_t mark; (mark = json.find(kTerminator)) != std::string_view::npos;) {
        header.append(json.substr(0, mark)).append("\\u002a");
        json.remove_prefix(mark + 1);
    }
    header.append(json) += kTerminator;
    return header;
}

char toCharacter(int value) {
    // Values above 9 run on past the digits: 14 becomes ">", character 62. fromCharacter undoes
    // this by subtracting "0" again.
    return static_cast<char>('0' + value);
}

int fromCharacter(char c) {
    // Without the cast, a byte above 127 would turn negative where char is signed.
    return static_cast<unsigned char>(c) - '0';
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isObject(std::string_view text) {
    return text.starts_with('{') && text.ends_with('}');
}

}  // namespace

std::string loginFrame(std::string_view json) {
    return frame(std::string(kLoginHeader), json);
}

std::string requestFrame(WireRequestCode code, int sessionId, std::string_view json) {
    std::string session = std::to_string(sessionId);
    // Pads to a fixed width, so session 57 with code 2 gives "020057", seven spaces and "_" before
    // the JSON.
    session.resize(kSessionSize, ' ');
    return frame(fmt::format("{:02}00{}_", static_cast<int>(code), session), json);
}

std::string responseFrame(WireRequestCode code, int result, std::string_view json) {
    return frame({kResponseKind, toCharacter(static_cast<int>(code)), toCharacter(result), '0'},
                 json);
}

std::string noticeFrame(UpdateType type, std::string_view json) {
    return frame({kNoticeKind, toCharacter(static_cast<int>(type)), '0', '0'}, json);
}

std::optional<Request> readRequest(std::string_view piece) {
    if (piece.size() < kHeaderSize || !isDigit(piece[0]) || !isDigit(piece[1])) return {};
    const auto code =
        static_cast<WireRequestCode>(fromCharacter(piece[0]) * 10 + fromCharacter(piece[1]));
    std::string_view rest = piece.substr(kHeaderSize);

    int sessionId = 0;
    if (code != WireRequestCode::LOGIN) {
        // The size test comes first and makes index 9 valid for the separator test.
        if (rest.size() <= kSessionSize || rest[kSessionSize] != '_') return {};
        // Stops at the padding, and leaves 0 when no digits lead the field.
        std::from_chars(rest.data(), rest.data() + kSessionSize, sessionId);
        rest.remove_prefix(kSessionSize + 1);
    }
    if (!isObject(rest)) return {};
    return Request{code, sessionId, rest};
}

std::optional<ServerMessage> readServerMessage(std::string_view piece) {
    if (piece.size() < kHeaderSize || !isObject(piece.substr(kHeaderSize))) return {};
    return ServerMessage{piece[0] == kResponseKind, fromCharacter(piece[1]),
                         fromCharacter(piece[2]), piece.substr(kHeaderSize)};
}

std::vector<std::string> FrameSplitter::feed(std::string_view bytes) {
    std::vector<std::string> pieces;
    while (!bytes.empty() && !overflowed_) {
        const std::size_t end = bytes.find(kTerminator);
        const std::string_view part = bytes.substr(0, end);
        // Tested before appending, so the held data never exceeds the limit: with a limit of 10
        // and 8 bytes held, 2 more fit and 3 overflow.
        overflowed_ = pendingData_.size() + part.size() > limit_;
        if (overflowed_) break;

        pendingData_ += part;
        if (end == std::string_view::npos) break;
        // The exchange empties the buffer for the next piece. Two terminators in a row yield no
        // piece.
        if (!pendingData_.empty()) pieces.push_back(std::exchange(pendingData_, {}));
        bytes.remove_prefix(end + 1);
    }
    return pieces;
}

}  // namespace wire
