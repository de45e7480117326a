// Loads the real server with full rooms over the loopback interface, and then a bare relay that
// answers each move with the same bytes without looking at it. Last, one player pings the server
// while hundreds of other connections flood it with requests.

#include <fmt/core.h>
#include <sys/resource.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "child.h"
#include "crowd.h"
#include "flood.h"

namespace {

using namespace bench;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

constexpr int kRooms = 4900;
constexpr int kSpareDescriptors = 64;
constexpr int kSteadyRate = 2000;
constexpr auto kSpan = 5s;
/// The relay rate varies from run to run with how the system acknowledges its sends.
constexpr int kRuns = 9;
constexpr int kFlooders = 300;
constexpr double kPingTarget = 50;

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

/// The middle value and the extremes of a figure over the runs, and how many runs met its target.
struct Spread {
    double median, least, most;
    int met;
};

Spread spread(std::vector<double> values, bool (*meets)(double)) {
    std::ranges::sort(values);
    const std::size_t middle = values.size() / 2;
    const double median =
        values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
    return {median, values.front(), values.back(),
            static_cast<int>(std::ranges::count_if(values, meets))};
}

/// One measured run of the server and of the bare relay under the same crowd.
struct Run {
    Figures real, bare;
    double megabytes;
};

/// A line of the report: a figure of each run, and whether a value meets its target.
struct Row {
    std::string_view what;
    int decimals;
    std::string_view target;
    double (*figure)(const Run&);
    bool (*meets)(double);
};

const std::array kRows{
    Row{"peak memory, MB", 0, "<= 200", [](const Run& run) { return run.megabytes; },
        [](double value) { return value <= 200; }},
    Row{"moves relayed a second", 0, ">= 20,000",
        [](const Run& run) { return run.real.movesPerSecond; },
        [](double value) { return value >= 20000; }},
    Row{"p99 at 2,000 moves a second, ms", 2, "< 5", [](const Run& run) { return run.real.p99; },
        [](double value) { return value < 5; }},
    Row{"throughput against the bare relay", 2, ">= 0.5",
        [](const Run& run) { return run.real.movesPerSecond / run.bare.movesPerSecond; },
        [](double value) { return value >= 0.5; }},
    Row{"the same for each processor second", 2, ">= 0.5",
        [](const Run& run) {
            return run.real.movesPerProcessorSecond / run.bare.movesPerProcessorSecond;
        },
        [](double value) { return value >= 0.5; }},
    Row{"bare relay, moves a second", 0, "-",
        [](const Run& run) { return run.bare.movesPerSecond; }, [](double) { return true; }},
};

Spread spreadOf(const Row& row, const std::vector<Run>& runs) {
    std::vector<double> values;
    for (const Run& run : runs) values.push_back(row.figure(run));
    return spread(std::move(values), row.meets);
}

/// With a baseline, each figure is followed by the baseline's, measured in the same runs.
void report(int rooms, const std::vector<Run>& runs, const std::vector<Run>& baseline) {
    const int count = static_cast<int>(runs.size());
    double load = 0;
    getloadavg(&load, 1);
    fmt::print(
        "The server on one core, {} rooms of {}: the median (least to most) of {} runs, "
        "load average {:.1f}\n",
        rooms, kSeats, count, load);
    fmt::print("  {:<38} {:>8} {:<20} target {:<9} {}\n", "players logged in", rooms * kSeats, "",
               "19,600", rooms == kRooms ? "met" : "MISSED");
    for (const Row& row : kRows) {
        const auto line = [&](std::string_view what, const Spread& got) {
            const std::string range = fmt::format("({:.{}f} to {:.{}f})", got.least, row.decimals,
                                                  got.most, row.decimals);
            fmt::print("  {:<38} {:>8.{}f} {:<20} target {:<9} met in {} of {}\n", what, got.median,
                       row.decimals, range, row.target, got.met, count);
        };
        line(row.what, spreadOf(row, runs));
        if (!baseline.empty()) line("  the baseline server", spreadOf(row, baseline));
    }
}

fs::path serverProgram() {
    return fs::read_symlink("/proc/self/exe").parent_path() / "../velkor-server";
}

Run measureOnce(Crowd& crowd, int rooms, const fs::path& program) {
    std::optional<Server> server(std::in_place, program);
    crowd.connect(server->port, Crowd::Arrival::LogIn);
    const Figures real = measure(crowd, *server->process);
    const double megabytes = server->process->peakMegabytes();
    crowd.disconnect();
    server.reset();

    const Descriptor listener = listenOnFreePort();
    const Child bareRelay([&] { relay(listener, rooms * kSeats, crowd.sampleAnswer()); });
    crowd.connect(portOf(listener), Crowd::Arrival::Silent);
    const Figures bare = measure(crowd, bareRelay);
    crowd.disconnect();
    return {real, bare, megabytes};
}

void measureFlood() {
    const Server server(serverProgram());
    const FloodFigures got = flood(server.port, kFlooders, kSpan);
    const auto at = [&](double share) {
        return got.pings[std::min(got.pings.size() - 1,
                                  static_cast<std::size_t>(share * got.pings.size()))];
    };
    const double worst = got.pings.back();
    fmt::print("One player's pings while {} other connections flood the server:\n", kFlooders);
    fmt::print("  {:<38} {:>8.2f} {:<20} target < {:<7} {} by the slowest of {}\n",
               "a ping, ms: median (99th percentile)", at(0.5), fmt::format("({:.2f})", at(0.99)),
               kPingTarget, worst < kPingTarget ? "met" : "MISSED", got.pings.size());
    fmt::print("  {:<38} {:>8.2f}\n", "the slowest ping, ms", worst);
    fmt::print("  {:<38} {:>8.0f}\n", "requests of the flood answered a second",
               got.requestsPerSecond);
}

void run(int count, const std::optional<fs::path>& baseline) {
    const int rooms = roomsThatFit();
    Crowd crowd(rooms);
    const fs::path own = serverProgram();
    std::vector<Run> runs;
    std::vector<Run> baselineRuns;
    const auto measureOne = [&](int index, std::string_view name, const fs::path& program,
                                std::vector<Run>& into) {
        const Run& done = into.emplace_back(measureOnce(crowd, rooms, program));
        fmt::print("  run {:>2}: {} {:.0f} moves/s, p99 {:.2f} ms; bare relay {:.0f} moves/s\n",
                   index, name, done.real.movesPerSecond, done.real.p99, done.bare.movesPerSecond);
    };
    for (int index = 1; index <= count; ++index) {
        // The second of a pair runs on a system that the first has just left in another state:
        // the same build measured against itself came out faster second in 3 of 5 pairs. The two
        // take turns at going first.
        const bool baselineFirst = baseline && index % 2 == 0;
        if (baselineFirst) measureOne(index, "baseline", *baseline, baselineRuns);
        measureOne(index, "server", own, runs);
        if (baseline && !baselineFirst) measureOne(index, "baseline", *baseline, baselineRuns);
        std::fflush(stdout);
    }
    if (!runs.empty()) report(rooms, runs, baselineRuns);
    measureFlood();
}

}  // namespace

/// ./run bench server [RUNS [BASELINE_SERVER]]; with 0 runs, only the flood. A baseline is
/// another build of the server, run in turn with this one on the same load.
int main(int argc, char** argv) {
    try {
        const int runs = argc > 1 ? std::stoi(argv[1]) : kRuns;
        if (runs < 0) throw std::invalid_argument("the number of runs must not be negative");
        std::optional<fs::path> baseline;
        if (argc > 2) baseline = fs::absolute(argv[2]);
        if (baseline && !fs::is_regular_file(*baseline))
            throw std::invalid_argument("there is no server at " + baseline->string());
        run(runs, baseline);
    } catch (const std::exception& error) {
        fmt::print(stderr, "The server benchmark failed: {}\n", error.what());
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}
