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
/// Long enough for anything that the game-over panel might still pay.
constexpr engine::Seconds kAfterTheEnd{3};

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

/// The coins of one game: the wallet changes only by the entry, as the game starts, and by at
/// most one pot, which a game won against the computer must have paid by its end.
class WalletWatch {
public:
    /// Called once the game has started, from a wallet that held `before`.
    WalletWatch(OfflineApp& app, Mode mode, int before)
        : app_(app),
          staked_(mode == Mode::VsComputer),
          afterEntry_(before - (staked_ ? common::kEntryCost : 0)),
          pot_(staked_ ? app.state().seatCount() * common::kEntryCost : 0) {
        watch();
    }

    /// Throws at the first change that is neither the entry nor the pot.
    void watch() {
        const int gained = app_.storage().getIntegerForKey(common::key::kWallet) - afterEntry_;
        if (gained == (potPaid_ ? pot_ : 0)) return;
        if (!potPaid_ && pot_ > 0 && gained == pot_) {
            potPaid_ = true;
            return;
        }
        throw std::runtime_error(fmt::format(
            "after the entry the wallet changed by {}, not by one pot of {}", gained, pot_));
    }

    /// True if the game was won and its pot paid.
    bool settle() {
        watch();
        const bool won = staked_ && app_.table()->isFinished() && app_.money(0) >= 0;
        if (won != potPaid_) {
            throw std::runtime_error(won ? "a game was won whose pot never reached the wallet"
                                         : "a pot was paid for a game that was not won");
        }
        return won;
    }

private:
    OfflineApp& app_;
    bool staked_;
    int afterEntry_;
    int pot_;
    bool potPaid_ = false;
};

void playGame(OfflineApp& app, Mode mode, int seed, Tally& tally) {
    const int seats = 2 + seed % 3;
    const engine::Seconds start = app.elapsed();
    app.storage().setIntegerForKey(common::key::kWallet, common::kEntryCost);
    app.start(mode, seats, seed / 3 % rulebook::kCountryCount);
    engine::Seconds afterTheEnd{};
    try {
        WalletWatch wallet(app, mode, common::kEntryCost);
        support::Auditor auditor(app);
        auditor.play([&] {
            wallet.watch();
            return auditor.turns() > kMostRounds * seats;
        });
        tally.endless += !app.table()->isFinished();
        tally.roundsBySeats[seats].push_back(auditor.turns() / seats);
        tally.minutesBySeats[seats].push_back(
            static_cast<int>((app.elapsed() - start).count() / 60));
        if (app.table()->isFinished()) app.advance(afterTheEnd = kAfterTheEnd);
        tally.potsWon += wallet.settle();
    } catch (const std::exception& error) {
        ++(dynamic_cast<const support::Stalled*>(&error) ? tally.stalls : tally.violations);
        fmt::print("seed {}: {}\n", seed, error.what());
        engine::clearProblems();
    }
    tally.played += app.elapsed() - start - afterTheEnd;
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
    fmt::print("  {} stalls, {} broken invariants or wallets (targets: 0)\n", tally.stalls,
               tally.violations);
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
