// The frame loop the window and the page share, on a clock the test moves: fixed steps with the
// display's jitter snapped to one tick, a backlog dropped, moves coalesced to one a tick, the time
// away not simulated, and the screen on view kept whole while the surface changes shape.
#include "engine/frame_loop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/node.h"

namespace {

// A step that sums exactly in binary, so halves of it add up to whole ticks.
constexpr double kStep = 1.0 / 64.0;

class FrameLoopTest : public ::testing::Test {
protected:
    FrameLoopTest() : loop_(director_, [this] { return now_; }) {
        director_.setFrameSize({768, 1024});
        director_.setDesignResolution({768, 1024}, eng::ResolutionPolicy::FixedHeight);
        director_.setFrameInterval(kStep);
        auto scene = eng::Scene::create();
        auto* layer = scene->addChild(eng::Layer::create());
        eng::TouchListener touch;
        touch.began = [this](const eng::Touch& t) {
            seen_.push_back("began " + at(t));
            return true;
        };
        touch.moved = [this](const eng::Touch& t) { seen_.push_back("moved " + at(t)); };
        touch.ended = [this](const eng::Touch& t) { seen_.push_back("ended " + at(t)); };
        touch.cancelled = [this](const eng::Touch& t) { seen_.push_back("cancelled " + at(t)); };
        layer->addTouchListener(touch);
        director_.runWithScene(std::move(scene));
        loop_.setSurface({768, 1024});
        loop_.restartClock();
    }

    static std::string at(const eng::Touch& t) { return std::to_string(static_cast<int>(t.getLocation().x)); }
    // One pass of the host `seconds` after the last; the ticks it ran.
    int pass(double seconds) {
        now_ += seconds;
        return loop_.advance();
    }

    double now_ = 0.0;
    eng::Director director_;
    eng::FrameLoop loop_;
    std::vector<std::string> seen_;
};

TEST_F(FrameLoopTest, ADisplayWithinAHairOfTheStepTicksOncePerPass) {
    // A vsynced present wobbles around the step; counted as it comes, some passes would tick twice.
    const double wobble[] = {0.0004, -0.0004, 0.0003, -0.0002, 0.0004, -0.0004};
    for (int round = 0; round < 10; ++round)
        for (double w : wobble) EXPECT_EQ(pass(kStep + w), 1) << "round " << round << " wobble " << w;
    EXPECT_EQ(director_.frames(), 60u);
    EXPECT_NEAR(director_.time(), 60 * kStep, 1e-9);
}

TEST_F(FrameLoopTest, SlowPassesCatchUpAFewStepsAndDropTheRest) {
    EXPECT_EQ(pass(0.5 * kStep), 0);
    EXPECT_EQ(pass(0.5 * kStep), 1);  // the halves add up
    EXPECT_EQ(pass(2 * kStep), 2);
    EXPECT_EQ(pass(1.0), 4) << "no fast-forward after a stall";
    EXPECT_EQ(pass(kStep), 1) << "the backlog was dropped";
}

TEST_F(FrameLoopTest, MovesReachTheGameOnceATickAtTheirLastPosition) {
    loop_.touchBegan({10, 500});
    for (int x = 11; x <= 15; ++x) loop_.touchMoved({static_cast<float>(x), 500});
    EXPECT_EQ(pass(0.5 * kStep), 0);
    EXPECT_EQ(seen_, std::vector<std::string>{"began 10"}) << "the move waits for its tick";
    pass(0.5 * kStep);
    loop_.touchMoved({20, 500});
    loop_.touchEnded({21, 500});  // the end brings the tick's move first
    const std::vector<std::string> expected = {"began 10", "moved 15", "moved 20", "ended 21"};
    EXPECT_EQ(seen_, expected);
}

// A script's drag of N steps means N moves: an event source may have every one reach the game.
TEST_F(FrameLoopTest, AnEventSourceOfEveryMoveHasEachOneReachTheGame) {
    eng::FrameLoopOptions o;
    o.everyMove = true;
    eng::FrameLoop every(
        director_, [this] { return now_; }, o);
    every.setSurface({768, 1024});
    every.touchBegan({10, 500});
    for (int x = 11; x <= 13; ++x) every.touchMoved({static_cast<float>(x), 500});
    every.touchEnded({13, 500});
    const std::vector<std::string> expected = {"began 10", "moved 11", "moved 12", "moved 13", "ended 13"};
    EXPECT_EQ(seen_, expected);
}

// One draw policy for every host: a frame is drawn when it differs from the one on view; an idle
// screen is neither drawn nor presented again.
TEST_F(FrameLoopTest, AFrameIsShownWhenItDiffersFromTheOneOnView) {
    eng::DrawList list;
    director_.buildDrawList(list);
    EXPECT_TRUE(loop_.showsNewFrame(list)) << "nothing shown yet";
    pass(kStep);
    EXPECT_FALSE(loop_.showsNewFrame(list)) << "the tick moved nothing";

    eng::DrawList moved = list;
    eng::DrawCommand quad;
    moved.commands.push_back(quad);
    EXPECT_TRUE(loop_.showsNewFrame(moved));
    EXPECT_FALSE(loop_.showsNewFrame(moved));
    loop_.requestDraw();  // the window was uncovered
    EXPECT_TRUE(loop_.showsNewFrame(moved));
    loop_.setSurface({768, 900});
    EXPECT_TRUE(loop_.showsNewFrame(moved)) << "the same list at a new place on a new surface";
}

TEST_F(FrameLoopTest, TheBackgroundCancelsTheTouchAndItsTimeIsNotSimulated) {
    loop_.touchBegan({10, 500});
    loop_.touchMoved({30, 500});
    loop_.enterBackground();
    EXPECT_FALSE(loop_.touching());
    EXPECT_EQ(pass(5.0), 0);
    EXPECT_FALSE(director_.isAnimating());
    now_ += 60.0;
    loop_.enterForeground();
    EXPECT_TRUE(director_.isAnimating());
    EXPECT_EQ(pass(kStep), 1);
    const std::vector<std::string> expected = {"began 10", "moved 30", "cancelled 30"};
    EXPECT_EQ(seen_, expected);
}

TEST_F(FrameLoopTest, TheScreenOnViewKeepsItsLayoutUntilANewOneIsMade) {
    loop_.setSurface({1000, 600});  // landscape: the next screen is laid out at 3:4 between bars
    EXPECT_EQ(director_.frameSize(), eng::Size(450, 600));
    EXPECT_EQ(loop_.screenPoints(), eng::Size(768, 1024));
    loop_.setSurface({450, 800});
    EXPECT_EQ(director_.frameSize(), eng::Size(450, 800));
    EXPECT_EQ(loop_.screenPoints(), eng::Size(768, 1024)) << "still the first screen";
    const eng::ScreenFit f = loop_.screenFit();
    EXPECT_EQ(f.y, 100);
    EXPECT_EQ(f.height, 600);
    // A surface pixel reaches the design point drawn under it, and back.
    const eng::Vec2 gl = loop_.surfaceToPoint({225, 400});
    EXPECT_NEAR(gl.x, 384, 1e-3);
    EXPECT_NEAR(gl.y, 512, 1e-3);

    director_.replaceScene(eng::Scene::create(), 0);
    loop_.noteScene();
    EXPECT_EQ(loop_.screenPoints(), eng::Size(576, 1024));
    const eng::Vec2 corner = loop_.layoutToSurface({768, 1024});
    EXPECT_NEAR(corner.x, 450, 1e-3);
    EXPECT_NEAR(corner.y, 0, 1e-3);
}

// Under the fit policy every shape is the game's: no bars, and a resize re-fits the screen on view
// at once, its design points landing where they are drawn.
TEST_F(FrameLoopTest, UnderFitTheScreenOnViewFillsEverySurfaceAtOnce) {
    director_.setDesignResolution({768, 1024}, eng::ResolutionPolicy::Fit);
    loop_.noteScene();  // the policy comes after the surface, at the game's launch
    EXPECT_EQ(director_.frameSize(), eng::Size(768, 1024));
    for (eng::Size surface : {eng::Size(390, 844), eng::Size(1600, 900), eng::Size(270, 1000)}) {
        SCOPED_TRACE(surface.width);
        loop_.setSurface(surface);
        EXPECT_EQ(director_.frameSize(), surface);
        const eng::ScreenFit f = loop_.screenFit();
        EXPECT_EQ(f.x, 0);
        EXPECT_EQ(f.y, 0);
        EXPECT_EQ(f.width, int(surface.width));
        EXPECT_EQ(f.height, int(surface.height));
        // The design area's centre is the surface's, and a tap there reaches it.
        const eng::Vec2 centre = loop_.layoutToSurface({384, 512});
        EXPECT_NEAR(centre.x, surface.width / 2, 0.01);
        EXPECT_NEAR(centre.y, surface.height / 2, 0.01);
        const eng::Vec2 gl = loop_.surfaceToPoint({surface.width / 2, surface.height / 2});
        EXPECT_NEAR(gl.x, 384, 1e-3);
        EXPECT_NEAR(gl.y, 512, 1e-3);
    }
}

}  // namespace
