#pragma once

#include <string>
#include <string_view>

#include "net/wire/frame.h"
#include "net/wire/json.h"
#include "net/wire/move.h"
#include "sockets.h"

namespace bench {

/// One player while the room is being set up, when every request waits for its answer.
struct Guest {
    const Descriptor& socket;
    wire::FrameSplitter& splitter;
    std::string id;
    int session = 0;

    /// The payload of the answer with this header, which is the last thing that was sent.
    std::string await(std::string_view header);
    std::string exchange(const std::string& request, const std::string& answer);
    std::string ask(wire::WireRequestCode code, const wire::JsonObject& json);
    void logIn(const std::string& name);
    /// The notice of the room that it creates.
    std::string create(const wire::JsonObject& wish);
    /// A roll by `steps` onto `square`, or Done.
    std::string moveFrame(const std::string& room, int seat, wire::MoveRequestType type, int steps,
                          int square) const;
};

}  // namespace bench
