/*
 * Loads the crash library at run time, looks up its three entry points by name, and connects the
 * program's breadcrumbs to it. The library's header supplies only the function types, so the
 * program does not link against the library.
 */
#include "platform/crash_reporter.h"

#include <dlfcn.h>

#include "base/breadcrumb.h"
#include "platform/crash/crash_library.h"

namespace platform {
namespace {

constexpr const char* kLibrary = "libvelkor-crash.so";

// The caller names the type, because dlsym returns a bare pointer and cannot check it. The result
// is null if the library lacks the name.
template <class Function>
Function* entryPoint(void* library, const char* name) {
    return reinterpret_cast<Function*>(dlsym(library, name));
}

}  // namespace

bool loadCrashReporter(const std::filesystem::path& folder, const std::filesystem::path& reportFile,
                       const std::string& identity) {
    // Never closed: its handlers must last as long as the process.
    void* library = dlopen((folder / kLibrary).c_str(), RTLD_NOW);
    if (library == nullptr)
        library = dlopen((folder / "../lib/velkor" / kLibrary).c_str(), RTLD_NOW);
    if (library == nullptr) return false;

    auto* start = entryPoint<decltype(velkor_crash_start)>(library, "velkor_crash_start");
    auto* identify = entryPoint<decltype(velkor_crash_identify)>(library, "velkor_crash_identify");
    auto* note = entryPoint<decltype(velkor_crash_breadcrumb)>(library, "velkor_crash_breadcrumb");
    // All three pointers are tested before start runs, so an incomplete library installs no
    // handlers.
    if (!start || !identify || !note || !start(reportFile.c_str())) return false;

    identify(identity.c_str());
    // Connected only after start has succeeded, so on every earlier return the breadcrumb sink
    // stays as it was.
    base::setBreadcrumbSink(note);
    base::breadcrumb("registered user!");
    return true;
}

}  // namespace platform
