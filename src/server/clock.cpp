/*
 * Reads a test clock through a shared memory mapping: the constructor maps the 64-bit number at
 * the file's start, `now` reads it and the destructor unmaps it.
 */
#include "server/clock.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace server {
namespace {

[[noreturn]] void fail(const std::string& path) {
    throw std::system_error(errno, std::generic_category(), "the clock " + path);
}

}  // namespace

FileClock::FileClock(const std::string& path) {
    const int file = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0) fail(path);
    struct stat status {};
    if (fstat(file, &status) != 0 || status.st_size < static_cast<off_t>(sizeof(std::int64_t))) {
        close(file);
        // Set after `close`, which may change errno, and needed because a file that is merely too
        // short sets none.
        errno = EINVAL;
        fail(path);
    }
    void* mapped = mmap(nullptr, sizeof(std::int64_t), PROT_READ, MAP_SHARED, file, 0);
    // The mapping outlives the descriptor, so none is kept.
    close(file);
    if (mapped == MAP_FAILED) fail(path);
    milliseconds_ = static_cast<const volatile std::int64_t*>(mapped);
}

FileClock::~FileClock() {
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-const-cast): munmap takes what mmap gave.
    munmap(const_cast<std::int64_t*>(milliseconds_), sizeof(std::int64_t));
}

Time FileClock::now() const {
    // The volatile read fetches the number anew on each call, so a rewritten time is picked up.
    return Time(*milliseconds_);
}

}  // namespace server
