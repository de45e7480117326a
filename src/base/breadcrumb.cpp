/*
 * Passes breadcrumbs to one process-wide sink, and drops them while none is set.
 */
#include "base/breadcrumb.h"

#include <atomic>

namespace base {
namespace {
std::atomic<BreadcrumbSink> currentSink = nullptr;
}

void breadcrumb(std::string_view text) {
    // Loaded once, so a concurrent change to null cannot fall between test and call.
    if (const auto sink = currentSink.load()) sink(text.data(), text.size());
}

void setBreadcrumbSink(BreadcrumbSink sink) {
    currentSink = sink;
}

}  // namespace base
