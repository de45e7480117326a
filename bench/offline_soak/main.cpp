// offline_soak [GAMES [FIRST_SEED]]: audited games of the tap bot against the computer, and a fifth
// as many among people, on every board and with every number of seats. A game's seed repeats it.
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
using Mode = OfflineApp::Mode;

/// A game that lasts longer is counted as one that does not end.
constexpr int kMostRounds = 1000;
constexpr int kGamesInOneApp = 20;
constexpr double kMostMegabytes = 150;

struct Tally {
    int stalls = 0;
    int violations = 0;
    int endless = 0;
    int potsWon = 0;
    engine::Seconds played{};
    std::map<int, std::vector<int>> roundsBySeats;
    std::map<int, std::vector<int>> minutesBySeats;

    bool clean() const { return stalls + violations == 0; }
};

/// True if the wallet, which began with the stake, has taken a pot.
bool checkWallet(OfflineApp& app, Mode mode) {
    const bool staked = mode == Mode::VsComputer;
    const bool won = staked && app.table()->isFinished() && app.money(0) >= 0;
    const int stakes = won ? app.state().seatCount() : staked ? 0 : 1;
    if (app.storage().getIntegerForKey(common::key::kWallet) != stakes * common::kEntryCost) {
        throw std::runtime_error("the wallet is wrong");
    }
    return won;
}

void playGame(OfflineApp& app, Mode mode, int seed, Tally& tally) {
    const int seats = 2 + seed % 3;
    const engine::Seconds start = app.elapsed();
    app.storage().setIntegerForKey(common::key::kWallet, common::kEntryCost);
    app.start(mode, seats, seed / 3 % rulebook::kCountryCount);
    try {
        support::Auditor auditor(app);
        auditor.play([&] { return auditor.turns() > kMostRounds * seats; });
        tally.potsWon += checkWallet(app, mode);
        tally.endless += !app.table()->isFinished();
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

bool soak(Mode mode, int games, int firstSeed) {
    Tally tally;
    const auto start = std::chrono::steady_clock::now();
    for (int seed = firstSeed; seed < firstSeed + games; ++seed) {
        const support::TempFolder data;
        OfflineApp app(support::optionsFor(data, seed));
        playGame(app, mode, seed, tally);
    }
    const engine::Seconds took = std::chrono::steady_clock::now() - start;

    fmt::print("{} games {} without a crash\n", games,
               mode == Mode::Local ? "among people" : "against the computer");
    fmt::print("  {} stalls, {} broken invariants (targets: 0)\n", tally.stalls, tally.violations);
    fmt::print("  {} pots won, {} games not over after {} rounds\n", tally.potsWon, tally.endless,
               kMostRounds);
    fmt::print("  length, least / 10% / median / 90% / most:\n");
    for (const auto& [seats, rounds] : tally.roundsBySeats) {
        fmt::print("    {} seats: {} rounds, {} minutes\n", seats, spread(rounds),
                   spread(tally.minutesBySeats[seats]));
    }
    fmt::print("  {:.0f} times real time, audit included (target: 500)\n", tally.played / took);
    return tally.clean();
}

double residentMegabytes() {
    long pages = 0;
    std::ifstream("/proc/self/statm") >> pages >> pages;
    return static_cast<double>(pages * sysconf(_SC_PAGESIZE)) / (1 << 20);
}

bool memoryStaysLow() {
    const support::TempFolder data;
    OfflineApp app(support::optionsFor(data));
    Tally tally;
    fmt::print("memory over {} games in one app, after every fifth:", kGamesInOneApp);
    for (int game = 1; game <= kGamesInOneApp; ++game) {
        playGame(app, Mode::VsComputer, game, tally);
        if (game % 5 == 0) fmt::print(" {:.1f}", residentMegabytes());
    }
    fmt::print(" MB (target: flat, under {})\n", kMostMegabytes);
    return tally.clean() && residentMegabytes() < kMostMegabytes;
}

}  // namespace

int main(int argc, char** argv) {
    logging::setLevel(logging::Level::Warning);
    const int games = argc > 1 ? base::parseInt(argv[1]).value_or(0) : 500;
    const int firstSeed = argc > 2 ? base::parseInt(argv[2]).value_or(0) : 0;

    const bool lean = memoryStaysLow();
    const bool againstComputer = soak(Mode::VsComputer, games, firstSeed);
    const bool amongPeople = soak(Mode::Local, games / 5, firstSeed);
    return lean && againstComputer && amongPeople ? 0 : 1;
}
