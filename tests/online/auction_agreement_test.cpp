// Random auctions, played at once by the app of seat 0 and the server's referee, which must agree
// on every step: who bids next, each seat's bid, the least next bid, the end, the winner and price.

#include <fmt/core.h>
#include <fmt/ranges.h>

#include <chrono>
#include <deque>

#include "base/log.h"
#include "base/random.h"
#include "net/wire/countdowns.h"
#include "online/online_game_play_scene.h"
#include "online/scripted_match.h"
#include "rulebook/board.h"
#include "rulebook/board_text.h"
#include "server/game/game.h"
#include "server/manual_clock.h"

namespace online {
namespace {

using enum wire::MoveRequestType;
using wire::Move;

constexpr int kStart = rulebook::kStartingMoney;
constexpr engine::Seconds kStep{0.25};
constexpr auto kServerStep = std::chrono::milliseconds(250);
/// Longer than any step of the app's takes to show: a computer's is shown for five seconds.
constexpr engine::Seconds kCatchUp{7};
constexpr engine::Seconds kBidTime = wire::kBidTicks * wire::kCountdownTick;
constexpr int kMostSteps = 60;

const char* nameOf(server::Verdict verdict) {
    switch (verdict) {
        case server::Verdict::Relayed: return "relayed";
        case server::Verdict::Stale: return "stale";
        case server::Verdict::Refused: break;
    }
    return "refused";
}

/// A disagreement, or a step that could not be taken, which ends the auction's run.
struct Failure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// One game of 2 to 4 seats up to the end of one auction: the app of seat 0 is connected to a real
/// server game, other people are played here as their devices would, and the server plays the
/// computers, whose steps the app replays and echoes.
class Auctioneer final : public ScriptedMatch, public server::Audience {
public:
    explicit Auctioneer(std::uint64_t seed) : random_(seed) {}

    void TestBody() override {}

    /// Plays the seed's auction; false when its game led to none.
    bool run();
    int step() const { return step_; }
    /// What happened, move by move, for the report of a failure.
    std::string story() const { return fmt::format("{}", fmt::join(story_, "\n  ")); }
    std::string problems() { return fmt::format("{}", fmt::join(engine::problems(), "; ")); }

private:
    void setUp();
    void openByTheApp();
    void openByAnotherPerson();
    void waitForTheComputersOpening();
    void playQuietFirstTurn();

    void takeStep();
    void tapForTheApp();
    void bidAsAnotherPerson(int seat);
    void leave(int seat);

    /// Sends a move as the device of `from` would, and fails if an honest one is refused.
    server::Verdict sendFrom(int from, Move move, bool honest);
    /// A bid above the bidder's money puts it out, and one below the least next bid is refused.
    void bid(int seat, int amount);
    Move stepOf(wire::MoveRequestType type, int amount) const;
    Move timeOut() const;
    void checkTimeOut(int seat, bool openerBid);
    Move fold(const rulebook::Auction& auction) const;
    std::vector<int> peopleBut(int seat) const;

    void advance(engine::Seconds span);
    void pump();
    void tap(Tag tag);
    /// Lets both sides catch up, and fails unless they then agree.
    void settle();
    std::string disagreement();
    std::string endsApart();
    int serverOwner() const;
    /// The server's time, for the story.
    std::string seconds() const {
        return fmt::format("{:6.2f}s", std::chrono::duration<double>(clock_.now()).count());
    }

    const rulebook::Auction* appAuction() {
        const auto* scene = dynamic_cast<const onlineGamePlayScene*>(app.director().runningScene());
        return scene != nullptr ? scene->auction() : nullptr;
    }
    const std::optional<rulebook::Auction>& serverAuction() const { return game_->auction(); }

    void sendTo(int seat, std::string_view frame) override {
        if (seat == 0) inbox_.emplace_back(frame);
    }
    void seatLeft(int seat, wire::WireRequestCode reason) override;

    base::SeededRandom random_;
    std::vector<std::string> ids_;
    server::ManualClock clock_;
    std::unique_ptr<server::Game> game_;
    std::deque<std::string> inbox_;
    int opener_ = 0;
    int square_ = rulebook::kNobody;
    int step_ = 0;
    bool inPump_ = false;
    /// The two have agreed since the last step, as the app sent a move.
    bool agreed_ = false;
    std::vector<std::string> story_;
};

bool Auctioneer::run() {
    setUp();
    if (opener_ == 0) {
        openByTheApp();
    } else {
        playQuietFirstTurn();
        ids_[opener_].starts_with("bot") ? waitForTheComputersOpening() : openByAnotherPerson();
    }
    if (!serverAuction()) return false;
    square_ = serverAuction()->square();

    // A departure may end the game, and the auction with it.
    for (step_ = 1; !game_->isOver() && (serverAuction() || appAuction()); ++step_) {
        if (step_ > kMostSteps) throw Failure("the auction does not end");
        settle();
        if (!serverAuction() && !appAuction()) break;
        takeStep();
    }
    if (game_->isOver()) return true;
    settle();
    if (const std::string apart = endsApart(); !apart.empty()) throw Failure(apart);
    return true;
}

/// Seat 0 is the app's person; the others are people or computers, some of them short of money.
void Auctioneer::setUp() {
    const int seats = random_.between(2, 4);
    ids_ = {"me"};
    for (int seat = 1; seat < seats; ++seat) {
        ids_.push_back(fmt::format("{}{}", random_.between(0, 1) ? "bot" : "p", seat));
    }
    opener_ = random_.between(0, 1);
    play(ids_);

    std::vector<server::Profile> players;
    for (int seat = 0; seat < seats; ++seat) {
        players.push_back({.id = ids_[seat],
                           .name = ids_[seat],
                           .colour = seat,
                           .isComputer = ids_[seat].starts_with("bot")});
    }
    const rulebook::Cities board =
        rulebook::setCitiesArray(rulebook::englishBoardText(), 0).cities.value();
    rulebook::GameState start = server::newGame(board, players);
    // The app learns the others' money when the first turn passes; a computer short of money
    // auctions the city that it lands on.
    if (opener_ != 0) {
        for (int seat = 1; seat < seats; ++seat) {
            const bool opens = seat == opener_ && players[seat].isComputer;
            const int choice = random_.between(opens ? 1 : 0, 2);
            start.players[seat].money = choice == 0   ? kStart
                                        : choice == 1 ? random_.between(1, 600)
                                                      : random_.between(600, 3000);
        }
    }
    game_ = std::make_unique<server::Game>("r1", std::move(start), players, clock_,
                                           random_.between(1, 1'000'000), *this);
}

void Auctioneer::openByTheApp() {
    roll(1, 2);  // a free city
    tap(Tag::StartAuction);
    pump();
}

void Auctioneer::playQuietFirstTurn() {
    roll(1, 2);
    tap(Tag::Buy);
    tap(Tag::DoneButton);
    pump();
    advance(engine::Seconds(0.5));
}

void Auctioneer::openByAnotherPerson() {
    const rulebook::GameState& game = app.table()->state();
    for (int steps = 2; steps <= 12; ++steps) {
        const int to = rulebook::checkIfPositionIsGreater35(steps);
        if (!rulebook::isProperty(to) || !game.cities[to].isFree()) continue;
        const Move walk{.die1 = steps / 2,
                        .die2 = steps - steps / 2,
                        .seat = opener_,
                        .square = to,
                        .type = SETPOSITION_REQUEST,
                        .diceSum = steps,
                        .spare = to};
        sendFrom(opener_, walk, true);
        advance(engine::Seconds(3));
        const int money = game_->state().score[opener_];
        const Move auction{.seat = opener_,
                           .square = to,
                           .type = AUCTION_REQUEST,
                           .bidIndex = rulebook::openingMinimum(money, random_)};
        sendFrom(opener_, auction, true);
        return;
    }
    throw Failure("no free city to open an auction on");
}

/// The computer rolls where it may; it opens an auction where it lands on a city that it does not
/// buy.
void Auctioneer::waitForTheComputersOpening() {
    for (engine::Seconds waited{0}; waited < engine::Seconds(60); waited += kStep) {
        if (serverAuction() || game_->state().nextturnindex != opener_) return;
        advance(kStep);
    }
}

/// The bidder, or another seat, does what a player could.
void Auctioneer::takeStep() {
    const auto& auction = serverAuction();
    if (!auction || auction->isDecided()) return advance(engine::Seconds(1));

    // Now and then a rival's device leaves the game, or loses its connection: the bidder's, the
    // opener's or another. The server bids for a seat that is away until the turn ends.
    if (random_.between(1, 8) == 1) {
        const std::vector<int> people = peopleBut(0);
        if (!people.empty()) {
            const int pick = random_.between(0, 2);
            const int named = pick == 0 ? auction->bidder() : opener_;
            const int seat = pick < 2 && std::ranges::count(people, named) > 0
                                 ? named
                                 : people[random_.between(0, std::ssize(people) - 1)];
            if (random_.between(0, 2) != 0) return leave(seat);
            story_.push_back(fmt::format("{} seat {} is cut off", seconds(), seat));
            game_->disconnect(seat);
            return pump();
        }
    }
    // A device that comes back watches until the turn ends, and the server still bids for it.
    for (int seat = 1; seat < std::ssize(ids_); ++seat) {
        if (game_->roster().presence(seat) == server::Presence::Disconnected &&
            random_.between(1, 4) == 1) {
            story_.push_back(fmt::format("{} seat {} is back", seconds(), seat));
            game_->reconnect(seat);
            return pump();
        }
    }
    const int bidder = auction->bidder();
    if (bidder == 0) return tapForTheApp();
    if (game_->roster().isDriven(bidder)) return advance(engine::Seconds(1));
    bidAsAnotherPerson(bidder);
}

void Auctioneer::tapForTheApp() {
    switch (random_.between(0, 3)) {
        case 0:
            // Above the least next bid, to halfway up to the money.
            if (app.canTap({Tag::BidSlider})) app.tapOn({Tag::BidSlider});
            [[fallthrough]];
        case 1:
            if (app.canTap({Tag::Bid})) return app.tapOn({Tag::Bid}), pump();
            [[fallthrough]];
        case 2:
            if (app.canTap({Tag::Fold})) return app.tapOn({Tag::Fold}), pump();
            [[fallthrough]];
        default: {
            // The app's countdown runs out.
            const bool openerBid = serverAuction()->bidOf(opener_) > 0;
            advance(kBidTime + engine::Seconds(0.5));
            checkTimeOut(0, openerBid);
        }
    }
}

void Auctioneer::bidAsAnotherPerson(int seat) {
    const rulebook::Auction& auction = *serverAuction();
    const int offer = auction.offer();
    const int money = game_->state().score[seat];
    switch (random_.between(0, 10)) {
        case 0:
        case 1: bid(seat, offer); break;
        case 2:
        case 3: bid(seat, offer + random_.between(1, 900)); break;
        case 4:
            if (offer > 1) bid(seat, random_.between(1, offer - 1));
            break;
        case 5: bid(seat, money + random_.between(1, 2000)); break;
        case 6: {
            // Its device folds in place of a quit that decides the auction.
            rulebook::Auction quitting = auction;
            quitting.quit();
            if (!quitting.isDecided()) {
                sendFrom(seat, stepOf(BID_QUIT_REQUEST, offer), true);
                break;
            }
            sendFrom(seat, fold(quitting), true);
            break;
        }
        case 7: {
            // A fold that decides nothing, and a report of a time-out that has not run out.
            rulebook::Auction quitting = auction;
            quitting.quit();
            const bool folds = !quitting.isDecided() && random_.between(0, 1);
            const Move early = folds ? fold(auction) : timeOut();
            if (sendFrom(seat, early, false) == server::Verdict::Relayed) {
                throw Failure(fmt::format("the server took seat {}'s early {}", seat,
                                          wire::encodeMove(early)));
            }
            break;
        }
        case 8: {
            // Its device lets the time run out and says so.
            advance(kBidTime + engine::Seconds(0.2));
            if (!serverAuction() || serverAuction()->bidder() != seat) break;
            Move quit = stepOf(BID_QUIT_REQUEST, serverAuction()->offer());
            quit.die1 = wire::kBidTimeOutDie;
            sendFrom(seat, serverAuction()->endsUnsoldOnTimeOut() ? timeOut() : quit, true);
            break;
        }
        case 9: {
            // Its device says nothing. Another person's may report the time-out, or else the
            // relay closes the auction.
            advance(kBidTime + engine::Seconds(0.2));
            const std::vector<int> others = peopleBut(seat);
            if (serverAuction() && serverAuction()->bidder() == seat && !others.empty()) {
                const bool openerBid = serverAuction()->bidOf(opener_) > 0;
                sendFrom(others[random_.between(0, std::ssize(others) - 1)], timeOut(), true);
                checkTimeOut(seat, openerBid);
            } else {
                advance(engine::Seconds(5));
            }
            break;
        }
        default: leave(seat);
    }
}

/// Before the opener's bid a time-out ends the auction unsold; after it the bidder is out, which
/// may decide the auction.
void Auctioneer::checkTimeOut(int seat, bool openerBid) {
    const bool goesOn = serverAuction() && !serverAuction()->isBidding(seat);
    const bool sold = serverOwner() != rulebook::kNobody;
    if (openerBid ? !goesOn && !sold : goesOn || sold) {
        throw Failure(fmt::format("seat {}'s time-out {} the opener's bid went wrong", seat,
                                  openerBid ? "after" : "before"));
    }
}

/// What a device sends when the bidder's time has run out before the opener's bid.
Move Auctioneer::timeOut() const {
    return {.die1 = wire::kTimeOutMarker,
            .die2 = wire::kTimeOutMarker,
            .seat = opener_,
            .square = game_->state().tokenposition[opener_],
            .type = DONE_REQUEST,
            .diceSum = wire::kTimeOutMarker,
            .bidIndex = serverAuction()->bidTurnIndex(),
            .propertyCount = wire::kTimeOutMarker,
            .spare = wire::kTimeOutMarker,
            .nextBidIndex = wire::kTimeOutMarker};
}

/// The fold that sells to the highest bid of that auction.
Move Auctioneer::fold(const rulebook::Auction& auction) const {
    const rulebook::Bid sale = auction.highestBid().value_or(rulebook::Bid{});
    return {.die1 = sale.amount,
            .seat = opener_,
            .square = auction.square(),
            .type = FOLD_REQUEST,
            .amount = {.value = sale.seat},
            .bidIndex = 0};
}

/// The people played here whose devices are still connected, but for `seat`.
std::vector<int> Auctioneer::peopleBut(int seat) const {
    std::vector<int> people;
    for (int other = 1; other < std::ssize(ids_); ++other) {
        if (other != seat && game_->roster().presence(other) == server::Presence::Present &&
            !game_->roster().isComputer(other)) {
            people.push_back(other);
        }
    }
    return people;
}

void Auctioneer::leave(int seat) {
    story_.push_back(fmt::format("{} seat {} leaves", seconds(), seat));
    if (!game_->signOut(seat, seat)) throw Failure(fmt::format("seat {} may not leave", seat));
    pump();
}

server::Verdict Auctioneer::sendFrom(int from, Move move, bool honest) {
    move.senderSeat = from;
    const server::Verdict verdict = game_->play(from, wire::encodeMove(move), ids_[move.seat]);
    story_.push_back(fmt::format("{} seat {} sends {}: {}", seconds(), from, wire::encodeMove(move),
                                 nameOf(verdict)));
    if (honest && verdict == server::Verdict::Refused) {
        throw Failure(fmt::format("the server refused seat {}'s {}", from, wire::encodeMove(move)));
    }
    pump();
    return verdict;
}

void Auctioneer::bid(int seat, int amount) {
    const bool counts = amount > game_->state().score[seat] || amount >= serverAuction()->offer();
    const bool relayed =
        sendFrom(seat, stepOf(BID_REQUEST, amount), false) == server::Verdict::Relayed;
    if (relayed != counts) {
        throw Failure(fmt::format("the server {} seat {}'s bid of {}", relayed ? "took" : "refused",
                                  seat, amount));
    }
}

/// A bid or a quit of the bidder, as its device words it.
Move Auctioneer::stepOf(wire::MoveRequestType type, int amount) const {
    const rulebook::Auction& auction = *serverAuction();
    return {.seat = opener_,
            .square = auction.square(),
            .type = type,
            .amount = {.value = amount},
            .bidIndex = auction.bidTurnIndex(),
            .propertyCount = auction.bidder()};
}

void Auctioneer::advance(engine::Seconds span) {
    for (engine::Seconds passed{0}; passed < span; passed += kStep) {
        // Once the auction has ended on both sides, the game goes on without the test.
        if (square_ != rulebook::kNobody && !serverAuction() && !appAuction()) return;
        app.advance(kStep);
        clock_.advance(kServerStep);
        for (int seat = 0; seat < std::ssize(ids_); ++seat) game_->heardFrom(seat);
        game_->tick();
        pump();
    }
}

/// Hands the app what the server sent it, and the server what the app sent, until neither sends.
void Auctioneer::pump() {
    if (std::exchange(inPump_, true)) return;
    for (int round = 0; round < 100; ++round) {
        const bool heard = !inbox_.empty();
        while (!inbox_.empty()) {
            const std::string_view frame = inbox_.front();
            const auto from = frame.find("movedata");
            if (from != std::string::npos) {
                story_.push_back(
                    fmt::format("{} the app hears {}", seconds(), frame.substr(from, 80)));
            } else {
                story_.push_back(fmt::format("{} the app hears of a departure", seconds()));
            }
            server.write(inbox_.front());
            inbox_.pop_front();
            app.frame();
        }
        for (std::size_t ping = sent(HEALTH).size(); ping > 0; --ping) answer(HEALTH, JsonObject());
        const std::vector<std::string> requests = sent(MOVE);
        for (const std::string& json : requests) {
            const std::string move = text(json, "moveData");
            // The app acts once it has caught up: an echo follows the step that the server has
            // already taken, and the app's own step is taken by the server as it comes.
            if (serverAuction() && disagreement().empty()) agreed_ = true;
            const server::Verdict verdict = game_->play(0, move, text(json, "currentturnplayerid"));
            if (serverAuction() && disagreement().empty()) agreed_ = true;
            story_.push_back(
                fmt::format("{} the app sends {}: {}", seconds(), move, nameOf(verdict)));
            if (verdict == server::Verdict::Refused) {
                inPump_ = false;
                throw Failure("the server refused the app's " + move);
            }
        }
        if (!heard && requests.empty()) break;
    }
    inPump_ = false;
}

void Auctioneer::tap(Tag tag) {
    for (engine::Seconds waited{0}; !app.canTap({tag}); waited += kStep) {
        if (waited > engine::Seconds(10)) {
            throw Failure(fmt::format("nothing to tap on {}", app.describeScreen()));
        }
        advance(kStep);
    }
    app.tapOn({tag});
    pump();
}

void Auctioneer::settle() {
    if (game_->isOver()) return;
    for (engine::Seconds waited{0}; waited < kCatchUp; waited += kStep) {
        // The server bids on at once for computers and seats that are away, so only the echoes
        // find the two alike; a person bids once both sides have caught up.
        const auto& auction = serverAuction();
        const bool computerBids =
            auction && !auction->isDecided() && game_->roster().isDriven(auction->bidder());
        if ((agreed_ && computerBids) || disagreement().empty()) return void(agreed_ = false);
        advance(kStep);
    }
    throw Failure(disagreement());
}

std::string Auctioneer::disagreement() {
    const rulebook::Auction* ours = appAuction();
    const auto& theirs = serverAuction();
    // The server keeps a decided auction until a fold closes it; the app closes it a moment after.
    if (!ours || !theirs) {
        if (theirs && theirs->isDecided()) return "";
        return ours || theirs ? fmt::format("the auction is open only {}",
                                            ours ? "in the app" : "on the server")
                              : "";
    }
    if (ours->isDecided() != theirs->isDecided()) {
        return fmt::format("the auction is decided only {}",
                           ours->isDecided() ? "in the app" : "on the server");
    }
    std::string apart;
    if (!ours->isDecided() && ours->bidder() != theirs->bidder()) {
        apart += fmt::format(" bidder {} and {};", ours->bidder(), theirs->bidder());
    }
    if (ours->offer() != theirs->offer()) {
        apart += fmt::format(" least bid {} and {};", ours->offer(), theirs->offer());
    }
    for (int seat = 0; seat < std::ssize(ids_); ++seat) {
        if (ours->bidOf(seat) != theirs->bidOf(seat) ||
            ours->isBidding(seat) != theirs->isBidding(seat)) {
            apart += fmt::format(" seat {} bid {}{} and {}{};", seat, ours->bidOf(seat),
                                 ours->isBidding(seat) ? "" : " (out)", theirs->bidOf(seat),
                                 theirs->isBidding(seat) ? "" : " (out)");
        }
    }
    return apart.empty() ? "" : "the app and the server differ:" + apart;
}

int Auctioneer::serverOwner() const {
    for (const wire::CityRecord& city : game_->state().cities) {
        if (city.city == square_) return city.owner;
    }
    return rulebook::kNobody;
}

std::string Auctioneer::endsApart() {
    const wire::RoomState now = game_->state();
    const int owner = serverOwner();
    std::string apart;
    if (app.table()->city(square_).owner != owner) {
        apart += fmt::format(" owner {} and {};", app.table()->city(square_).owner, owner);
    }
    for (int seat = 0; seat < std::ssize(ids_); ++seat) {
        if (app.table()->player(seat).money != now.score[seat]) {
            apart += fmt::format(" seat {} holds {} and {};", seat, app.table()->player(seat).money,
                                 now.score[seat]);
        }
    }
    return apart.empty() ? "" : "after the auction the app and the server differ:" + apart;
}

/// The notice of a departure, as the room words it.
void Auctioneer::seatLeft(int seat, wire::WireRequestCode reason) {
    const wire::RoomState now = game_->state();
    std::vector<JsonObject> players(ids_.size());
    for (int other = 0; other < std::ssize(ids_); ++other) {
        players[other]
            .add("playerid", ids_[other])
            .add("playername", other == 0 ? "boardking" : ids_[other])
            .add("username", ids_[other])
            .add("playerimageurl", "usr3.png")
            .add("playercountry", "77.png")
            .add("playerboxtype", other)
            .add("playervirtual", ids_[other].starts_with("bot"))
            .add("playergameplayed", 7)
            .addBool("playergameplayingstatus", now.gameplaying_status[other] != 0);
    }
    JsonObject json;
    json.add("roomid", "r1")
        .add("maxuser", roomSize)
        .add("privatecode", 482913)
        .add("countryselection", roomBoard)
        .add("activeplayercount", game_->roster().playingCount())
        .add("realplayercount", game_->roster().peopleCount())
        .add("players", players)
        .add("leftuserplayerid", ids_[seat])
        .add("leftplayername", ids_[seat])
        .add("leftplayerindex", seat)
        .add("reqtype", static_cast<int>(reason))
        .add("emptyturn", now.emptyturn)
        .add("tokenposition", now.tokenposition)
        .add("score", now.score)
        .add("appfgplayerindex", now.appfgplayerindex)
        .add("leftplayerindexarray", wire::seatsThatLeft(now));
    inbox_.push_back(wire::noticeFrame(UpdateType::signed_out, json.print()));
}

TEST(AuctionAgreement, TheAppAndTheServerAgreeOnEveryStepOfRandomAuctions) {
    constexpr std::uint64_t kSeeds = 300;
    int auctions = 0;
    // The rivals' money at the start reaches the app as the server's correction, which it logs.
    logging::setLevel(logging::Level::Error);
    for (std::uint64_t seed = 1; seed <= kSeeds; ++seed) {
        engine::clearProblems();
        Auctioneer auctioneer(seed);
        try {
            auctions += auctioneer.run() ? 1 : 0;
        } catch (const std::exception& failure) {
            ADD_FAILURE() << "seed " << seed << ", step " << auctioneer.step() << ": "
                          << failure.what() << "\n  " << auctioneer.story();
        }
        const std::string problems = auctioneer.problems();
        EXPECT_EQ(problems, "") << "seed " << seed;
        if (HasFailure()) return logging::setLevel(logging::Level::Info);
    }
    logging::setLevel(logging::Level::Info);
    // Some computers roll onto a square that is no city, or buy it.
    EXPECT_GE(auctions, kSeeds * 4 / 5);
}

}  // namespace
}  // namespace online
