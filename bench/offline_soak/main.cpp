// offline_soak [GAMES [FIRST_SEED [SAVES [FIRST_MOMENT]]]]: audited games of the tap bot against
// the computer, and a fifth as many among people, on every board and with every number of seats;
// then games saved and resumed at random moments, each beside its twin that plays on. A game's seed
// repeats it, and a save's seed with the number of its moment in the list below.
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
#include "rulebook/rent.h"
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
// Then the game is saved and resumed, while its twin plays on, untouched: an auction goes on from
// the bid that it waits on, in both. Each then plays on until nothing but the next turn's beginning
// is pending, which for the resumed game finishes a computer seat's turn that was saved at its end;
// a twin puts back a deal under way at its Done bar. Both must then agree on what the rules decide,
// and go on agreeing after every turn until the game is won.
//
// The resumed game has drawn less or more than its twin by then, and its screen has other timings,
// so at every turn both start their chance afresh from the game's seed and the turn's number, and
// the tap bot its own before every tap from those and the tap's number within the turn.

enum class Moment {
    RightAfterRoll,
    Walking,
    AuctionOpener,
    AuctionBidder,
    AuctionSeatOut,
    AuctionHandover,
    AuctionByComputer,
    Debt,
    ComputerTurn,
    DoneBar,
    AtOnceAfterDice,
    AtOnceIntoRent,
    Count
};
constexpr int kMomentCount = static_cast<int>(Moment::Count);
constexpr std::array<const char*, kMomentCount> kMomentNames{"right after a roll",
                                                             "during the walk",
                                                             "in an auction, the opener to bid",
                                                             "in an auction, another person to bid",
                                                             "in an auction that a seat has left",
                                                             "in an auction, handing the device on",
                                                             "in an auction that a computer opened",
                                                             "in debt",
                                                             "during a computer's turn",
                                                             "at the Done bar",
                                                             "at once after tapping the dice",
                                                             "at once after tapping the dice for "
                                                             "a rent beyond the roller's money"};
/// How long after its start a moment is caught, in seconds: least and most. A computer seat rolls
/// a second or three after its turn begins. The tap bot taps every quarter of a second, and the
/// hand-over to a bidder comes as it taps, so that it is up for a frame. At once is the frame of
/// the tap, before the dice have stopped.
constexpr std::array<std::array<float, 2>, kMomentCount> kDelays{{{0, 0.5f},
                                                                  {0.8f, 4.0f},
                                                                  {0, 0.2f},
                                                                  {0, 0.2f},
                                                                  {0, 1.0f},
                                                                  {0, 0},
                                                                  {0, 2.0f},
                                                                  {0, 0.5f},
                                                                  {0, 6.0f},
                                                                  {0, 0.25f},
                                                                  {0, 0},
                                                                  {0, 0}}};
constexpr bool isAuction(Moment moment) {
    return moment >= Moment::AuctionOpener && moment <= Moment::AuctionByComputer;
}
constexpr bool isAtOnce(Moment moment) {
    return moment == Moment::AtOnceAfterDice || moment == Moment::AtOnceIntoRent;
}
/// Game time after which a moment may come; its game gives up waiting for it after the last.
/// Auctions come while cities are free, early in a game.
constexpr int kEarliestMinute = 0;
constexpr int kLatestMinute = 25;
constexpr int kLatestAuctionMinute = 8;
constexpr engine::Seconds kLongestSettling{900};
constexpr engine::Seconds kLongestTurn{900};
constexpr int kFramesBetweenTaps = 15;

/// What the rules decide, whose turn it is, whether a choice waits where the seat in turn stands,
/// and once the game is over, who won it.
struct Position {
    rulebook::GameState state;
    int turn = 0;
    /// Turns that have begun since the game started.
    int turns = 0;
    bool choice = false;
    std::string winner;

    bool operator==(const Position&) const = default;
};

/// The name that the game-over panel gives, or the bankrupt's panel; nothing while it is not up.
std::string winnerOf(OfflineApp& app) {
    if (!app.table()->isFinished()) return "";
    if (app.shows({.image = "bankrupt.png"})) return "the panel of a bankrupt";
    for (int seat = 0; seat < app.state().seatCount(); ++seat) {
        const std::string& name = app.table()->nameOf(seat);
        if (app.shows({.text = base::upperCase(name)})) return name;
    }
    return "nobody";
}

std::string listed(const std::vector<int>& squares) {
    return "[" + base::join(squares, " ") + "]";
}

std::string differences(const Position& resumed, const Position& played) {
    std::vector<std::string> found;
    const auto differ = [&](const auto& mine, const auto& theirs, std::string_view what) {
        if (mine != theirs) found.push_back(fmt::format("{} {} for {}", what, mine, theirs));
    };
    differ(resumed.turns, played.turns, "turns begun");
    differ(resumed.turn, played.turn, "turn");
    differ(resumed.choice, played.choice, "a choice where the seat stands");
    differ(resumed.winner, played.winner, "winner");
    for (std::size_t seat = 0; seat < played.state.players.size(); ++seat) {
        const rulebook::struct_player& mine = resumed.state.players.at(seat);
        const rulebook::struct_player& theirs = played.state.players[seat];
        const std::string who = fmt::format("seat {}:", seat);
        differ(mine.money, theirs.money, who + " money");
        differ(mine.square(), theirs.square(), who + " square");
        differ(mine.isOut(), theirs.isOut(), who + " out");
        differ(mine.prisonSettled, theirs.prisonSettled, who + " prison settled");
        differ(mine.prisonRollPending, theirs.prisonRollPending, who + " prison roll pending");
        differ(listed(mine.ownedCities), listed(theirs.ownedCities), who + " cities");
        differ(listed(mine.readyToBuild), listed(theirs.readyToBuild), who + " buildable");
    }
    for (std::size_t square = 0; square < played.state.cities.size(); ++square) {
        const rulebook::struct_city& mine = resumed.state.cities.at(square);
        const rulebook::struct_city& theirs = played.state.cities[square];
        const std::string where = fmt::format("square {}:", square);
        differ(mine.owner, theirs.owner, where + " owner");
        differ(static_cast<int>(mine.availability_status),
               static_cast<int>(theirs.availability_status), where + " status");
        differ(mine.property_count, theirs.property_count, where + " buildings");
    }
    if (found.empty() && resumed != played) found.emplace_back("the rest of the state");
    return base::join(found, ", ");
}

/// Counts the turns of a game and starts its chance afresh at each, and the tap bot's at each tap.
class Lockstep {
public:
    Lockstep(OfflineApp& app, int seed) : app_(app), seed_(seed), turn_(app.turn()) {}

    /// For a game that resumes with this many turns begun.
    void resumeAt(int turns) {
        turns_ = turns - 1;
        turn_ = kNoTurn;
        beginsTurn();
    }
    /// Call after every frame; true when a turn has begun, or the game has ended, with it.
    bool beginsTurn() {
        if (app_.turn() == turn_) return false;
        turn_ = app_.turn();
        ++turns_;
        taps_ = frames_ = 0;
        app_.reseedChance(key(-1));
        return true;
    }
    /// A frame, or in every fifteenth a tap of the bot if the game waits for one.
    void step() {
        if (++frames_ % kFramesBetweenTaps != 0) return app_.frame();
        app_.reseedBot(key(taps_));
        app_.play() ? void(++taps_) : app_.frame();
    }
    int turns() const { return turns_; }

    Position position() const {
        return {.state = app_.state(),
                .turn = app_.turn(),
                .turns = turns_,
                .choice = app_.table()->awaitsChoice(),
                .winner = winnerOf(app_)};
    }

private:
    static constexpr int kNoTurn = -100;
    std::uint64_t key(int tap) const {
        return (std::uint64_t(seed_) << 40) ^ (std::uint64_t(turns_) << 16) ^
               std::uint64_t(tap + 1);
    }

    OfflineApp& app_;
    int seed_;
    int turn_;
    int turns_ = 0;
    int taps_ = 0;
    int frames_ = 0;
};

/// Tells, frame by frame, whether the moment has come.
class Watch {
public:
    Watch(OfflineApp& app, Moment moment, base::Random& random)
        : app_(app),
          moment_(moment),
          from_(60.0 *
                random.between(kEarliestMinute,
                               (isAuction(moment) ? kLatestAuctionMinute : kLatestMinute) - 1)),
          delay_(random.real(kDelays[static_cast<int>(moment)][0],
                             kDelays[static_cast<int>(moment)][1])) {}

    bool cameOrOver() {
        if (app_.table()->isFinished()) return true;
        const int turn = app_.turn();
        const bool computers = app_.storage().getBoolForKey(common::key::kHasVirtualPlayer);
        const bool computer = computers && turn != offline::kOwnSeat;
        const rulebook::Auction* auction = app_.auction();
        // Looking for what can be tapped takes long: only in an auction.
        const auto bidding = [&] {
            return auction && (app_.canTap({table::Tag::Bid}) || app_.canTap({table::Tag::Fold}));
        };
        bool now = false;
        switch (moment_) {
            case Moment::RightAfterRoll:
            case Moment::Walking:
            case Moment::AtOnceAfterDice: now = app_.table()->hasRolled() && !computer; break;
            case Moment::AtOnceIntoRent:
                now = aimed_ && app_.context().loadedDice.empty() && app_.table()->hasRolled();
                break;
            case Moment::AuctionOpener: now = bidding() && auction->bidder() == turn; break;
            case Moment::AuctionBidder: now = bidding() && auction->bidder() != turn; break;
            case Moment::AuctionSeatOut: now = auction && hasLeft(*auction); break;
            case Moment::AuctionHandover:
                now = auction && app_.isUp(table::Tag::PassToBidder);
                break;
            case Moment::AuctionByComputer: now = auction && computer; break;
            case Moment::Debt: now = app_.state().isSeat(turn) && app_.money(turn) < 0; break;
            case Moment::ComputerTurn: now = computer; break;
            case Moment::DoneBar:
                now = !computer && app_.table()->hasRolled() && !app_.table()->awaitsChoice() &&
                      app_.isUp(table::Tag::DoneBar) && app_.money(turn) >= 0;
                break;
            case Moment::Count: break;
        }
        if (!now || turn != turn_) since_.reset();
        turn_ = turn;
        if (now && !since_) since_ = app_.elapsed();
        return app_.elapsed() >= from_ && since_ && app_.elapsed() - *since_ >= delay_;
    }
    bool tooLate() const { return app_.elapsed() > engine::Seconds(60.0 * kLatestMinute); }
    /// For a roll into rent: once, at a turn that has not rolled yet, the faces that bring the
    /// seat to a city whose rent it cannot pay, if the dice can reach one. Among people only, so
    /// that its own roll takes them.
    std::optional<std::array<int, 2>> aim() {
        if (moment_ != Moment::AtOnceIntoRent || aimed_ || app_.elapsed() < from_) return {};
        const rulebook::GameState& state = app_.state();
        const int seat = app_.turn();
        if (!state.isPlaying(seat) || app_.table()->hasRolled()) return {};
        const rulebook::struct_player& player = state.players[seat];
        if (player.square() == rulebook::kPrisonSquare) return {};
        for (int steps = 2; steps <= 12; ++steps) {
            const int square = (player.square() + steps) % rulebook::kSquareCount;
            if (rulebook::owesRent(state, seat, square) &&
                rulebook::rentOf(state.cities, square) > player.money) {
                aimed_ = true;
                return std::array{steps / 2, steps - steps / 2};
            }
        }
        return {};
    }

private:
    /// Whether a seat that is still in the game has left the bidding.
    bool hasLeft(const rulebook::Auction& auction) const {
        const rulebook::GameState& state = app_.state();
        for (int seat = 0; seat < state.seatCount(); ++seat) {
            if (state.isPlaying(seat) && !auction.isBidding(seat)) return true;
        }
        return false;
    }

    OfflineApp& app_;
    Moment moment_;
    engine::Seconds from_;
    engine::Seconds delay_;
    int turn_ = -1;
    std::optional<engine::Seconds> since_;
    bool aimed_ = false;
};

/// The game plays on until nothing but the beginning of a turn is pending. A deal that is under way
/// at a Done bar is put back, as a resume puts it back; a seat that is out presses its Done, as a
/// resume passes its turn. Its position is the one before any later roll: in real time, a computer
/// seat's roll may come while a notice of the turn before is still up.
Position playOn(OfflineApp& twin, Lockstep& lockstep) {
    const table::Table& table = *twin.table();
    const engine::Seconds until = twin.elapsed() + kLongestSettling;
    while (!table.isFinished() && !table.isSettled()) {
        if (twin.elapsed() > until) throw support::Stalled("it never settles");
        const Position before = lockstep.position();
        const int turn = twin.turn();
        const bool rolled = table.hasRolled();
        twin.frame();
        lockstep.beginsTurn();
        if (table.hasRolled() && (!rolled || twin.turn() != turn)) return before;
    }
    if (table.isFinished() || !table.hasRolled() || table.awaitsChoice()) {
        return lockstep.position();
    }
    const rulebook::struct_player& player = twin.state().players[twin.turn()];
    if (player.inDebt() && !player.isOut()) return lockstep.position();
    // A deal that is under way is put back first, or refused by the owner it is put to, once the
    // device has been handed to that owner.
    using table::Tag;
    for (int dialogs = 0; dialogs < 5 && !twin.canTap({Tag::DoneButton}); ++dialogs) {
        for (const Tag back :
             {Tag::PassToOwnerButton, Tag::Deny, Tag::TradeCancel, Tag::CityCardClose,
              Tag::CityListClose, Tag::BuildBack, Tag::SellBack}) {
            if (twin.canTap({back})) twin.tapOn({back});
        }
        twin.frame();
    }
    if (!twin.canTap({Tag::DoneButton})) {
        throw std::runtime_error("a settled turn has no Done bar: " + twin.describeScreen());
    }
    if (!player.isOut()) return lockstep.position();
    twin.tapOn({Tag::DoneButton});
    lockstep.beginsTurn();
    return lockstep.position();
}

/// A person's resumed turn that has not rolled may also deal, as its twin could not have before
/// its roll; so both roll first, as soon as they may, declining any offer that a computer seat
/// makes before the roll.
void rollFirst(OfflineApp& app, Lockstep& lockstep) {
    const table::Table& table = *app.table();
    const bool computers = app.storage().getBoolForKey(common::key::kHasVirtualPlayer);
    const int turn = app.turn();
    if (table.isFinished() || table.hasRolled() || !app.state().isPlaying(turn) ||
        (computers && turn != offline::kOwnSeat) || app.money(turn) < 0) {
        return;
    }
    const engine::Seconds until = app.elapsed() + kLongestSettling;
    while (!app.canTap({table::Tag::Die})) {
        if (app.elapsed() > until) throw support::Stalled("the dice never come");
        if (app.canTap({table::Tag::Deny})) app.tapOn({table::Tag::Deny});
        app.frame();
        if (lockstep.beginsTurn()) throw std::runtime_error("a turn passed without its roll");
    }
    app.tapOn({table::Tag::Die});
}

/// The position at the beginning of every later turn, and at the end of the game.
std::vector<Position> playToEnd(OfflineApp& app, Lockstep& lockstep) {
    const int lastTurn = lockstep.turns() + kMostRounds * app.state().seatCount();
    std::vector<Position> trail;
    engine::Seconds turnBegan = app.elapsed();
    while (!app.table()->isFinished() && lockstep.turns() < lastTurn) {
        lockstep.step();
        if (lockstep.beginsTurn()) {
            trail.push_back(lockstep.position());
            turnBegan = app.elapsed();
        } else if (app.elapsed() - turnBegan > kLongestTurn) {
            throw support::Stalled(app.describeScreen());
        }
    }
    trail.push_back(lockstep.position());
    if (!engine::problems().empty()) throw std::runtime_error(engine::problems().front());
    return trail;
}

/// Where two games' trails first part, if they do.
std::string firstDifference(const std::vector<Position>& resumed,
                            const std::vector<Position>& played) {
    for (std::size_t turn = 0; turn < std::min(resumed.size(), played.size()); ++turn) {
        const std::string found = differences(resumed[turn], played[turn]);
        if (!found.empty()) return fmt::format("{} turns after the resumed one: {}", turn, found);
    }
    if (resumed.size() == played.size()) return "";
    return fmt::format("it lasted {} turns after the resumed one, for {}", resumed.size(),
                       played.size());
}

struct Resumes {
    std::array<int, kMomentCount> byMoment{};
    std::array<int, kMomentCount> missedByMoment{};
    int unresumable = 0;
    int failures = 0;
    int missed = 0;
    /// Compared after each of them, to the end of the game.
    int turns = 0;
    int won = 0;
    /// Of the saves at once after the dice: rolls that ended in debt and were played on, and those
    /// that left nothing to resume, in the debt or the end of the game that the dialog then named.
    int atOnceIntoDebt = 0;
    int atOnceUnresumable = 0;
    /// Yes pressed to one question, and the move under way settling into another.
    int askedAgain = 0;
};

/// The language key of what the exit dialog asks; nothing while it is not up.
std::string_view question(OfflineApp& app) {
    if (!app.table() || !app.isUp(table::Tag::QuitDialog)) return {};
    for (const std::string_view key : {"exit_msg", "exit_debt_msg", "initialScene_exit_msg"}) {
        if (app.showsText(app.table()->stage().text(key))) return key;
    }
    return "another question";
}

/// Leaves through the exit dialog's Yes, and its Yes again if it asks again. Throws if what it
/// asked last does not match what leaving did to the save.
void leaveAsTheDialogSays(OfflineApp& app, const std::filesystem::path& data, Mode mode,
                          Resumes& tally) {
    app.back();
    std::string_view asked = question(app);
    app.tapOn({table::Tag::QuitYes});
    if (const std::string_view again = question(app); !again.empty()) {
        ++tally.askedAgain;
        asked = again;
        app.tapOn({table::Tag::QuitYes});
    }
    if (app.table()) throw std::runtime_error("Yes did not leave: " + app.describeScreen());
    const bool saved = common::checkIfTableExist(data, mode);
    if (saved != (asked == "exit_msg")) {
        throw std::runtime_error(saved ? "a save that the dialog did not offer, to " +
                                             std::string(asked)
                                       : "a save that the dialog promised is gone");
    }
}

enum class Outcome { Resumed, NothingToResume, MomentMissed };

/// Whether a resume changes the game by its own rules: a seat in debt finds its turn shown afresh.
/// Ask once what is under way has happened, as leaving makes it happen. The twin then goes through
/// the same leaving and resuming, but in memory, without the save.
bool restartsOnResume(OfflineApp& app) {
    const int turn = app.turn();
    return app.state().isSeat(turn) && app.money(turn) < 0;
}

/// One game, saved and resumed at the moment, and then its twin, which plays on or, where the
/// resume's rules change the game, leaves and resumes in memory; both to the end. Only one app can
/// run at a time.
Outcome saveOnce(Moment moment, int seed, Resumes& tally) {
    // Among people, a roll into debt by a seat other than the first is saved and played on.
    const bool amongPeople = moment == Moment::Debt || moment == Moment::AuctionHandover ||
                             moment == Moment::AuctionSeatOut || moment == Moment::AtOnceIntoRent;
    const bool againstComputer =
        moment == Moment::ComputerTurn || moment == Moment::AuctionByComputer;
    const Mode mode = amongPeople       ? Mode::Local
                      : againstComputer ? Mode::VsComputer
                      : seed % 2 == 0   ? Mode::VsComputer
                                        : Mode::Local;
    // Among two, whoever leaves the bidding ends it.
    const int seats = moment == Moment::AuctionSeatOut ? 3 + seed % 2 : 2 + seed % 3;
    const int board = seed / 3 % rulebook::kCountryCount;

    int frames = 0;
    /// The dice that a roll into rent was given, and the frame after which they were, for the twin.
    struct Aimed {
        int frame;
        std::array<int, 2> faces;
    };
    std::optional<Aimed> aimed;
    int turn = 0;
    rulebook::GameState atMoment;
    std::optional<Position> resumed;
    std::vector<Position> resumedTrail;
    {
        const support::TempFolder data;
        OfflineApp app(support::optionsFor(data, seed));
        base::SeededRandom random(seed);
        Watch watch(app, moment, random);
        app.start(mode, seats, board);
        Lockstep lockstep(app, seed);
        support::Auditor(app).play([&] {
            lockstep.beginsTurn();
            ++frames;
            if (const auto faces = watch.aim()) {
                aimed = Aimed{frames, *faces};
                app.context().loadedDice = {*faces};
            }
            return watch.cameOrOver() || watch.tooLate();
        });
        if (app.table()->isFinished() || watch.tooLate()) return Outcome::MomentMissed;

        atMoment = app.state();
        turn = app.turn();
        leaveAsTheDialogSays(app, data.path(), mode, tally);
        if (common::checkIfTableExist(data.path(), mode)) {
            app.resume(mode);
            if (!app.table()) throw std::runtime_error("the save does not resume");
            lockstep.resumeAt(lockstep.turns() + (app.turn() != turn ? 1 : 0));
            resumed = playOn(app, lockstep);
            rollFirst(app, lockstep);
            resumedTrail = playToEnd(app, lockstep);
        }
    }

    const support::TempFolder twinData;
    OfflineApp twin(support::optionsFor(twinData, seed));
    twin.start(mode, seats, board);
    Lockstep lockstep(twin, seed);
    int twinFrames = 0;
    support::Auditor(twin).play([&] {
        lockstep.beginsTurn();
        ++twinFrames;
        if (aimed && twinFrames == aimed->frame) twin.context().loadedDice = {aimed->faces};
        return twinFrames == frames;
    });
    if (twin.state() != atMoment) throw std::runtime_error("the twins parted before the save");
    bool intoDebt = false;
    // What is under way happens at once as the game leaves, and the resumed game's chance starts
    // afresh; so also for the twin.
    if (resumed) {
        twin.settle();
        intoDebt = isAtOnce(moment) && twin.money(turn) < 0;
        if (restartsOnResume(twin) && !twin.leaveAndResumeInMemory()) {
            throw std::runtime_error("the twin has nothing to resume");
        }
        lockstep.resumeAt(lockstep.turns() + (twin.turn() != turn ? 1 : 0));
    }
    const Position played = playOn(twin, lockstep);

    if (!resumed) {
        const rulebook::struct_player& first = twin.state().players[0];
        const bool lost = first.inDebt() && (mode == Mode::VsComputer || !first.isOut());
        if (!twin.table()->isFinished() && !lost) throw std::runtime_error("the save is missing");
        tally.atOnceUnresumable += isAtOnce(moment);
        return Outcome::NothingToResume;
    }
    if (twin.table()->isFinished()) throw std::runtime_error("a decided game was saved");
    std::string found = differences(*resumed, played);
    if (!found.empty()) throw std::runtime_error("the resumed game differs: " + found);
    rollFirst(twin, lockstep);
    const std::vector<Position> playedTrail = playToEnd(twin, lockstep);
    found = firstDifference(resumedTrail, playedTrail);
    if (!found.empty()) throw std::runtime_error("the resumed game differs " + found);
    tally.turns += static_cast<int>(playedTrail.size());
    tally.won += twin.table()->isFinished();
    tally.atOnceIntoDebt += intoDebt;
    return Outcome::Resumed;
}

bool saveAndResume(int count, int firstSeed, int firstMoment) {
    const auto start = std::chrono::steady_clock::now();
    Resumes tally;
    int seed = firstSeed;
    for (int done = 0; done < count; ++seed) {
        const auto moment = static_cast<Moment>((done + firstMoment) % kMomentCount);
        Outcome outcome = Outcome::Resumed;
        try {
            outcome = saveOnce(moment, seed, tally);
        } catch (const std::exception& error) {
            ++tally.failures;
            fmt::print("seed {}, {}: {}\n", seed, kMomentNames[static_cast<int>(moment)],
                       error.what());
            engine::clearProblems();
        }
        tally.missed += outcome == Outcome::MomentMissed;
        tally.missedByMoment[static_cast<int>(moment)] += outcome == Outcome::MomentMissed;
        tally.unresumable += outcome == Outcome::NothingToResume;
        if (outcome != Outcome::Resumed) continue;
        ++tally.byMoment[static_cast<int>(moment)];
        ++done;
    }
    std::vector<std::string> moments;
    std::vector<std::string> missed;
    int inAuctions = 0;
    for (int moment = 0; moment < kMomentCount; ++moment) {
        moments.push_back(fmt::format("{} {}", tally.byMoment[moment], kMomentNames[moment]));
        missed.push_back(std::to_string(tally.missedByMoment[moment]));
        if (isAuction(static_cast<Moment>(moment))) inAuctions += tally.byMoment[moment];
    }
    fmt::print("{} saves and resumes at random moments: {}\n", count, base::join(moments, ", "));
    fmt::print("  {} of them in auctions, {} at the Done bar\n", inAuctions,
               tally.byMoment[static_cast<int>(Moment::DoneBar)]);
    fmt::print(
        "  {} left at once after tapping the dice, {} of them by a roll that ended in debt; "
        "{} times the move settled into another question after Yes, which was asked again\n",
        tally.byMoment[static_cast<int>(Moment::AtOnceAfterDice)] +
            tally.byMoment[static_cast<int>(Moment::AtOnceIntoRent)],
        tally.atOnceIntoDebt, tally.askedAgain);
    fmt::print(
        "  each played on beside its twin and compared at the start of {} turns after it; "
        "{} to the end of the game, {} to {} rounds\n",
        tally.turns, tally.won, count - tally.failures - tally.won, kMostRounds);
    fmt::print(
        "  {} failures: a resumed game unlike the game played on, at any turn to the end, or a "
        "save lost, or one that the dialog did not say it kept or lost (target: 0)\n",
        tally.failures);
    fmt::print(
        "  besides, {} saves left nothing to resume, the game being decided or lost ({} of them "
        "at once after the dice), and {} games ended before their moment ({} for each moment in "
        "turn)\n",
        tally.unresumable, tally.atOnceUnresumable, tally.missed, base::join(missed, ", "));
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    fmt::print("  {:.0f} s\n", took.count());
    return tally.failures == 0;
}

int main(int argc, char** argv) {
    logging::setLevel(logging::Level::Warning);
    const int games = argc > 1 ? base::parseInt(argv[1]).value_or(0) : 500;
    const int firstSeed = argc > 2 ? base::parseInt(argv[2]).value_or(0) : 0;
    const int saves = argc > 3 ? base::parseInt(argv[3]).value_or(0) : 600;
    const int firstMoment = argc > 4 ? base::parseInt(argv[4]).value_or(0) : 0;

    const bool lean = memoryStaysLow();
    const bool againstComputer = soak(Mode::VsComputer, games, firstSeed);
    const bool amongPeople = soak(Mode::Local, games / 5, firstSeed);
    const bool resumed = saveAndResume(saves, firstSeed, firstMoment);
    return lean && againstComputer && amongPeople && resumed ? 0 : 1;
}
