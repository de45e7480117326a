/*
 * Fuzzes the path from raw bytes to listener calls: the stream is split into frames, which then go
 * through the request, move and server message readers.
 */
#include <cstdint>
#include <cstdlib>

#include "net/dispatch.h"
#include "net/readers.h"
#include "net/recorder.h"
#include "net/wire/move.h"

namespace {

// Works in builds without assertions too, and the fuzzer sees a broken rule as a crash.
void require(bool condition) {
    if (!condition) std::abort();
}

void decode(const std::string& piece) {
    wire::readRequest(piece);
    if (const auto move = wire::decodeMove(piece)) {
        // The encoded text may differ from the input, but decoding it must give the same move.
        require(wire::decodeMove(wire::encodeMove(*move)) == move);
    }
    const auto message = wire::readServerMessage(piece);
    if (!message) return;

    Tarnwick::Recorder recorder;
    if (Tarnwick::isLoginReply(*message)) {
        Tarnwick::readLoginReply(wire::JsonDocument(message->payload), true);
    } else if (message->isResponse) {
        Tarnwick::handleResponse(*message, recorder.all());
    } else {
        Tarnwick::handleNotify(*message, recorder.all());
    }
    require(recorder.calls.size() <= 1);
}

}  // namespace

/// The first byte says how long the reads are; the rest is the stream.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    // Ranges from 1 to 256, so the loop below moves on with each read.
    const std::size_t readSize = data[0] + 1;
    const std::string_view stream(reinterpret_cast<const char*>(data) + 1, size - 1);

    constexpr std::size_t kLimit = 300;
    wire::FrameSplitter splitter(kLimit);
    std::vector<std::string> pieces;
    for (std::size_t at = 0; at < stream.size(); at += readSize) {
        for (auto& piece : splitter.feed(stream.substr(at, readSize))) pieces.push_back(piece);
    }
    // However the reads cut the stream, the frames must be those of one single read.
    require(pieces == wire::FrameSplitter(kLimit).feed(stream));

    for (const std::string& piece : pieces) decode(piece);
    return 0;
}
