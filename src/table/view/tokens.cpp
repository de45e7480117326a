/*
 * Keeps one record per seat, with the token's square and whether it is walking, and derives the
 * tokens' positions from these records. Both ways of moving update the record first and then call
 * arrange for the square left behind and the one reached. A walking token counts for no square
 * until the callback at the end of its walk clears the flag.
 */
#include "table/view/tokens.h"

#include <algorithm>
#include <array>
#include <utility>

#include <fmt/core.h>

#include "rulebook/squares.h"
#include "table/view/square_geometry.h"
#include "table/view/style.h"

namespace table {
namespace {

using namespace std::chrono_literals;
using engine::Vec2;

constexpr engine::Size kTokenBox{22, 29};
constexpr float kDiscSize = 41;
constexpr engine::Seconds kHopTime = 0.15s;
constexpr float kHopHeight = 9;
constexpr float kWalkingScale = 1.15f;
constexpr float kSharedScale = 0.74f;
// Marks the walk among a node's actions, so that place can tell whether it is still running.
constexpr engine::Tag kWalk = 1;

/// Where tokens stand, along and across a square's face, by how many there are.
constexpr std::array<std::array<Vec2, 4>, 4> kSlots{{
    {{{0, 0}}},
    {{{-13, 5}, {13, -5}}},
    {{{-14, 10}, {14, 10}, {0, -11}}},
    {{{-14, 12}, {14, 12}, {-14, -12}, {14, -12}}},
}};

}  // namespace

Tokens::Tokens(const Stage& stage, engine::TileMap& map) : stage_(stage), map_(map) {
    for (int seat = 0; seat < stage.seatCount(); ++seat) {
        const int colour = stage.seat(seat).colour;
        auto& button = map.add<engine::Button>(tokenPicture(colour));
        button.fitInto(kTokenBox);
        // The disc sets it apart from the pictures that are printed on the squares.
        addBacking(button, kDiscSize, common::palette::kNavy);
        addBacking(button, kDiscSize - 3, brightColour(colour));
        addBacking(button, kDiscSize - 9, engine::kWhite);
        button.setName(fmt::format("{}-{}", colour, seat));
        button.setTouchEnabled(false);
        tokens_.push_back({&button});
    }
    arrange(rulebook::kStartSquare, 0s);
}

void Tokens::place(int seat, int square) {
    if (!stage_.isSeat(seat) || !rulebook::isSquare(square)) return;
    Token& token = tokens_[seat];
    // An update that names the walk's own destination must not cut the hops short. If the walk was
    // stopped, the flag alone does not count and the token is placed.
    if (token.square == square && token.walking && token.node->isRunning(kWalk)) return;
    const int from = std::exchange(token.square, square);
    token.walking = false;
    arrange(from, 0s);
    arrange(square, 0s);
}

void Tokens::setPlayerTokenPosition(int seat, int from, int steps) {
    if (!stage_.isSeat(seat) || !rulebook::isSquare(from) || steps <= 0) return;
    Token& token = tokens_[seat];
    const int to = rulebook::checkIfPositionIsGreater35(from + steps);
    // The record, not `from`, tells which square has to close its gap.
    const int left = std::exchange(token.square, to);
    // Set before arranging, so that the tokens left behind spread out without this one.
    token.walking = true;
    arrange(left, kHopTime);

    std::vector<engine::Action> walk = jumpToken(from, steps);
    walk.push_back(engine::wait(0.1s));
    walk.emplace_back([this, seat, to] {
        // The flag has to fall first, or arrange would pass over the token and leave it enlarged
        // on the walking layer.
        tokens_[seat].walking = false;
        stage_.playSoundOnce("Reach_on_position.mp3");
        arrange(to, 0.1s);
    });
    // Also drops the callback of an earlier walk, which would otherwise end this one too soon.
    token.node->stopAllActions();
    token.node->setZOrder(layer::kWalkingToken);
    token.node->setScale(kWalkingScale);
    token.node->run(engine::sequence(std::move(walk)), kWalk);
}

std::vector<engine::Action> Tokens::jumpToken(int from, int steps) const {
    std::vector<engine::Action> hops;
    // Counting starts at 1 because the token already stands on `from`. Three steps from square 5
    // hop to 6, 7 and 8 and take 0.45 s; each sound follows its hop, so it is heard on landing.
    for (int step = 1; step <= steps; ++step) {
        const int square = rulebook::checkIfPositionIsGreater35(from + step);
        hops.push_back(engine::jumpTo(kHopTime, geometryOf(map_, square).face.center, kHopHeight));
        hops.emplace_back([this] { stage_.playSoundOnce("moveSound.mp3"); });
    }
    return hops;
}

void Tokens::hide(int seat) {
    if (!stage_.isSeat(seat)) return;
    // Hidden before arranging, so that it no longer takes up a slot.
    tokens_[seat].node->setVisible(false);
    arrange(tokens_[seat].square, kHopTime);
}

bool Tokens::checkTokenAtSamePosition(int seat) const {
    return std::ranges::any_of(standingOn(tokens_[seat].square),
                               [seat](int other) { return other != seat; });
}

// Seats come in ascending order, which decides who gets which slot in arrange.
std::vector<int> Tokens::standingOn(int square) const {
    std::vector<int> seats;
    for (int seat = 0; seat < stage_.seatCount(); ++seat) {
        const Token& token = tokens_[seat];
        if (token.square == square && !token.walking && token.node->visible())
            seats.push_back(seat);
    }
    return seats;
}

void Tokens::arrange(int square, engine::Seconds duration) {
    const std::vector<int> seats = standingOn(square);
    for (std::size_t slot = 0; slot < seats.size(); ++slot) {
        const float scale = checkTokenAtSamePosition(seats[slot]) ? kSharedScale : 1;
        engine::Node& node = *tokens_[seats[slot]].node;
        // The number of tokens picks the row: two tokens stand at (-13, 5) and (13, -5), a single
        // one in the centre. An empty square never gets here, so size() - 1 cannot wrap around.
        const Vec2 offset = kSlots.at(seats.size() - 1)[slot];
        const Vec2 spot = geometryOf(map_, square).face.at(offset.x, offset.y);
        // A slide still under way would pull the node off the spot set below.
        node.stopAllActions();
        node.setZOrder(layer::kTokens);
        node.setScale(scale);
        if (duration > 0s) {
            node.run(engine::moveTo(duration, spot, engine::Ease::Out));
        } else {
            node.setPosition(spot);
        }
    }
}

}  // namespace table
