#include "engine/problems.h"

#include <algorithm>

#include "base/log.h"

namespace engine {
namespace {

/// Chat can bring any number of texts without a glyph.
constexpr std::size_t kMostProblems = 1000;

std::vector<std::string> recorded;

}  // namespace

void reportProblem(std::string description) {
    if (recorded.size() >= kMostProblems || std::ranges::count(recorded, description) > 0) return;
    logging::warning("{}", description);
    recorded.push_back(std::move(description));
}

const std::vector<std::string>& problems() {
    return recorded;
}

void clearProblems() {
    recorded.clear();
}

}  // namespace engine
