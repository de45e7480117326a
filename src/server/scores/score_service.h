/*
 * Declares the score service, which takes the parts of an HTTP request as plain text and gives
 * back a status and JSON, so that any transport can call it.
 */
#pragma once

#include <string>
#include <string_view>

#include "server/scores/accounts.h"

namespace server {

enum class HttpStatus {
    Ok = 200,
    BadRequest = 400,
    NotFound = 404,
    MethodNotAllowed = 405,
    TooLarge = 413,
    ServerError = 500,
};

// The default status lets a handler that succeeds fill in the JSON alone.
struct HttpReply {
    HttpStatus status = HttpStatus::Ok;
    std::string json;
};
HttpReply failure(HttpStatus status, std::string_view message);

/// The wallets by device and the leaderboards, as requests and replies without their transport.
class ScoreService {
public:
    ScoreService(Accounts& accounts, const Clock& clock) : accounts_(accounts), clock_(clock) {}

    HttpReply answer(std::string_view method, std::string_view target, std::string_view body);

private:
    HttpReply readScore(std::string_view body);
    HttpReply updateScore(std::string_view body);
    HttpReply leaderboard(std::string_view query);

    // Both are borrowed, and must outlive the service.
    Accounts& accounts_;
    const Clock& clock_;
};

}  // namespace server
