#pragma once

#include <exception>
#include <string>
#include <vector>

namespace engine {

/// Records a missing asset, text or glyph, or a caught exception. Each is logged only once.
void reportProblem(std::string description);
const std::vector<std::string>& problems();
void clearProblems();

/// Runs a callback of the game; an exception becomes a problem instead of ending the program.
template <class Callback>
bool guarded(Callback&& callback) {
    try {
        callback();
        return true;
    } catch (const std::exception& error) {
        reportProblem(std::string("exception: ") + error.what());
        return false;
    }
}

}  // namespace engine
