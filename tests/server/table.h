#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "net/wire/frame.h"
#include "net/wire/json.h"
#include "rulebook/board.h"
#include "rulebook/board_text.h"
#include "server/game/game.h"
#include "server/manual_clock.h"

namespace server {

/// A move notice or a sign-out notice, as an app would read it.
struct News {
    std::optional<wire::Move> move;
    std::optional<Action> turnData;
    wire::Resume resume = wire::Resume::None;
    std::optional<int> leaver;
    wire::WireRequestCode reason{};
    wire::RoomState state;

    bool endsTurn() const {
        return !leaver && resume == wire::Resume::None && (!move || move->endsTurn());
    }
};

/// A game on a clock that the test moves, and everything that it announces.
class Table : private Audience {
public:
    using SetUp = std::function<void(rulebook::GameState&)>;

    /// One letter a seat: P for a person, C for a computer player. `setUp` changes the board
    /// before the first turn: where the tokens stand, who owns what.
    explicit Table(std::string_view seats, std::uint64_t seed = 1, const SetUp& setUp = {})
        : game("room", start(seats, setUp), profiles(seats), clock, seed, *this) {}

    static rulebook::Cities board() {
        return rulebook::setCitiesArray(rulebook::englishBoardText(), 0).cities.value();
    }

    Verdict send(int from, wire::Move move) {
        move.senderSeat = from;
        return game.play(from, wire::encodeMove(move),
                         std::to_string(move.isMarker() ? from : move.seat));
    }

    Verdict marker(int from, int kind) {
        return send(from, {.die1 = 0, .die2 = 0, .seat = turn(), .diceSum = kind});
    }

    /// The move that an app makes of an action: its own, or one that it has replayed.
    static wire::Move moveOf(const Action& action) {
        return {.die1 = action.die1,
                .die2 = action.die2,
                .seat = action.seat,
                .square = action.square,
                .type = action.kind,
                .amount = {.value = action.amount},
                .diceSum = action.diceSum,
                .bidIndex = action.index,
                .propertyCount = action.count};
    }

    /// The move that the relay's app sends of an action that the server announced. It repeats
    /// the action, as an app that watches the turn does; a bid is the step of the auction that
    /// it leads to.
    wire::Move echoOf(const Action& action) const {
        wire::Move echo = moveOf(action);
        echo.colour = action.colour;
        echo.amount = {.value = game.state().score[action.seat]};
        if (echo.diceSum == wire::BACKGROUND_MARKER || echo.diceSum == wire::FOREGROUND_MARKER)
            echo.diceSum = wire::kUnused;
        echo.spare = echo.nextBidIndex = 0;
        using enum wire::MoveRequestType;
        switch (action.kind) {
            case TRADE_ACCEPT_REQUEST:
            case VIRTUAL_TRADE_REQUEST: echo.type = TRADE_DONE_REQUEST; break;
            case AUCTION_REQUEST:
            case BID_REQUEST:
            case BID_QUIT_REQUEST: {
                const rulebook::Auction& auction = game.auction().value();
                const int opener = auction.seatAt(0);
                echo.type = BID_REQUEST;
                echo.seat = opener;
                echo.square = auction.square();
                echo.amount = {.value = action.kind == AUCTION_REQUEST ? 0 : action.amount};
                echo.propertyCount = auction.bidder();
                echo.nextBidIndex = auction.bidTurnIndex();
                echo.spare = game.state().tokenposition[opener];
                break;
            }
            default: break;
        }
        return echo;
    }

    void wait(Time span) {
        for (; span > 0s; span -= 1s) {
            clock.advance(1s);
            game.tick();
        }
    }

    int turn() const { return game.state().nextturnindex; }
    const News& last() const { return news.back(); }

    ManualClock clock;
    std::vector<News> news;
    Game game;

private:
    static rulebook::GameState start(std::string_view seats, const SetUp& setUp) {
        rulebook::GameState game = newGame(board(), profiles(seats));
        if (setUp) setUp(game);
        return game;
    }

    static std::vector<Profile> profiles(std::string_view seats) {
        std::vector<Profile> players;
        for (int seat = 0; seat < std::ssize(seats); ++seat) {
            players.push_back(
                {.id = std::to_string(seat), .colour = seat, .isComputer = seats[seat] == 'C'});
        }
        return players;
    }

    void sendTo(int /*seat*/, std::string_view frame) override {
        if (frame == lastFrame_) return;
        lastFrame_ = frame;
        frame.remove_suffix(1);
        const wire::JsonDocument json(wire::readServerMessage(frame).value().payload);
        const std::string turnData = json.getJSONString("virtualPlayerTurnData");
        const std::string move = json.getJSONString("movedata");
        const int seats = game.roster().size();
        news.push_back({.move = wire::decodeMove(move, seats),
                        .turnData = wire::decodeTurnData(turnData, seats),
                        .resume = static_cast<wire::Resume>(json.getJSONInt("reconnect")),
                        .state = game.state()});
        EXPECT_EQ(last().turnData.has_value(), wire::hasTurnData(turnData)) << turnData;
        EXPECT_EQ(last().move.has_value(), !move.empty()) << move;
    }

    void seatLeft(int seat, wire::WireRequestCode reason) override {
        news.push_back({.leaver = seat, .reason = reason, .state = game.state()});
    }

    std::string lastFrame_;
};

}  // namespace server
