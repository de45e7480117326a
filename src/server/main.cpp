/*
 * Turns the command line and one environment variable into a running server, in which the game
 * port and the score service share one set of accounts, one clock and one event loop. The data
 * folder is closed to other users before the databases in it are opened. Later objects hold
 * references to earlier ones, so the order of construction matters. An exception on the way
 * becomes a logged error and a failing exit code.
 */
#include <fmt/core.h>

#include <sys/stat.h>

#include <CLI/CLI.hpp>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "base/data_folder.h"
#include "base/log.h"
#include "server/event_loop.h"
#include "server/game_protocol.h"
#include "server/scores/http_protocol.h"

namespace {

using namespace server;

/// Not an option, because anyone on the machine can read a command line.
constexpr const char* kKeyVariable = "VELKOR_SIGNING_KEY";

struct Options {
    std::string dataDir;
    std::string address = "127.0.0.1";
    std::uint16_t port = wire::kDefaultPort;
    std::uint16_t httpPort = 3080;
    std::uint64_t seed = base::entropy();
    double timeScale = 1;
    std::string clockFile;
    int accountsPerAddress = GameSettings().accountsPerAddress;
    bool verbose = false;
};

// The parser refers to the fields of `options`, so these must outlive the parsing. The folder is
// set first because capture_default_str copies the value of that moment into the help.
void declare(CLI::App& app, Options& options) {
    options.dataDir = (base::defaultDataFolder() / "server").string();
    app.add_option("--data-dir", options.dataDir, "Folder of the accounts")->capture_default_str();
    app.add_option("--listen", options.address, "Address to listen on")->capture_default_str();
    app.add_option("--port", options.port, "Port of the games; 0 picks a free one")
        ->capture_default_str();
    app.add_option("--http-port", options.httpPort, "Port of the score service; 0 picks a free one")
        ->capture_default_str();
    app.add_option("--seed", options.seed, "Fixes the computer players' dice and choices");
    // Has no effect along with --clock-file, since `serve` then builds no SystemClock.
    app.add_option("--time-scale", options.timeScale, "Runs the time-outs this many times faster")
        ->check(CLI::Range(0.001, 10000.0));
    app.add_option("--accounts-per-address", options.accountsPerAddress,
                   "New accounts that the logins from one address may make in any hour")
        ->capture_default_str()
        ->check(CLI::PositiveNumber);
    // The empty group keeps this option out of the help.
    app.add_option("--clock-file", options.clockFile,
                   "Takes the time from a file that a test harness writes")
        ->group("");
    app.add_flag("--verbose", options.verbose, "Also logs every move that is refused");
    app.footer(
        fmt::format("Logins are signed with the key in {} (empty by default).", kKeyVariable));
}

/// The accounts are for the server's eyes only, whoever starts it and whatever the folder was.
void keepPrivate(const std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    // Comes before anything is created, so that a new folder or database is closed to group and
    // others from its first moment. It holds for the whole process.
    umask(S_IRWXG | S_IRWXO);
    fs::create_directories(folder);
    // create_directories leaves the mode of an existing folder alone, so it is set here in any
    // case.
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace);
    // The umask does nothing for files of an earlier run. The prefix takes in accounts.sqlite and
    // names such as accounts.sqlite-wal.
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        if (entry.is_regular_file() && entry.path().filename().string().starts_with("accounts")) {
            fs::permissions(entry.path(), fs::perms::owner_read | fs::perms::owner_write,
                            fs::perm_options::replace);
        }
    }
}

void serve(const Options& options) {
    const char* key = std::getenv(kKeyVariable);
    const std::filesystem::path folder = options.dataDir;
    keepPrivate(folder);

    // Declared before everything that refers to the clock, and so destroyed after it.
    std::unique_ptr<Clock> ownClock;
    if (options.clockFile.empty()) {
        ownClock = std::make_unique<SystemClock>(options.timeScale);
    } else {
        ownClock = std::make_unique<FileClock>(options.clockFile);
    }
    const Clock& clock = *ownClock;
    Accounts accounts(folder / "accounts.sqlite", clock);
    // getenv gives null for a variable that is not set, and a std::string must not be built from
    // null.
    const GameSettings settings{.signingKey = key ? key : "",
                                .accountsPerAddress = options.accountsPerAddress,
                                .tickAtEachNewTime = !options.clockFile.empty(),
                                .usedLogins = folder / "logins.sqlite"};
    GameProtocol games(accounts, clock, settings, options.seed);
    ScoreService scores(accounts, clock);
    HttpProtocol http(scores, clock);

    raiseDescriptorLimit();
    // Declared after the protocols that it drives, and so destroyed before them.
    EventLoop loop;
    const auto gamePort = loop.listen(options.address, options.port, games);
    const auto httpPort = loop.listen(options.address, options.httpPort, http);
    fmt::print("listening game={} http={}\n", gamePort, httpPort);
    // Into a pipe stdout is buffered, and without the flush a program waiting for this line could
    // wait as long as the loop runs.
    std::fflush(stdout);
    loop.run();
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app("Velkor's game server and score service");
    Options options;
    declare(app, options);
    CLI11_PARSE(app, argc, argv);

    // Whoever reads the log may go away, and that must not end the games.
    std::signal(SIGPIPE, SIG_IGN);
    logging::setLevel(options.verbose ? logging::Level::Debug : logging::Level::Info);
    try {
        serve(options);
    } catch (const std::exception& error) {
        logging::error("Cannot serve {} on ports {} and {} from {}: {}", options.address,
                       options.port, options.httpPort, options.dataDir, error.what());
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}
