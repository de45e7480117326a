/*
 * Plays whole games on the server's Game, held in a Table, beside a second board, a Referee that
 * follows the notices. Each step of play is a mishap, an echo of the last announced action or a
 * person's own move, and the news it caused is then heard in order. Hearing replays announced
 * actions on the second board and, whenever a turn ends, compares that board with the state in the
 * notice. An action replayed in one step waits in toEcho_ for a later one.
 */
#include <set>

#include "rulebook/invariants.h"
#include "server/table.h"

namespace server {
namespace {

using enum wire::MoveRequestType;

/// The apps of a table. They keep a board of their own from the notices alone, echo as the apps
/// do, and play the people's seats. They never use a time-out, so a game that waits is a failure.
class Apps {
public:
    // Members are built in order of declaration, and people_ needs both board_ and the roster
    // inside table_, so those two must stay declared before it. The three seeds give the server,
    // the people and the mishaps separate random streams.
    Apps(std::string_view seats, std::uint64_t seed, std::set<wire::MoveRequestType>& kindsSeen)
        : table_(seats, seed),
          board_(rulebook::newGame(Table::board(), std::vector<int>(seats.size()))),
          people_(board_, roster(), seed + 1),
          random_(seed + 2),
          kindsSeen_(kindsSeen) {
        board_.beginTurn(table_.turn());
    }

    /// Plays until the game is over, or for so many steps.
    void play(int steps, int stepsBetweenMishaps = 0) {
        // Stops at the first failed expectation, since two boards that have drifted apart would
        // fail at each turn from then on.
        while (steps-- > 0 && !isOver() && !testing::Test::HasFailure()) {
            const bool isUnlucky =
                stepsBetweenMishaps > 0 && random_.between(1, stepsBetweenMishaps) == 1;
            // Without a relay nobody can echo, so mishaps are drawn even in a game that asked for
            // none, until one brings a person back.
            if (isUnlucky || !roster().relay()) {
                mishap();
            } else if (toEcho_) {
                echo(*std::exchange(toEcho_, {}), *roster().relay());
            } else {
                playPerson();
            }
            // The batch is moved out before it is heard, so table_.news starts the next step
            // empty. answerOffer and awaitTakeOver rely on that to see only the news of their own
            // step.
            for (const News& news : std::exchange(table_.news, {})) hear(news);
        }
    }

    bool isOver() const { return table_.game.isOver(); }

private:
    const Roster& roster() const { return table_.game.roster(); }

    void hear(const News& news) {
        if (news.leaver) board_.retire(*news.leaver);
        // The copy must lose the seat too, or restoring it in passTurn would bring the leaver
        // back.
        if (news.leaver && beforeRoll_) beforeRoll_->retire(*news.leaver);
        if (news.move && news.move->type == FOLD_REQUEST) {
            toEcho_.reset();
            board_.sellToHighestBid();
        }
        // One notice may both end a turn and carry the first action of the next. The turn passes
        // first, because passTurn clears the toEcho_ and beforeRoll_ that replay sets.
        if (news.endsTurn()) passTurn(news.state);
        if (news.turnData) replay(*news.turnData);
    }

    void passTurn(const wire::RoomState& state) {
        // A notice that names the seat already playing starts its turn afresh: if seat 1 is
        // followed by seat 1, the board from before the roll is put back and the roll is undone.
        const bool restarts = state.nextturnindex == board_.turn().seat;
        if (restarts && beforeRoll_) board_ = *beforeRoll_;
        // A turn that nobody saw through pays what its landing owes, and sells its auction.
        board_.settleLanding();
        board_.sellToHighestBid();
        board_.beginTurn(state.nextturnindex);
        people_.beginTurn();
        toEcho_.reset();
        beforeRoll_.reset();

        // The state was copied when the notice was sent, so the comparison holds even if later
        // news waits in the same batch.
        const rulebook::GameState& game = board_.game();
        EXPECT_EQ(rulebook::brokenInvariant(game), std::nullopt);
        EXPECT_EQ(rulebook::scores(game), state.score);
        for (int seat = 0; seat < game.seatCount(); ++seat) {
            EXPECT_EQ(game.players[seat].square(), state.tokenposition[seat]);
        }
        for (const wire::CityRecord& record : state.cities) {
            const rulebook::struct_city& city = game.cities[record.city];
            EXPECT_EQ(record,
                      (wire::CityRecord{city.owner, record.city, int(city.availability_status),
                                        city.property_count}));
        }
    }

    void replay(const Action& action) {
        kindsSeen_.insert(action.kind);
        // Must run before apply, so that the copy lacks the roll but keeps what came earlier in
        // the turn, such as a mortgage. Another action before the roll clears the copy, and
        // passTurn drops it.
        if (!board_.turn().rolled)
            beforeRoll_ = action.kind == SETPOSITION_REQUEST ? std::optional(board_) : std::nullopt;
        if (action.kind != TRADE_ACCEPT_REQUEST && action.kind != TRADE_DENY_REQUEST)
            board_.withdrawOffer();
        const bool changesBoard = action.kind != DONE_REQUEST && action.kind != GIVE_UP_REQUEST;
        EXPECT_EQ(board_.apply(action, Mover::Server), changesBoard)
            << wire::encodeTurnData(action);
        toEcho_ = action;
    }

    // Sends what the relay's app makes of an announced action. Some kinds send nothing, and a
    // give-up becomes a sign-out of that seat by the relay.
    void echo(const Action& action, int relay) {
        switch (action.kind) {
            case GIVE_UP_REQUEST: EXPECT_TRUE(table_.game.signOut(relay, action.seat)); return;
            case TRADE_REQUEST:
            case TRADE_DENY_REQUEST: return;
            case TRADE_ACCEPT_REQUEST:
                if (action.count != wire::kAcceptedSilently) return;
                break;
            case AUCTION_REQUEST:
            case BID_REQUEST:
            case BID_QUIT_REQUEST:
                if (board_.auctionIsDecided()) return fold(relay);
                // If the next bidder is not driven, nothing is echoed; toEcho_ is already empty,
                // so the next step that is no mishap lets playPerson bid for that seat.
                if (!roster().isDriven(board_.turn().auction->bidder())) return;
                break;
            default: break;
        }
        const wire::Move move = table_.echoOf(action);
        send(relay, move);
        // The repeat's verdict is left unchecked.
        if (move.type != SELL_REQUEST) table_.send(relay, move);
    }

    void playPerson() {
        const Turn& turn = board_.turn();
        // Auctions and offers come before the check for a disconnected seat, because the one to
        // answer may be another seat than the one whose turn it is.
        if (turn.auction) return act(turn.auction->bidder(), people_.bid(*turn.auction));
        if (turn.offer) return answerOffer(*turn.offer);
        if (roster().presence(turn.seat) == Presence::Disconnected) return awaitTakeOver();

        Action action = people_.nextStep();
        if (action.kind == SETPOSITION_REQUEST && turn.cardTarget) {
            // A person's app walks to the card's square, which only the server's walks steer.
            action.square = *turn.cardTarget;
            action.diceSum =
                rulebook::stepsBetween(board_.game().players[turn.seat].square(), action.square);
        }
        if (action.kind == GIVE_UP_REQUEST) return void(table_.game.signOut(turn.seat, turn.seat));
        // The player's trade goes out as a person's request, with 0 to 200 added but never above
        // the buyer's money: 450 plus 120 with 500 in hand offers 500.
        if (action.kind == VIRTUAL_TRADE_REQUEST) {
            action.kind = TRADE_REQUEST;
            action.amount = std::min(action.amount + random_.between(0, 200),
                                     board_.game().players[turn.seat].money);
        }
        if (action.kind == AUCTION_REQUEST) {
            // A person's app names only the least bid, which it draws.
            action.index = wire::kUnused;
            action.amount =
                rulebook::openingMinimum(board_.game().players[turn.seat].money, random_);
        }
        act(turn.seat, action);
    }

    void answerOffer(const rulebook::computer::TradeOffer offer) {
        const int owner = board_.game().cities[offer.square].owner;
        const Action answer{
            .seat = offer.buyer,
            .square = offer.square,
            .kind = random_.between(0, 1) == 1 ? TRADE_ACCEPT_REQUEST : TRADE_DENY_REQUEST,
            .amount = offer.amount};
        send(owner, Table::moveOf(answer));
        // An acceptance may come back as turn data within this step, and then replay applies it.
        // Applying it here as well would make the trade twice, so this is done only when no such
        // notice came.
        const bool comesAsTurnData =
            answer.kind == TRADE_ACCEPT_REQUEST && !table_.news.empty() && table_.last().turnData;
        if (!comesAsTurnData) board_.apply(answer);
    }

    // The own board moves first, since it tells whether this bid decided the auction; if so, a
    // fold is sent in place of the bid.
    void act(int seat, const Action& action) {
        board_.apply(action);
        if (board_.auctionIsDecided()) return fold(seat);
        wire::Move move = Table::moveOf(action);
        // On the wire the least bid travels in bidIndex as well as in the amount, while the action
        // given to the board keeps its index unused.
        if (action.kind == AUCTION_REQUEST) move.bidIndex = action.amount;
        send(seat, move);
    }

    void fold(int from) {
        send(from, {.seat = board_.turn().seat,
                    .square = board_.turn().auction->square(),
                    .type = FOLD_REQUEST});
    }

    void send(int from, const wire::Move& move) {
        EXPECT_EQ(table_.send(from, move), Verdict::Relayed)
            << from << " sent " << wire::encodeMove(move);
    }

    // Changes the presence of a random seat; a draw that hits a computer or a leaver just uses up
    // the step. A seat that is present leaves for good once in 60 draws and otherwise goes to the
    // background or is cut off with even odds.
    void mishap() {
        const int seat = random_.between(0, roster().size() - 1);
        if (roster().isComputer(seat) || roster().hasLeft(seat)) return;
        const bool heads = random_.between(0, 1) == 1;
        if (roster().presence(seat) == Presence::Background) {
            table_.marker(seat, wire::FOREGROUND_MARKER);
        } else if (roster().presence(seat) == Presence::Disconnected) {
            if (heads) return table_.game.reconnect(seat);
            table_.send(seat, {.seat = seat, .type = REJOIN_DONE_REQUEST});
        } else if (random_.between(1, 60) == 1) {
            table_.game.signOut(seat, seat);
        } else if (heads) {
            table_.marker(seat, wire::BACKGROUND_MARKER);
        } else {
            table_.game.disconnect(seat);
        }
    }

    /// The turn of a seat that is cut off is the one thing that waits for the clock.
    void awaitTakeOver() {
        // All seats are heard from just before the clock moves, so that the wait starts with none
        // of them long silent.
        for (int seat = 0; seat < roster().size(); ++seat) table_.game.heardFrom(seat);
        table_.wait(timeout::kTakeOver);
        EXPECT_FALSE(table_.news.empty());
    }

    Table table_;
    Referee board_;
    ComputerPlayer people_;
    base::SeededRandom random_;
    std::set<wire::MoveRequestType>& kindsSeen_;
    std::optional<Action> toEcho_;
    std::optional<Referee> beforeRoll_;
};

// Five line-ups of three games use seeds 1 to 15. The kinds are gathered over all of them, so a
// change to seeds or line-ups may lose a rare kind and fail the last check.
TEST(WholeGames, EndInAgreementAndShowEveryKindOfTurnData) {
    std::set<wire::MoveRequestType> kinds;
    int seed = 0;
    for (const char* seats : {"PC", "PCCC", "PCPC", "CPP", "PPPP"}) {
        for (int game = 0; game < 3; ++game) {
            SCOPED_TRACE(testing::Message() << seats << ", seed " << ++seed);
            Apps apps(seats, seed, kinds);
            apps.play(50'000);
            ASSERT_TRUE(apps.isOver());
        }
    }
    EXPECT_EQ(kinds,
              (std::set{DONE_REQUEST, SETPOSITION_REQUEST, BUY_REQUEST, RENT_REQUEST, TRADE_REQUEST,
                        MORTGAGE_REQUEST, REDEEM_REQUEST, BUILD_REQUEST, SELL_REQUEST, TAX_REQUEST,
                        TRADE_ACCEPT_REQUEST, TRADE_DENY_REQUEST, AUCTION_REQUEST, BID_REQUEST,
                        GIVE_UP_REQUEST, BID_QUIT_REQUEST, VIRTUAL_TRADE_REQUEST}));
}

// Sixty games with a mishap in about one step of eight. They need not finish within their 1,500
// steps; agreement at each turn is what counts.
TEST(WholeGames, GoOnInAgreementWhilePeopleComeAndGo) {
    std::set<wire::MoveRequestType> kinds;
    int seed = 0;
    for (const char* seats : {"PP", "PCC", "PCPC", "PPPP"}) {
        for (int game = 0; game < 15; ++game) {
            SCOPED_TRACE(testing::Message() << seats << ", seed " << ++seed);
            Apps(seats, seed, kinds).play(1'500, 8);
            ASSERT_FALSE(HasFailure());
        }
    }
}

}  // namespace
}  // namespace server
