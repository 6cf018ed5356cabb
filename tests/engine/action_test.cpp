// Actions: every kind lands exactly on its target, composites carry leftover time without drift,
// easing curves keep their end points, and stopping from inside an action is safe.
#include "engine/action.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "core_fixture.h"
#include "engine/node.h"
#include "engine/sprite.h"

namespace {

using coretest::CoreTest;
using coretest::kFrame;
namespace act = eng::act;

// The node is ticked directly, with no scene or director, so `frames` times `dt` is all the time
// its actions see; at the default step, 60 calls make one second.
void run(eng::Node& node, int frames, double dt = kFrame) {
    for (int i = 0; i < frames; ++i) node.tickTree(dt);
}

// The checks use exact equality, so an action's last step has to set the target itself and not a
// value interpolated close to it. Each case runs on a fresh node whose starting values differ from
// the targets, apart from the repeat, which has to come back to where it began.
TEST(ActionTest, EveryActionEndsExactlyOnItsTarget) {
    struct Case {
        // Shown through SCOPED_TRACE, so that a failed check names its case.
        const char* what;
        // A factory rather than a finished action: the vector copies its cases out of the
        // initializer list, which a unique_ptr member would not allow.
        std::function<std::unique_ptr<eng::Action>()> make;
        std::function<void(eng::Node&)> check;
    };
    // Durations that are not whole numbers of frames, so the last step overshoots.
    const std::vector<Case> cases = {
        {"moveTo",
         [] {
             return act::moveTo(0.7f, {123.456f, -7.89f});
         },
         [](eng::Node& n) { EXPECT_EQ(n.position(), eng::Vec2(123.456f, -7.89f)); }},
        {"scaleTo uniform", [] { return act::scaleTo(0.33f, 0.9f); },
         [](eng::Node& n) {
             EXPECT_EQ(n.scaleX(), 0.9f);
             EXPECT_EQ(n.scaleY(), 0.9f);
         }},
        {"scaleTo x/y", [] { return act::scaleTo(1.01f, 0.81f, 1.37f); },
         [](eng::Node& n) {
             // The two axes go opposite ways from the starting 1.2, x down and y up, so mixing
             // them up would show.
             EXPECT_EQ(n.scaleX(), 0.81f);
             EXPECT_EQ(n.scaleY(), 1.37f);
         }},
        {"rotateTo takes the long way", [] { return act::rotateTo(1.0f, 500.0f); },
         [](eng::Node& n) { EXPECT_EQ(n.rotation(), 500.0f); }},
        {"rotateBy", [] { return act::rotateBy(0.2f, -50.0f); },
         [](eng::Node& n) { EXPECT_EQ(n.rotation(), 10.0f - 50.0f); }},
        {"fadeOut", [] { return act::fadeOut(0.45f); }, [](eng::Node& n) { EXPECT_EQ(n.opacity(), 0); }},
        {"fadeIn", [] { return act::sequence(act::fadeTo(0.1f, 20), act::fadeIn(0.45f)); },
         [](eng::Node& n) { EXPECT_EQ(n.opacity(), 255); }},
        {"fadeTo", [] { return act::fadeTo(0.3f, 77); }, [](eng::Node& n) { EXPECT_EQ(n.opacity(), 77); }},
        {"easeBackInOut",
         [] {
             // The eased path passes beyond both ends of the move, yet the last step must still
             // give the plain target with no trace of the curve.
             return act::easeBackInOut(act::moveTo(1.0f, {384, 802.52f}));
         },
         [](eng::Node& n) { EXPECT_EQ(n.position(), eng::Vec2(384, 802.52f)); }},
        {"easeBackIn",
         [] {
             return act::easeBackIn(act::moveTo(1.0f, {187, 438}));
         },
         [](eng::Node& n) { EXPECT_EQ(n.position(), eng::Vec2(187, 438)); }},
        {"spawn",
         [] {
             // The parts have different lengths: the turn is over at 0.6 s and must hold 500 while
             // the move goes on to 1.0 s. Both have to finish before the spawn counts as done.
             return act::spawn(act::moveTo(1.0f, {307, -20}), act::rotateTo(0.6f, 500));
         },
         [](eng::Node& n) {
             EXPECT_EQ(n.position(), eng::Vec2(307, -20));
             EXPECT_EQ(n.rotation(), 500.0f);
         }},
        {"repeat of rotateBy returns to the start",
         [] { return act::repeat(act::sequence(act::rotateBy(0.2f, -50), act::rotateBy(0.2f, 50)), 3); },
         [](eng::Node& n) { EXPECT_EQ(n.rotation(), 10.0f); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto n = eng::Node::create();
        n->setPosition(5, 5);
        // The relative cases depend on this angle: rotateBy(-50) ends at 10 - 50 = -40, and three
        // rounds of -50 and +50 come back to 10. The turns to 500 go the full 490 degrees and are
        // not reduced to 140.
        n->setRotation(10);
        n->setScale(1.2f);
        n->runAction(c.make());
        // 300 frames are 5 s, well past the longest case (the repeat, 3 x 0.4 = 1.2 s), so the
        // check also shows that nothing changes the value after the end.
        run(*n, 300);
        c.check(*n);
        // A finished action must also be removed from its node, not just stop having an effect.
        EXPECT_EQ(n->numberOfRunningActions(), 0u);
    }
}

// After 45 frames the move is at its halfway point, and halfway from (50, 50) to (100, 0) is (75,
// 25). Had the start been taken when runAction was called, it would be halfway from (0, 0), at
// (50, 0).
TEST(ActionTest, TargetsAreCapturedWhenTheActionStarts) {
    auto n = eng::Node::create();
    n->setPosition(0, 0);
    n->runAction(act::sequence(act::delay(0.5f), act::moveTo(0.5f, {100, 0})));
    run(*n, 15);
    n->setPosition(50, 50);  // moved by hand before the move begins
    run(*n, 30);             // 0.25 s into the move, which started from (50, 50)
    EXPECT_NEAR(n->position().x, 75, 1e-3);
    EXPECT_NEAR(n->position().y, 25, 1e-3);
}

// 20 of 60 frames is a third of the way from the origin to (60, -30), hence (20, -10). The action
// is still counted as running because its second is not up.
TEST(ActionTest, MoveIsLinearInBetween) {
    auto n = eng::Node::create();
    n->runAction(act::moveTo(1.0f, {60, -30}));
    run(*n, 20);
    EXPECT_NEAR(n->position().x, 20, 1e-3);
    EXPECT_NEAR(n->position().y, -10, 1e-3);
    EXPECT_EQ(n->numberOfRunningActions(), 1u);
}

TEST(ActionTest, ForeverBobDoesNotDriftOverFiveMinutes) {
    auto n = eng::Node::create();
    n->setPosition(60, 250);
    n->runAction(
        act::repeatForever(act::sequence(act::moveTo(0.5f, {60, 250}), act::moveTo(0.5f, {60, 260}))));
    // 300 s of 60 fps: 300 whole cycles, ending on the second keyframe.
    run(*n, 300 * 60);
    // Exact at a keyframe after 18000 added steps: if rounding pushed the end of a move even one
    // frame late, y would still be short of 260.
    EXPECT_EQ(n->position(), eng::Vec2(60, 260));
    // Half a second more completes the first move of the next cycle, back down to 250; the 15
    // frames after that are half of the climb, at 255.
    run(*n, 30);
    EXPECT_EQ(n->position(), eng::Vec2(60, 250));
    run(*n, 15);
    EXPECT_NEAR(n->position().y, 255, 1e-3);
}

// A cycle that ends within the time tolerance before its length is owed that time back on its next
// run, so a repeat keeps its true period even when its length sits just past a whole number of frames.
TEST(ActionTest, CyclesEndingInsideTheToleranceDoNotDrift) {
    const struct {
        // Length of one pass in seconds, all of it taken by the move, since the callFunc after it
        // needs no time.
        float cycle;
        int frames;
        int cycles;  // whole cycles in that many frames of a true sixtieth
    } cases[] = {
        {0.500005f, 30000, 999},     // 1000 cycles need 500.005 s
        {0.250004f, 60000, 3999},    // 4000 need 1000.016 s
        {1.000009f, 36000, 599},     // 600 need 600.0054 s
        {0.5f, 30000, 1000},         // on the frame grid: exactly 1000
        {1.0f / 3.0f, 36000, 1799},  // float thirds run a hair long
    };
    // In the first row 30000 frames are 500 s, but 1000 cycles of 0.500005 s need 500.005 s, so
    // only 999 may be done. Counting each cycle as over at 0.5 s without paying back the 5
    // microseconds would give 1000.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cycle);
        auto n = eng::Node::create();
        int done = 0;
        n->runAction(act::repeatForever(
            act::sequence(act::moveTo(c.cycle, {10, 0}), act::callFunc([&done] { ++done; }))));
        run(*n, c.frames);
        EXPECT_EQ(done, c.cycles);
    }
}

TEST(ActionTest, LeftoverTimeCarriesIntoTheNextAction) {
    auto n = eng::Node::create();
    // Frames of 0.3 s against moves of 0.5 s: the second move must start with the 0.1 s left over.
    n->runAction(act::sequence(act::moveTo(0.5f, {100, 0}), act::moveTo(0.5f, {100, 100})));
    run(*n, 2, 0.3);
    // Two frames make 0.6 s: the first move takes 0.5 s and the second gets 0.1 s of its 0.5 s, a
    // fifth of 100. Were the leftover dropped, y would still be 0 here, while the check at the end
    // would pass all the same.
    EXPECT_NEAR(n->position().y, 20, 1e-3);
    run(*n, 2, 0.3);
    EXPECT_EQ(n->position(), eng::Vec2(100, 100));
}

// One step of 0.8 s holds three whole cycles of 0.25 s with 0.05 s over. The second step brings
// the total to 1.6 s, enough for six, but the repeat stops at its count of 4 and is then removed.
TEST(ActionTest, LargeFrameRunsSeveralCyclesOfARepeat) {
    auto n = eng::Node::create();
    int calls = 0;
    n->runAction(act::repeat(act::sequence(act::delay(0.25f), act::callFunc([&] { ++calls; })), 4));
    run(*n, 1, 0.8);
    EXPECT_EQ(calls, 3);
    run(*n, 1, 0.8);
    EXPECT_EQ(calls, 4);
    EXPECT_EQ(n->numberOfRunningActions(), 0u);
}

TEST(ActionTest, EaseCurvesKeepTheirEndPointsAndOvershoot) {
    for (int curve = 0; curve < 2; ++curve) {
        SCOPED_TRACE(curve == 0 ? "backIn" : "backInOut");
        auto n = eng::Node::create();
        auto move = act::moveTo(1.0f, {100, 0});
        // Only the chosen arm of the conditional is evaluated, so `move` is given away once in
        // each pass of the loop.
        n->runAction(curve == 0 ? act::easeBackIn(std::move(move)) : act::easeBackInOut(std::move(move)));
        // Both start at 0 because the node starts at the origin; minX drops below it only if the
        // curve really pulls back.
        float minX = 0, maxX = 0;
        for (int i = 0; i < 60; ++i) {
            n->tickTree(kFrame);
            minX = std::min(minX, n->position().x);
            maxX = std::max(maxX, n->position().x);
        }
        EXPECT_EQ(n->position().x, 100);
        EXPECT_LT(minX, -1.0f) << "back easing first pulls back";
        if (curve == 1) {
            EXPECT_GT(maxX, 101.0f) << "in-out also overshoots the end";
        } else {
            // backIn pulls back at the start only, so the end is also the furthest point and is
            // hit exactly.
            EXPECT_EQ(maxX, 100.0f);
        }
    }
}

// The in-out curve is symmetric about its middle, so the pull back and the overshoot cancel out
// and 30 of 60 frames give half the distance.
TEST(ActionTest, EaseBackInOutIsHalfwayAtHalfTime) {
    auto n = eng::Node::create();
    n->runAction(act::easeBackInOut(act::moveTo(1.0f, {100, 0})));
    run(*n, 30);
    EXPECT_NEAR(n->position().x, 50, 1e-3);
}

// Three images of 0.1 s shown twice last 0.6 s. `seen[i]` is the image after (i + 1) x 0.05 s, so
// index 2 is 0.15 s, in the second image's span.
TEST_F(CoreTest, AnimateShowsEachFrameInTurnAndEndsOnTheLast) {
    auto s = eng::Sprite::create(director.textures(), "frame_a.png");
    s->runAction(act::animate({"frame_a.png", "frame_b.png", "frame_c.png"}, 0.1f, 2));
    std::vector<std::string> seen;
    for (int i = 0; i < 40; ++i) {
        s->tickTree(0.05);
        seen.push_back(s->imageName());
    }
    EXPECT_EQ(seen[0], "frame_a.png");
    EXPECT_EQ(seen[2], "frame_b.png");   // 0.15 s
    EXPECT_EQ(seen[4], "frame_c.png");   // 0.25 s
    EXPECT_EQ(seen[6], "frame_a.png");   // 0.35 s: second loop
    EXPECT_EQ(seen[8], "frame_b.png");   // 0.45 s
    EXPECT_EQ(seen[11], "frame_c.png");  // 0.60 s: the end
    EXPECT_EQ(seen.back(), "frame_c.png");
    EXPECT_EQ(s->contentSize(), eng::Size(30, 10));
    EXPECT_EQ(s->numberOfRunningActions(), 0u);
}

// Frame changes land on the frame where their time is reached, at a true sixtieth (whose sums fall a
// hair short of 0.1) and at the game's single-precision interval (a hair long).
TEST_F(CoreTest, AnimateChangesImageOnTheFrameItsTimeIsReached) {
    for (double dt : {1.0 / 60.0, double(1.0f / 60.0f)}) {
        SCOPED_TRACE(dt);
        // Starts on an image other than the animation's first, so that frame_a showing at tick 5
        // must come from the action.
        auto s = eng::Sprite::create(director.textures(), "frame_c.png");
        s->runAction(act::animate({"frame_a.png", "frame_b.png", "frame_c.png"}, 0.1f, 2));
        // The image before any tick goes in at index 0, which makes each index equal to the number
        // of ticks passed.
        std::vector<std::string> seen{s->imageName()};
        for (int i = 1; i <= 37; ++i) {
            s->tickTree(dt);
            seen.push_back(s->imageName());
        }
        // An image lasts 6 ticks, so the pairs 5/6, 11/12 and 17/18 sit on either side of a
        // change: a switch one frame early or late fails one of them.
        const struct {
            int tick;
            const char* image;
        } expected[] = {{5, "frame_a.png"},  {6, "frame_b.png"},  {11, "frame_b.png"}, {12, "frame_c.png"},
                        {17, "frame_c.png"}, {18, "frame_a.png"}, {30, "frame_c.png"}, {36, "frame_c.png"}};
        for (const auto& e : expected) EXPECT_EQ(seen[e.tick], e.image) << "after " << e.tick << " frames";
        EXPECT_EQ(s->numberOfRunningActions(), 0u);
    }
}

TEST_F(CoreTest, AnimateForeverLoopsAndAnimateOnAPlainNodeDoesNothing) {
    auto s = eng::Sprite::create(director.textures(), "frame_b.png");
    s->runAction(act::repeatForever(act::animate({"frame_a.png", "frame_c.png"}, 0.02f, 1)));
    for (int i = 0; i < 601; ++i) s->tickTree(0.01);
    EXPECT_EQ(s->numberOfRunningActions(), 1u);
    EXPECT_EQ(s->imageName(), "frame_a.png");  // 6.01 s: 150 whole cycles and a bit

    // A node that is not a sprite has no image to change, but the animation must still run out its
    // 0.1 s and be removed instead of staying on the node.
    auto plain = eng::Node::create();
    plain->runAction(act::animate({"frame_a.png"}, 0.1f, 1));
    run(*plain, 10);
    EXPECT_EQ(plain->contentSize(), eng::Size(0, 0));
    EXPECT_EQ(plain->numberOfRunningActions(), 0u);
}

TEST(ActionTest, CallFuncAndDelayRunInSequenceOrder) {
    auto n = eng::Node::create();
    std::vector<int> order;
    n->runAction(act::sequence(act::callFunc([&] { order.push_back(1); }), act::delay(0.5f),
                               act::callFunc([&] { order.push_back(2); })));
    run(*n, 1);
    EXPECT_EQ(order, (std::vector<int>{1}));
    // Frame 30 in all reaches 0.5 s, and the second call has to come in that same frame, not one
    // later.
    run(*n, 29);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

// The stop comes while the node is stepping the very sequence that calls it. The rest of that
// sequence must not run, nor may the second action, which would have pulled x below 0 on the same
// tick.
TEST(ActionTest, StopAllActionsFromInsideACallFuncStopsEverythingAtOnce) {
    auto n = eng::Node::create();
    eng::Node* raw = n.get();
    int after = 0;
    n->runAction(act::repeatForever(act::sequence(act::callFunc([raw] { raw->stopAllActions(); }),
                                                  act::callFunc([&after] { ++after; }),
                                                  act::moveTo(1.0f, {100, 100}))));
    n->runAction(act::moveTo(1.0f, {-100, 0}));
    run(*n, 10);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(n->numberOfRunningActions(), 0u);
    EXPECT_EQ(n->position(), eng::Vec2(0, 0));
}

// A stop covers only what is running when it is called, so the move added right after it must
// stay, even though the sequence that started it has just been stopped. Delay and move take 0.6 s
// of the 1 s run.
TEST(ActionTest, ActionStartedInsideACallFuncSurvivesTheStopBeforeIt) {
    auto n = eng::Node::create();
    eng::Node* raw = n.get();
    n->runAction(act::sequence(act::delay(0.1f), act::callFunc([raw] {
                                   raw->stopAllActions();
                                   raw->runAction(act::moveTo(0.5f, {10, 0}));
                               })));
    run(*n, 60);
    EXPECT_EQ(n->position(), eng::Vec2(10, 0));
}

TEST(ActionTest, StopAllActionsFromOutsideAndDestroyingARunningNode) {
    auto n = eng::Node::create();
    n->runAction(act::repeatForever(act::rotateBy(1.0f, 90)));
    run(*n, 30);
    n->stopAllActions();
    const float r = n->rotation();
    run(*n, 30);
    EXPECT_EQ(n->rotation(), r);
    n->runAction(act::repeatForever(act::rotateBy(1.0f, 90)));
    n.reset();  // actions die with their node
}

// The prototype itself is never run. `a` gets the full second and reaches scale 2, while `b` gets
// half and has only finished its move; shared progress or a shared start would disturb one of
// them.
TEST(ActionTest, ClonedActionsRunIndependently) {
    auto proto = act::sequence(act::moveTo(0.5f, {10, 0}), act::scaleTo(0.5f, 2.0f));
    auto a = eng::Node::create();
    auto b = eng::Node::create();
    a->runAction(proto->clone());
    b->runAction(proto->clone());
    run(*a, 60);
    run(*b, 30);
    EXPECT_EQ(a->scaleX(), 2.0f);
    EXPECT_EQ(b->position(), eng::Vec2(10, 0));
    EXPECT_EQ(b->scaleX(), 1.0f);
    EXPECT_DOUBLE_EQ(proto->duration(), 1.0);
    // An endless repeat reports an infinite duration rather than that of its body.
    EXPECT_TRUE(std::isinf(act::repeatForever(act::delay(1))->duration()));
}

TEST(ActionTest, MissingPartsAreLoggedAndLeftOut) {
    // Set up before the calls below so that their log lines are collected.
    coretest::LogLines log;
    auto n = eng::Node::create();
    std::vector<std::unique_ptr<eng::Action>> parts;
    // A null part is skipped and the move after it still runs. Three nulls are passed in this test
    // (here, to repeatForever and to runAction), and three log lines are expected in all.
    parts.push_back(nullptr);
    parts.push_back(act::moveTo(0.1f, {1, 1}));
    n->runAction(act::sequence(std::move(parts)));
    n->runAction(act::repeatForever(nullptr));
    EXPECT_EQ(n->runAction(nullptr), nullptr);
    run(*n, 10);
    EXPECT_EQ(n->position(), eng::Vec2(1, 1));
    EXPECT_EQ(log.lines.size(), 3u);
}

// The body uses up no time, so repeating it until the frame's time is spent would never end; a
// single pass in each tick is what keeps the loop finite.
TEST(ActionTest, RepeatForeverOfAnInstantBodyRunsOncePerFrame) {
    auto n = eng::Node::create();
    int calls = 0;
    n->runAction(act::repeatForever(act::callFunc([&] { ++calls; })));
    run(*n, 5);
    EXPECT_EQ(calls, 5);
}

}  // namespace

// A callFunc that replaces the scene without a fade ends the composite around it at once: later
// parts must not touch the dropped scene's node, play sounds or schedule calls. Through a fade the
// composite runs on while the scene fades out, and its later tries to replace the scene are ignored.
TEST_F(CoreTest, CompositeAroundACallFuncThatReplacesTheScene) {
    using Make = std::function<std::unique_ptr<eng::Action>(std::unique_ptr<eng::Action> leave,
                                                            std::unique_ptr<eng::Action> after)>;
    // `make` puts the action that leaves the scene and the one that counts into a composite, so
    // the same checks serve each way of nesting them.
    const struct Shape {
        const char* name;
        Make make;
        int afterWithFade;  // how often the part after the leave runs before the fade ends
    } shapes[] = {
        {"sequence", [](auto leave, auto after) { return act::sequence(std::move(leave), std::move(after)); },
         1},
        {"spawn", [](auto leave, auto after) { return act::spawn(std::move(leave), std::move(after)); }, 1},
        {"repeat of a sequence",
         [](auto leave, auto after) {
             return act::repeat(act::sequence(std::move(leave), std::move(after)), 3);
         },
         3},
        // Left at 0.1 s; the fade ends at 0.6 s, when the old scene has had its last frame.
        {"forever after a delay",
         [](auto leave, auto after) {
             // A pass takes 0.1 s, so the counter runs at 0.1, 0.2 and so on up to 0.6 s: six
             // times.
             return act::repeatForever(act::sequence(act::delay(0.1f), std::move(leave), std::move(after)));
         },
         6},
    };
    for (const Shape& shape : shapes) {
        for (float fade : {0.0f, 0.5f}) {
            SCOPED_TRACE(std::string(shape.name) + ", fade " + std::to_string(fade));
            auto scene = eng::Scene::create();
            // addChild hands back a plain pointer while the parent keeps the child, so `node`
            // stays valid when the scene moves to the director. It must not be used once the scene
            // has been replaced.
            auto* node = scene->addChild(eng::Layer::create())->addChild(eng::Node::create());
            director.runWithScene(std::move(scene));
            eng::Director* d = &director;
            int after = 0;
            int scenes = 0;
            auto leave = act::callFunc([d, fade, &scenes] {
                d->replaceScene(eng::Scene::create(), fade);
                // Counts every try, also those the director ignores. It reads the callback's own
                // capture after the replace, so the callback must not be destroyed with the old
                // scene while it is still running.
                ++scenes;
            });
            node->runAction(shape.make(std::move(leave), act::callFunc([&after] { ++after; })));
            const eng::Scene* next = nullptr;
            // Steps until the first replace has been made and notes the scene running then, giving
            // up after 45 frames.
            for (int i = 0; i < 45 && !next; ++i) {
                frames(1);
                if (scenes > 0)
                    next = director.runningScene();
            }
            // Another 0.75 s outlasts the 0.5 s fade and gives a composite that wrongly lived on
            // time to show itself in the count.
            frames(45);
            EXPECT_EQ(after, fade > 0 ? shape.afterWithFade : 0);
            EXPECT_EQ(director.runningScene(), next) << "only the first replace took";
            EXPECT_FALSE(director.isFading());
            EXPECT_EQ(director.outgoingScene(), nullptr);
        }
    }
}
