// offline_soak [GAMES [FIRST_SEED]]: audited games of the tap bot against the computer, on every
// board and with every number of seats. A game's seed repeats it.
#include <fmt/core.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <map>

#include "base/log.h"
#include "base/text.h"
#include "common/wallet.h"
#include "engine/problems.h"
#include "offline/support/auditor.h"

namespace {

using support::OfflineApp;

/// A game that lasts longer is counted as one that does not end.
constexpr int kMostRounds = 1000;
constexpr int kGamesInOneApp = 20;

struct Tally {
    int stalls = 0;
    int violations = 0;
    int endless = 0;
    int wonByPerson = 0;
    engine::Seconds played{};
    std::map<int, std::vector<int>> roundsBySeats;
    std::map<int, std::vector<int>> minutesBySeats;
};

void playGame(OfflineApp& app, int seed, Tally& tally) {
    const int seats = 2 + seed % 3;
    const engine::Seconds start = app.elapsed();
    app.storage().setIntegerForKey(common::key::kWallet, common::kEntryCost);
    app.start(OfflineApp::Mode::VsComputer, seats, seed / 3 % rulebook::kCountryCount);
    try {
        support::Auditor auditor(app);
        auditor.play([&] { return auditor.turns() > kMostRounds * seats; });
        const bool over = app.table()->isFinished();
        const bool won = over && app.money(0) >= 0;
        if (app.storage().getIntegerForKey(common::key::kWallet) !=
            won * seats * common::kEntryCost) {
            throw std::runtime_error("the wallet is wrong");
        }
        tally.endless += !over;
        tally.wonByPerson += won;
        tally.roundsBySeats[seats].push_back(auditor.turns() / seats);
        tally.minutesBySeats[seats].push_back(
            static_cast<int>((app.elapsed() - start).count() / 60));
    } catch (const std::exception& error) {
        ++(dynamic_cast<const support::Stalled*>(&error) ? tally.stalls : tally.violations);
        fmt::print("seed {}: {}\n", seed, error.what());
        engine::clearProblems();
    }
    tally.played += app.elapsed() - start;
}

std::string spread(std::vector<int> values) {
    std::ranges::sort(values);
    const auto at = [&](std::size_t percent) {
        return values[(values.size() - 1) * percent / 100];
    };
    return base::join({at(0), at(10), at(50), at(90), at(100)}, " / ");
}

double residentMegabytes() {
    long pages = 0;
    std::ifstream("/proc/self/statm") >> pages >> pages;
    return static_cast<double>(pages * sysconf(_SC_PAGESIZE)) / (1 << 20);
}

bool memoryStaysLow(Tally& tally) {
    const support::TempFolder data;
    OfflineApp app(support::optionsFor(data));
    double early = 0;
    for (int game = 1; game <= kGamesInOneApp; ++game) {
        playGame(app, game, tally);
        if (game == kGamesInOneApp / 2) early = residentMegabytes();
    }
    const double late = residentMegabytes();
    fmt::print(
        "memory in one app: {:.1f} MB after {} games, {:.1f} MB after {} (target: flat, under "
        "150)\n",
        early, kGamesInOneApp / 2, late, kGamesInOneApp);
    return late < 150;
}

}  // namespace

int main(int argc, char** argv) {
    logging::setLevel(logging::Level::Warning);
    const int games = argc > 1 ? base::parseInt(argv[1]).value_or(0) : 500;
    const int firstSeed = argc > 2 ? base::parseInt(argv[2]).value_or(0) : 0;

    Tally inOneApp;
    const bool lean = memoryStaysLow(inOneApp);
    Tally tally{.stalls = inOneApp.stalls, .violations = inOneApp.violations};

    const auto start = std::chrono::steady_clock::now();
    for (int seed = firstSeed; seed < firstSeed + games; ++seed) {
        const support::TempFolder data;
        OfflineApp app(support::optionsFor(data, seed));
        playGame(app, seed, tally);
    }
    const engine::Seconds took = std::chrono::steady_clock::now() - start;

    fmt::print("{} games without a crash: {} stalls, {} broken invariants (targets: 0)\n", games,
               tally.stalls, tally.violations);
    fmt::print("{} won by the bot, {} not over after {} rounds\n", tally.wonByPerson, tally.endless,
               kMostRounds);
    fmt::print("length (least / 10% / median / 90% / most):\n");
    for (const auto& [seats, rounds] : tally.roundsBySeats) {
        fmt::print("  {} seats: {} rounds, {} minutes\n", seats, spread(rounds),
                   spread(tally.minutesBySeats[seats]));
    }
    fmt::print("{:.0f} times real time, audit included (target: 500)\n", tally.played / took);
    return lean && tally.stalls + tally.violations == 0 ? 0 : 1;
}
