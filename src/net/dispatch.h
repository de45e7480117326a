#pragma once

#include "net/listeners.h"
#include "net/wire/frame.h"

/// From a message to the one listener call that it stands for. That call is the last thing either
/// function does, so the listener may destroy `listeners`.
namespace Tarnwick {

/// Whether the message completes a login, which is the client's own business.
bool isLoginReply(const wire::ServerMessage& message);
void handleResponse(const wire::ServerMessage& message, const Listeners& listeners);
void handleNotify(const wire::ServerMessage& message, const Listeners& listeners);

}  // namespace Tarnwick
