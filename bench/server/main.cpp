// Loads the real server with full rooms over the loopback interface, and then a bare relay that
// answers each move with the same bytes without looking at it.

#include <fmt/core.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>

#include "child.h"
#include "crowd.h"

namespace {

using namespace bench;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

constexpr int kRooms = 4900;
constexpr int kSpareDescriptors = 64;
constexpr int kSteadyRate = 2000;
constexpr auto kSpan = 5s;

struct Figures {
    double movesPerSecond;
    /// What the process would manage if neither the generator nor anything else held it up.
    double movesPerProcessorSecond;
    double median;
    double p99;
};

Figures measure(Crowd& crowd, const Child& child) {
    crowd.flood(1s);
    const auto start = Crowd::Clock::now();
    const double processorStart = child.processorSeconds();
    const auto moves = static_cast<double>(crowd.flood(kSpan));
    const double seconds = std::chrono::duration<double>(Crowd::Clock::now() - start).count();
    const double processorSeconds = child.processorSeconds() - processorStart;

    const std::vector<double> times = crowd.pace(kSteadyRate, kSpan);
    return {moves / seconds, moves / processorSeconds, times[times.size() / 2],
            times[times.size() * 99 / 100]};
}

void relay(const Descriptor& listener, int playerCount, const Answer& answer) {
    const std::string toSender = answer.notice + answer.response;
    Poller poller;
    std::vector<Descriptor> players;
    for (int index = 0; index < playerCount; ++index) {
        poller.watch(players.emplace_back(acceptFrom(listener)), index);
    }
    for (;;) {
        for (const epoll_event& event : poller.wait(-1)) {
            const std::size_t sender = event.data.u64;
            if (!receiveSome(players[sender]).ends_with('*')) continue;
            const std::size_t first = sender - sender % kSeats;
            for (std::size_t index = first; index < first + kSeats; ++index) {
                sendAll(players[index], index == sender ? toSender : answer.notice);
            }
        }
    }
}

/// The server runs on an empty folder, and names its port on its standard output.
class Server {
public:
    explicit Server(const fs::path& program) {
        std::array<int, 2> ends{};
        checked(pipe(ends.data()), "pipe");
        const Descriptor output(ends[0]);
        {
            const Descriptor input(ends[1]);
            process.emplace([&] {
                dup2(input.get(), STDOUT_FILENO);
                // The crowd comes from a few addresses of this machine.
                execl(program.c_str(), program.c_str(), "--data-dir", folder_.c_str(), "--port",
                      "0", "--http-port", "0", "--accounts-per-address", "100000", nullptr);
            });
        }
        std::array<char, 64> line{};
        checked(read(output.get(), line.data(), line.size() - 1), "read");
        if (std::sscanf(line.data(), "listening game=%d", &port) != 1) {
            throw std::runtime_error(program.string() + " did not start");
        }
    }
    ~Server() {
        process.reset();
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }

    std::optional<Child> process;
    int port = 0;

private:
    fs::path folder_ = fs::temp_directory_path() / fmt::format("velkor-bench-{}", getpid());
};

int roomsThatFit() {
    rlimit limit{};
    getrlimit(RLIMIT_NOFILE, &limit);
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_NOFILE, &limit);
    return static_cast<int>(
        std::min<rlim_t>(kRooms, (limit.rlim_cur - kSpareDescriptors) / kSeats));
}

void row(std::string_view what, double figure, int decimals, std::string_view target, bool met) {
    fmt::print("  {:<44} {:>9.{}f}   target {:<14} {}\n", what, figure, decimals, target,
               met ? "met" : "MISSED");
}

void report(int rooms, double megabytes, const Figures& real, const Figures& bare) {
    const double ratio = real.movesPerSecond / bare.movesPerSecond;
    const double processorRatio = real.movesPerProcessorSecond / bare.movesPerProcessorSecond;
    double load = 0;
    getloadavg(&load, 1);
    fmt::print("The server on one core, with {} rooms of {} (load average {:.1f})\n", rooms, kSeats,
               load);
    row("players logged in", rooms * kSeats, 0, "19,600", rooms == kRooms);
    row("peak memory, MB", megabytes, 0, "<= 200", megabytes <= 200);
    row("moves relayed a second", real.movesPerSecond, 0, ">= 20,000",
        real.movesPerSecond >= 20000);
    row("p99 at 2,000 moves a second, ms", real.p99, 2, "< 5", real.p99 < 5);
    row("throughput against the bare relay", ratio, 2, ">= 0.5", ratio >= 0.5);
    row("the same for each second of processor time", processorRatio, 2, ">= 0.5",
        processorRatio >= 0.5);
    for (const auto& [name, figures] : {std::pair{"server", real}, {"bare relay", bare}}) {
        fmt::print(
            "  {}: {:.0f} moves/s, {:.0f} a processor second, median {:.2f} ms, p99 {:.2f} ms\n",
            name, figures.movesPerSecond, figures.movesPerProcessorSecond, figures.median,
            figures.p99);
    }
}

void run() {
    const int rooms = roomsThatFit();
    Crowd crowd(rooms);

    std::optional<Server> server(
        std::in_place, fs::read_symlink("/proc/self/exe").parent_path() / "../velkor-server");
    crowd.connect(server->port, Crowd::Arrival::LogIn);
    const Figures real = measure(crowd, *server->process);
    const double megabytes = server->process->peakMegabytes();
    crowd.disconnect();
    server.reset();

    const Descriptor listener = listenOnFreePort();
    const Child bareRelay([&] { relay(listener, rooms * kSeats, crowd.sampleAnswer()); });
    crowd.connect(portOf(listener), Crowd::Arrival::Silent);
    report(rooms, megabytes, real, measure(crowd, bareRelay));
}

}  // namespace

int main() {
    try {
        run();
    } catch (const std::exception& error) {
        fmt::print(stderr, "The server benchmark failed: {}\n", error.what());
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}
