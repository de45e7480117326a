/*
 * Runs a function in a forked process pinned to one core, and reads that process's processor time
 * and peak memory from the kernel. The first construction picks the core and moves the calling
 * thread off it; later children share it. Both figures are looked up by process id, so take them
 * before the destructor kills and reaps the process.
 */
#pragma once

#include <sched.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <ctime>
#include <fstream>
#include <functional>
#include <string>

#include "sockets.h"

namespace bench {

/// A process under measurement, held to one core that the load generator keeps away from.
class Child {
public:
    explicit Child(const std::function<void()>& body) {
        // Chosen before the fork, so that the parent remembers it for the next child.
        static const int core = reserveCore();
        id_ = static_cast<pid_t>(checked(fork(), "fork"));
        if (id_ != 0) return;

        prctl(PR_SET_PDEATHSIG, SIGKILL);
        cpu_set_t only;
        CPU_ZERO(&only);
        CPU_SET(core, &only);
        sched_setaffinity(0, sizeof only, &only);
        try {
            body();
        } catch (const std::exception&) {
            // A relay ends when its players hang up.
        }
        // Leaves without running the exit handlers or flushing the stdio buffers copied from the
        // parent.
        _exit(0);
    }
    Child(const Child&) = delete;
    ~Child() {
        kill(id_, SIGKILL);
        waitpid(id_, nullptr, 0);
    }

    double processorSeconds() const {
        clockid_t clock{};
        timespec time{};
        clock_getcpuclockid(id_, &clock);
        checked(clock_gettime(clock, &time), "clock_gettime");
        return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_nsec) / 1e9;
    }

    double peakMegabytes() const {
        std::ifstream status("/proc/" + std::to_string(id_) + "/status");
        std::string word;
        while (status >> word && word != "VmHWM:") {
        }
        double kibibytes = 0;
        status >> kibibytes;
        // The kernel counts in units of 1024 bytes: 204800 becomes 209.7 MB.
        return kibibytes * 1024 / 1e6;
    }

private:
    static int reserveCore() {
        const int core = sched_getcpu();
        cpu_set_t others;
        sched_getaffinity(0, sizeof others, &others);
        CPU_CLR(core, &others);
        // On a single core the mask would be empty, so the thread stays where it is.
        if (CPU_COUNT(&others) > 0) sched_setaffinity(0, sizeof others, &others);
        return core;
    }

    pid_t id_;
};

}  // namespace bench
