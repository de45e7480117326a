/*
 * Keeps a report path, an identity line and the latest breadcrumbs in fixed static buffers, and
 * writes them to a file when a fatal signal arrives. The start call stores the path and installs
 * the handler; the other two entry points only fill buffers that the handler later reads. Text
 * that is too long is cut rather than refused, except for the path.
 */
#include "platform/crash/crash_library.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <climits>
#include <csignal>
#include <cstring>
#include <string_view>

// The handler may run with the heap or the stack ruined, so everything is laid out beforehand.
namespace {

using Line = std::array<char, 256>;

std::array<char, PATH_MAX> reportPath;
Line identityLine;
std::array<Line, 64> breadcrumbs;
std::atomic<std::size_t> breadcrumbCount;
std::array<char, 1 << 16> handlerStack;

// Copies at most kSize - 1 characters, so the terminator always fits. False means that the text
// was cut: a Line holds 255 characters, and a text of 256 loses its last one.
template <std::size_t kSize>
bool keep(std::array<char, kSize>& target, std::string_view text) {
    target[text.copy(target.data(), kSize - 1)] = '\0';
    return text.size() < kSize;
}

void writeLine(int file, std::string_view text) {
    if (write(file, text.data(), text.size()) < 0 || write(file, "\n", 1) < 0) return;
}

void report(int number) {
    const int file = open(reportPath.data(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (file >= 0) {
        writeLine(file, identityLine.data());
        writeLine(file, sigdescr_np(number));
        const std::size_t count = breadcrumbCount;
        // Runs from the oldest kept breadcrumb to the newest. With a count of 70 it starts at 70 -
        // 64 = 6 and reads slots 6 to 63, then 0 to 5.
        for (std::size_t at = count - std::min(count, breadcrumbs.size()); at < count; ++at) {
            writeLine(file, breadcrumbs[at % breadcrumbs.size()].data());
        }
        close(file);
    }
    // SA_RESETHAND has already restored the default action, so this second signal ends the process
    // with its true cause instead of entering the handler again.
    raise(number);
}

}  // namespace

bool velkor_crash_start(const char* reportFile) {
    // Must come first: without a whole path no handler is installed.
    if (!keep(reportPath, reportFile)) return false;
    const stack_t stack{handlerStack.data(), 0, handlerStack.size()};
    sigaltstack(&stack, nullptr);
    struct sigaction action {};
    action.sa_handler = report;
    // SA_ONSTACK runs the handler on handlerStack, since after a stack overflow the normal stack
    // has no room for it.
    action.sa_flags = static_cast<int>(SA_ONSTACK | SA_RESETHAND);
    for (const int number : {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT}) {
        sigaction(number, &action, nullptr);
    }
    return true;
}

void velkor_crash_identify(const char* identity) {
    keep(identityLine, identity);
}

void velkor_crash_breadcrumb(const char* text, std::size_t size) {
    keep(breadcrumbs[breadcrumbCount++ % breadcrumbs.size()], {text, size});
}
