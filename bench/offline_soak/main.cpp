// offline_soak [GAMES [FIRST_SEED [SAVES]]]: audited games of the tap bot against the computer, and
// a fifth as many among people, on every board and with every number of seats; then games saved and
// resumed at random moments, each beside its twin that plays on. A game's seed repeats it.
#include <fmt/core.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <fstream>
#include <map>
#include <optional>
#include <tuple>

#include "base/log.h"
#include "base/random.h"
#include "base/text.h"
#include "common/saved_games.h"
#include "common/wallet.h"
#include "engine/problems.h"
#include "offline/seating.h"
#include "offline/support/auditor.h"
#include "table/view/tags.h"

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

// Saving and resuming. A game and its twin, from the same seed, play alike until the moment comes.
// Then the game is saved and resumed, while its twin plays on, untouched. Each then plays on until
// nothing but the next turn's beginning is pending, which for the resumed game finishes a computer
// seat's turn that was saved at its end; a twin that has only Done left presses it. Both must then
// agree on what the rules decide.

enum class Moment { RightAfterRoll, Walking, Auction, Debt, ComputerTurn, Count };
constexpr std::array<const char*, static_cast<int>(Moment::Count)> kMomentNames{
    "right after a roll", "during the walk", "in an auction", "in debt",
    "during a computer's turn"};
/// How long after its start a moment is caught, in seconds: least and most. A computer seat rolls
/// a second or three after its turn begins.
constexpr std::array<std::array<float, 2>, static_cast<int>(Moment::Count)> kDelays{
    {{0, 0.5f}, {0.8f, 4.0f}, {0, 3.0f}, {0, 0.5f}, {0, 6.0f}}};
/// Game time after which a moment may come; its game gives up waiting for it after the last.
constexpr int kEarliestMinute = 0;
constexpr int kLatestMinute = 25;
constexpr engine::Seconds kLongestSettling{900};

/// What the rules decide, and whether a choice waits where the seat in turn stands.
struct Position {
    std::vector<std::tuple<int, int, bool>> seats;  // money, square, out
    std::vector<std::tuple<int, int, int>> cities;  // owner, availability, buildings
    int turn = 0;
    bool choice = false;

    bool operator==(const Position&) const = default;
};

Position positionOf(OfflineApp& app) {
    Position position{.turn = app.turn(), .choice = app.table()->awaitsChoice()};
    for (const rulebook::struct_player& player : app.state().players) {
        position.seats.emplace_back(player.money, player.square(), player.isOut());
    }
    for (const rulebook::struct_city& city : app.state().cities) {
        position.cities.emplace_back(city.owner, static_cast<int>(city.availability_status),
                                     city.property_count);
    }
    return position;
}

std::string differences(const Position& resumed, const Position& played) {
    std::vector<std::string> found;
    if (resumed.turn != played.turn) {
        found.push_back(fmt::format("turn {} for {}", resumed.turn, played.turn));
    }
    if (resumed.choice != played.choice) found.emplace_back("the choice where the seat stands");
    for (std::size_t seat = 0; seat < played.seats.size(); ++seat) {
        const auto [money, square, out] = resumed.seats[seat];
        const auto [playedMoney, playedSquare, playedOut] = played.seats[seat];
        if (money != playedMoney) {
            found.push_back(fmt::format("seat {} has {} for {}", seat, money, playedMoney));
        }
        if (square != playedSquare || out != playedOut) {
            found.push_back(fmt::format("seat {} stands on {} for {}", seat, square, playedSquare));
        }
    }
    for (std::size_t square = 0; square < played.cities.size(); ++square) {
        if (resumed.cities[square] != played.cities[square]) {
            found.push_back(fmt::format("square {} differs", square));
        }
    }
    return base::join(found, ", ");
}

/// Tells, frame by frame, whether the moment has come.
class Watch {
public:
    Watch(OfflineApp& app, Moment moment, base::Random& random)
        : app_(app),
          moment_(moment),
          from_(60.0 * random.between(kEarliestMinute, kLatestMinute - 1)),
          delay_(random.real(kDelays[static_cast<int>(moment)][0],
                             kDelays[static_cast<int>(moment)][1])) {}

    bool cameOrOver() {
        if (app_.table()->isFinished()) return true;
        const int turn = app_.turn();
        const bool computers = app_.storage().getBoolForKey(common::key::kHasVirtualPlayer);
        const bool computer = computers && turn != offline::kOwnSeat;
        bool now = false;
        switch (moment_) {
            case Moment::RightAfterRoll:
            case Moment::Walking: now = app_.table()->hasRolled() && !computer; break;
            case Moment::Auction: now = app_.isUp(table::Tag::AuctionDialog); break;
            case Moment::Debt: now = app_.state().isSeat(turn) && app_.money(turn) < 0; break;
            case Moment::ComputerTurn: now = computer; break;
            case Moment::Count: break;
        }
        if (!now || turn != turn_) since_.reset();
        turn_ = turn;
        if (now && !since_) since_ = app_.elapsed();
        return app_.elapsed() >= from_ && since_ && app_.elapsed() - *since_ >= delay_;
    }
    bool tooLate() const { return app_.elapsed() > engine::Seconds(60.0 * kLatestMinute); }

private:
    OfflineApp& app_;
    Moment moment_;
    engine::Seconds from_;
    engine::Seconds delay_;
    int turn_ = -1;
    std::optional<engine::Seconds> since_;
};

/// The game plays on until nothing but the beginning of a turn is pending, and presses the Done
/// bar's button when that is all that is left of a turn that has rolled, or of a seat that is out.
/// Its position is the one before any later roll: in real time, a computer seat's roll may come
/// while a notice of the turn before is still up.
Position playOn(OfflineApp& twin) {
    const table::Table& table = *twin.table();
    const engine::Seconds until = twin.elapsed() + kLongestSettling;
    while (!table.isFinished() && !table.isSettled()) {
        if (twin.elapsed() > until) throw support::Stalled("it never settles");
        const Position before = positionOf(twin);
        const int turn = twin.turn();
        const bool rolled = table.hasRolled();
        twin.frame();
        if (table.hasRolled() && (!rolled || twin.turn() != turn)) return before;
    }
    if (table.isFinished() || !table.hasRolled() || table.awaitsChoice()) return positionOf(twin);
    const rulebook::struct_player& player = twin.state().players[twin.turn()];
    if (player.inDebt() && !player.isOut()) return positionOf(twin);
    // A deal that is under way is put back first, or refused by the owner it is put to.
    using table::Tag;
    for (int dialogs = 0; dialogs < 5 && !twin.canTap({Tag::DoneButton}); ++dialogs) {
        for (const Tag back : {Tag::Deny, Tag::TradeCancel, Tag::CityCardClose, Tag::CityListClose,
                               Tag::BuildBack, Tag::SellBack}) {
            if (twin.canTap({back})) twin.tapOn({back});
        }
        twin.frame();
    }
    twin.tapOn({Tag::DoneButton});
    return positionOf(twin);
}

struct Resumes {
    std::array<int, static_cast<int>(Moment::Count)> byMoment{};
    int unresumable = 0;
    int failures = 0;
    int missed = 0;
};

enum class Outcome { Resumed, NothingToResume, MomentMissed };

/// One game, saved and resumed at the moment, and then its twin, which plays on. Only one app
/// can run at a time.
Outcome saveOnce(Moment moment, int seed) {
    const Mode mode = moment == Moment::Debt           ? Mode::Local
                      : moment == Moment::ComputerTurn ? Mode::VsComputer
                      : seed % 2 == 0                  ? Mode::VsComputer
                                                       : Mode::Local;
    const int seats = 2 + seed % 3;
    const int board = seed / 3 % rulebook::kCountryCount;

    int frames = 0;
    rulebook::GameState atMoment;
    std::optional<Position> resumed;
    {
        const support::TempFolder data;
        OfflineApp app(support::optionsFor(data, seed));
        base::SeededRandom random(seed);
        Watch watch(app, moment, random);
        app.start(mode, seats, board);
        support::Auditor(app).play([&] {
            ++frames;
            return watch.cameOrOver() || watch.tooLate();
        });
        if (app.table()->isFinished() || watch.tooLate()) return Outcome::MomentMissed;

        atMoment = app.state();
        app.quit();
        if (common::checkIfTableExist(data.path(), mode)) {
            app.resume(mode);
            if (!app.table()) throw std::runtime_error("the save does not resume");
            resumed = playOn(app);
        }
    }

    const support::TempFolder twinData;
    OfflineApp twin(support::optionsFor(twinData, seed));
    twin.start(mode, seats, board);
    int twinFrames = 0;
    support::Auditor(twin).play([&] { return ++twinFrames == frames; });
    if (twin.state() != atMoment) throw std::runtime_error("the twins parted before the save");
    const Position played = playOn(twin);

    if (!resumed) {
        const rulebook::struct_player& first = twin.state().players[0];
        const bool lost = first.inDebt() && (mode == Mode::VsComputer || !first.isOut());
        if (!twin.table()->isFinished() && !lost) throw std::runtime_error("the save is missing");
        return Outcome::NothingToResume;
    }
    if (twin.table()->isFinished()) throw std::runtime_error("a decided game was saved");
    const std::string found = differences(*resumed, played);
    if (!found.empty()) throw std::runtime_error("the resumed game differs: " + found);
    return Outcome::Resumed;
}

bool saveAndResume(int count, int firstSeed) {
    Resumes tally;
    int seed = firstSeed;
    for (int done = 0; done < count; ++seed) {
        const auto moment = static_cast<Moment>(done % static_cast<int>(Moment::Count));
        Outcome outcome = Outcome::Resumed;
        try {
            outcome = saveOnce(moment, seed);
        } catch (const std::exception& error) {
            ++tally.failures;
            fmt::print("seed {}, {}: {}\n", seed, kMomentNames[static_cast<int>(moment)],
                       error.what());
            engine::clearProblems();
        }
        tally.missed += outcome == Outcome::MomentMissed;
        tally.unresumable += outcome == Outcome::NothingToResume;
        if (outcome != Outcome::Resumed) continue;
        ++tally.byMoment[static_cast<int>(moment)];
        ++done;
    }
    std::vector<std::string> moments;
    for (std::size_t moment = 0; moment < kMomentNames.size(); ++moment) {
        moments.push_back(fmt::format("{} {}", tally.byMoment[moment], kMomentNames[moment]));
    }
    fmt::print("{} saves and resumes at random moments: {}\n", count, base::join(moments, ", "));
    fmt::print(
        "  {} failures: a resumed game unlike the game played on, or a save lost (target: 0)\n",
        tally.failures);
    fmt::print(
        "  besides, {} saves left nothing to resume, the game being decided or lost, and {} "
        "games ended before their moment\n",
        tally.unresumable, tally.missed);
    return tally.failures == 0;
}

int main(int argc, char** argv) {
    logging::setLevel(logging::Level::Warning);
    const int games = argc > 1 ? base::parseInt(argv[1]).value_or(0) : 500;
    const int firstSeed = argc > 2 ? base::parseInt(argv[2]).value_or(0) : 0;
    const int saves = argc > 3 ? base::parseInt(argv[3]).value_or(0) : 500;

    const bool lean = memoryStaysLow();
    const bool againstComputer = soak(Mode::VsComputer, games, firstSeed);
    const bool amongPeople = soak(Mode::Local, games / 5, firstSeed);
    const bool resumed = saveAndResume(saves, firstSeed);
    return lean && againstComputer && amongPeople && resumed ? 0 : 1;
}
