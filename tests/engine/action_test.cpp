/*
 * Drives actions, schedules and notices by advancing the app's time, and reads the outcome from a
 * log to which each callback adds a letter. The order of the letters is the order of the calls,
 * and an 'x' stands for a callback that must never run.
 */
#include <gmock/gmock.h>

#include "engine/problems.h"
#include "engine/sprite.h"
#include "support/stage.h"

namespace engine {
namespace {

using namespace std::chrono_literals;

struct Actions : testing::Test, support::Stage {
    Node& node = scene().add<Node>();
    std::string log;

    auto note(char letter) {
        return [this, letter] { log += letter; };
    }
};

TEST_F(Actions, StepsFallOnTheirFrameWithoutDrift) {
    // Each wait is shorter than a frame, so the unused time has to carry over. The hundred waits
    // then end on frame 60; rounding each up to a frame would take 100.
    node.run(sequence(note('a'), repeat(wait(0.01s), 100), note('b'),
                      parallel(moveTo(0.5s, {10, 20}), sequence(wait(1.0s), note('c'))),
                      note('d')));
    app.advance(59 * kFrameInterval);
    EXPECT_EQ(log, "a");
    app.frame();
    EXPECT_EQ(log, "ab");
    // Halfway through the move of half a second, y is 10 of 20.
    app.advance(0.25s);
    EXPECT_NEAR(node.position().y, 10, 0.01);
    // The parallel step lasts as long as its longest part, so 'd' has to wait for 'c'.
    app.advance(0.75s);
    EXPECT_EQ(log, "abcd");
    EXPECT_EQ(node.position(), (Vec2{10, 20}));
}

TEST_F(Actions, MotionsEndExactlyWhereTheyShould) {
    auto& die = node.add<Sprite>("1.png");
    die.setScale(2);
    // The parts end at different times, all within the second below. The turn of 450 degrees is
    // read back as 90, and the scale must return to 2, not to 1.
    die.run(parallel(jumpTo(0.3s, {7, 9}, 50, 2), flip(0.35s, note('f')), fadeTo(0.1s, 40),
                     rotateBy(0.2s, 450), animate({"2.png", "3.png"}, 0.1s)));
    app.advance(1s);
    EXPECT_EQ(die.position(), (Vec2{7, 9}));
    EXPECT_EQ(die.scale(), (Vec2{2, 2}));
    EXPECT_EQ(die.opacity(), 40);
    EXPECT_EQ(die.rotation(), 90);
    EXPECT_EQ(die.pictureName(), "3.png");
    EXPECT_EQ(log, "f");
}

TEST_F(Actions, ACallbackMayEndItsOwnActionNodeOrScene) {
    const NodeRef<Node> inner = node.add<Node>();
    // The action stops itself by its own number while its callback is still running.
    inner->run(sequence([&] { inner->stopAction(5); }, note('x')), 5);
    inner->run(sequence(
        wait(0.1s), note('a'), [&] { node.removeFromParent(); }, note('x')));
    inner->schedule("late", 0.2s, note('x'));
    app.advance(1s);
    EXPECT_FALSE(inner);

    scene().run(sequence(
        note('b'), [&] { app.context().scenes.show(common::SceneId::Menu); }, wait(0.1s),
        note('x')));
    app.advance(1s);
    EXPECT_EQ(log, "ab");
}

TEST_F(Actions, ReschedulingOnlyChangesTheInterval) {
    node.schedule("tick", 10s, note('a'));
    app.advance(1s);
    // The second already waited still counts, so the ticks fall at 2 and 4 seconds from the start.
    // The new callback is ignored and the first one stays.
    node.schedule("tick", 2s, note('x'));
    app.advance(3s);
    EXPECT_EQ(log, "aa");

    node.unschedule("tick");
    // The callback schedules its own name again while it runs; that must hold for one more call
    // and no further.
    node.scheduleOnce("once", 1s, [&] { node.scheduleOnce("once", 1s, note('b')); });
    app.advance(5s);
    EXPECT_EQ(log, "aab");
    EXPECT_FALSE(node.isScheduled("once"));
}

TEST_F(Actions, AnExceptionEndsOnlyItsActionAndIsReported) {
    node.run(sequence([] { throw std::out_of_range("seat 9"); }, note('x')));
    // Runs on the same node, to show that the exception above ended only its own action.
    node.run(note('a'));
    app.advance(1s);
    EXPECT_EQ(log, "a");
    EXPECT_THAT(problems(), testing::ElementsAre("exception: seat 9"));
}

TEST_F(Actions, NoticesReachOnlyLivingObservers) {
    app.director().observe("back", scene(), note('a'));
    app.director().observe("back", node, note('x'));
    app.director().observe("other", scene(), note('x'));
    // Ends the node's observation, though the scene's for the same notice goes on.
    node.removeFromParent();
    app.director().post("back");
    EXPECT_EQ(log, "a");
}

}  // namespace
}  // namespace engine
