#pragma once

#include <gtest/gtest.h>

#include "engine/problems.h"
#include "offline/support/offline_app.h"
#include "rulebook/fixture.h"

namespace offline {

using table::Tag;
using Mode = common::SavedGameMode;

/// A test arranges `game` with `seat` and plays on from there.
class OfflineTest : public testing::Test {
protected:
    /// A few frames, since a tap takes one and a delay starts in the next.
    static constexpr double kSlack = 0.07;

    void TearDown() override { EXPECT_EQ(engine::problems(), std::vector<std::string>{}); }

    void seat(int seat, int square, int money, std::initializer_list<int> cities = {}) {
        rulebook::give(game.state, seat, cities);
        game.state.players[seat].token.currentPosition = square;
        game.state.players[seat].money = money;
    }
    /// Plays on from `game`: the seat on turn rolls a three and puts the city up for auction.
    void auctionCityAfterThree(Mode mode) {
        app.playFrom(mode, game);
        app.roll(1, 2);
        app.press(Tag::StartAuction);
    }
    const rulebook::struct_city& city(int square) { return app.state().cities[square]; }
    support::Query rowOf(int square) { return {.text = city(square).name}; }
    std::string text(std::string_view key) { return app.table()->stage().text(key); }
    void wait(double seconds) { app.advance(engine::Seconds(seconds)); }
    int wallet() { return app.storage().getIntegerForKey(common::key::kWallet); }

    support::TempFolder data;
    support::OfflineApp app{support::optionsFor(data)};
    SavedGame game = app.position(3);
};

}  // namespace offline
