// One-shot calls and their timing against actions: the same-frame rule, counting from the moment of
// scheduling, and calls that die with their node or scene.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "core_fixture.h"
#include "engine/action.h"
#include "engine/node.h"
#include "engine/sprite.h"

namespace {

using coretest::CoreTest;
using coretest::kFrame;
namespace act = eng::act;

// One tick stands for one frame, and the lambda reads `frame` by reference, so `firedAt` names the
// tick that ran the call. The delay is counted from scheduling, before the first tick, so 1 s is
// used up by frame 60, not 61.
TEST(SchedulerTest, OneSecondCallFiresInFrameSixtyWithItsElapsedTime) {
    auto n = eng::Node::create();
    int firedAt = 0, frame = 0;
    float arg = 0;
    n->scheduleOnce(
        [&](float elapsed) {
            firedAt = frame;
            arg = elapsed;
        },
        1.0f);
    EXPECT_EQ(n->pendingCalls(), 1u);
    // Runs on to frame 120 because a second firing would overwrite `firedAt` with a later frame
    // and fail the check below.
    for (frame = 1; frame <= 120; ++frame) n->tickTree(kFrame);
    EXPECT_EQ(firedAt, 60);
    EXPECT_NEAR(arg, 1.0f, 1e-5);
    EXPECT_EQ(n->pendingCalls(), 0u);
}

// A whole level's worth of frames: time summed in single precision would be off by whole frames here.
TEST_F(CoreTest, LongDelayFiresOnItsFrameAfterTenMinutesOfFrames) {
    // The float 1/60 is slightly above the double one. Over 36000 frames that adds up to about
    // 0.00003 s, far less than a frame, so both must fire on the same frame. With the double step,
    // the sum may end a rounding error away from 600 and must still count as reached there.
    for (double dt : {1.0 / 60.0, double(1.0f / 60.0f)}) {
        SCOPED_TRACE(dt);
        auto scene = eng::Scene::create();
        int firedAt = 0, frame = 0;
        scene->scheduleOnce([&](float) { firedAt = frame; }, 600.0f);
        director.runWithScene(std::move(scene));  // replaces the last case's scene
        // The director serves both passes, so only the time gained from here on is compared.
        const double start = director.time();
        // One frame more than the delay needs: the clock gains 36001 steps while `firedAt` must
        // stay at 36000.
        for (frame = 1; frame <= 36001; ++frame) director.tick(dt);
        EXPECT_EQ(firedAt, 36000);
        EXPECT_NEAR(director.time() - start, 36001 * dt, 1e-6);
    }
}

// The rule the levels rely on: a tool animation and its reset call, both 1 s and started in the same
// touch callback, finish in the same frame with the action first, so the reset is final.
TEST(SchedulerTest, ActionAndCallOfTheSameLengthFinishInTheSameFrameActionFirst) {
    // 0.3 has no exact binary form, and as a float it lies slightly above 0.3, so it tests how the
    // end of a delay is judged as well as the order of events.
    for (double duration : {1.0, 1.5, 0.5, 2.0, 0.3}) {
        SCOPED_TRACE(duration);
        auto layer = eng::Node::create();
        auto* tool = layer->addChild(eng::Node::create());
        std::vector<std::string> events;
        int frame = 0;
        // The callFunc after the move marks the frame in which the move ends.
        tool->runAction(act::sequence(act::moveTo(float(duration), {300, 300}), act::callFunc([&] {
                                          events.push_back("action@" + std::to_string(frame));
                                      })));
        // The call belongs to the parent and the move to its child, so the order checked here
        // holds across the tree: the child's actions step before the parent's calls run.
        layer->scheduleOnce(
            [&](float) {
                events.push_back("call@" + std::to_string(frame));
                tool->setPosition(5000, 5000);  // park the tool
            },
            float(duration));
        // Rounds to the nearest frame, so a product slightly off a whole number does not shift the
        // result: 1.5 s gives 90, 0.3 s gives 18.
        const int expected = int(std::lround(duration * 60));
        // The five spare frames would expose a move that steps once more after the call and drags
        // the tool back towards (300, 300).
        for (frame = 1; frame <= expected + 5; ++frame) layer->tickTree(kFrame);
        ASSERT_EQ(events.size(), 2u);
        EXPECT_EQ(events[0], "action@" + std::to_string(expected));
        EXPECT_EQ(events[1], "call@" + std::to_string(expected));
        EXPECT_EQ(tool->position(), eng::Vec2(5000, 5000))
            << "the action's last step must not undo the reset";
    }
}

// Two callbacks schedule each other, each delay starting at the frame that ran the previous one.
// In frames the delays are 120, then 6 and 90 in turn: 120, 126, 216, 222, 312, 318.
TEST(SchedulerTest, CallScheduledInsideACallCountsFromThatMoment) {
    auto n = eng::Node::create();
    eng::Node* raw = n.get();
    std::vector<int> fired;
    int frame = 0;
    // A blink: closed after 2 s, open 0.1 s later, closed again 1.5 s after that.
    std::function<void(float)> close, open;
    // `open` is still empty here. Capturing it by reference means it is read when `close` runs, by
    // which time both have been assigned; a capture by value would schedule an empty function.
    close = [&](float) {
        fired.push_back(frame);
        raw->scheduleOnce(open, 0.1f);
    };
    open = [&](float) {
        fired.push_back(frame);
        // The size is tested after the push, so the sixth entry, at frame 318, ends the chain.
        // Otherwise the next call would come at 408, well within the 600 frames.
        if (fired.size() < 6)
            raw->scheduleOnce(close, 1.5f);
    };
    n->scheduleOnce(close, 2.0f);
    for (frame = 1; frame <= 600; ++frame) n->tickTree(kFrame);
    EXPECT_EQ(fired, (std::vector<int>{120, 126, 216, 222, 312, 318}));
}

// A zero delay means the next tick, not an immediate call: the outer one logs frame 1, where
// running inside scheduleOnce would log 0. The inner one must wait for frame 2; if it ran in the
// same pass, a call that kept rescheduling itself with no delay could hold up the frame forever.
TEST(SchedulerTest, ZeroDelayCallFromACallWaitsForTheNextFrame) {
    auto n = eng::Node::create();
    eng::Node* raw = n.get();
    std::vector<int> fired;
    int frame = 0;
    n->scheduleOnce(
        [&](float) {
            fired.push_back(frame);
            raw->scheduleOnce([&](float) { fired.push_back(frame); }, 0);
        },
        0);
    for (frame = 1; frame <= 3; ++frame) n->tickTree(kFrame);
    EXPECT_EQ(fired, (std::vector<int>{1, 2}));
}

// The call runs in frame 30, after that frame's actions have stepped, so the new move has its
// first step in frame 31. It covers one unit a frame: x is 0 after frame 30, 30 after frame 60 and
// 60 after frame 90.
TEST(SchedulerTest, ActionStartedByACallBeginsOnTheNextFrame) {
    auto n = eng::Node::create();
    eng::Node* raw = n.get();
    n->scheduleOnce([raw](float) { raw->runAction(act::moveTo(1.0f, {60, 0})); }, 0.5f);
    for (int i = 0; i < 30; ++i) n->tickTree(kFrame);
    // An x of 1 here would mean the move had already stepped in the frame that started it.
    EXPECT_EQ(n->position(), eng::Vec2(0, 0));
    for (int i = 0; i < 30; ++i) n->tickTree(kFrame);
    EXPECT_NEAR(n->position().x, 30, 1e-3);
    for (int i = 0; i < 30; ++i) n->tickTree(kFrame);
    EXPECT_EQ(n->position(), eng::Vec2(60, 0));
}

// The child joins the tree while its parent is being ticked, and must not be ticked itself until
// frame 31. Its move and its call then both take 30 frames and end in frame 60.
TEST_F(CoreTest, NodeAddedByACallStartsOnTheNextFrame) {
    // Like the celebration stars: an effect created in a call, mid-frame.
    auto layer = eng::Node::create();
    eng::Node* raw = layer.get();
    eng::Node* added = nullptr;
    layer->scheduleOnce(
        [this, &added, raw](float) {
            added = raw->addChild(eng::Sprite::create(director.textures(), "frame_a.png"), 100);
            added->runAction(act::moveTo(0.5f, {30, 0}));
            // The empty call has no effect of its own; it is there so that pendingCalls() shows
            // whether the new node's time has run.
            added->scheduleOnce([](float) {}, 0.5f);
        },
        0.5f);
    for (int i = 0; i < 30; ++i) layer->tickTree(kFrame);
    // Stays null unless the call ran by frame 30; the assertion stops the test before the pointer
    // is used.
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->position(), eng::Vec2(0, 0));
    EXPECT_EQ(added->pendingCalls(), 1u);
    for (int i = 0; i < 30; ++i) layer->tickTree(kFrame);
    EXPECT_EQ(added->position(), eng::Vec2(30, 0));
    EXPECT_EQ(added->pendingCalls(), 0u);
}

// The second call is due in the same frame as the first and the third much later. Both must go, so
// the list may be emptied while it is being worked through, and a call already due is not run from
// a leftover copy.
TEST(SchedulerTest, UnscheduleAllFromInsideACallDropsTheRest) {
    auto n = eng::Node::create();
    eng::Node* raw = n.get();
    int calls = 0;
    n->scheduleOnce(
        [&](float) {
            ++calls;
            raw->unscheduleAll();
        },
        0.1f);
    n->scheduleOnce([&](float) { ++calls; }, 0.1f);
    n->scheduleOnce([&](float) { ++calls; }, 0.5f);
    for (int i = 0; i < 60; ++i) n->tickTree(kFrame);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(n->pendingCalls(), 0u);
}

// The due time decides first, so "a" precedes "b" although it was scheduled later. "b" and "c"
// fall due together and keep their scheduling order.
TEST(SchedulerTest, CallsOfTheSameFrameRunInTheOrderTheyWereScheduled) {
    auto n = eng::Node::create();
    std::string order;
    n->scheduleOnce([&](float) { order += "b"; }, 1.0f);
    n->scheduleOnce([&](float) { order += "a"; }, 0.5f);
    n->scheduleOnce([&](float) { order += "c"; }, 1.0f);
    for (int i = 0; i < 60; ++i) n->tickTree(kFrame);
    EXPECT_EQ(order, "abc");
}

// Both the call and the action would come due at frame 30 of the 60 ticked. Removing the child
// before the first tick must take both away, and `child` is not used after that.
TEST(SchedulerTest, CallsAndActionsDieWithTheirNode) {
    auto root = eng::Node::create();
    auto* child = root->addChild(eng::Node::create());
    int calls = 0;
    child->scheduleOnce([&](float) { ++calls; }, 0.5f);
    child->runAction(act::sequence(act::delay(0.5f), act::callFunc([&] { ++calls; })));
    root->removeChild(child);
    for (int i = 0; i < 60; ++i) root->tickTree(kFrame);
    EXPECT_EQ(calls, 0);
}

TEST(SchedulerTest, UpdateHooksRunAfterActionsAndCalls) {
    // The hook writes through `log`, which has to be set before the first tick.
    struct Probe : eng::Node {
        std::vector<std::string>* log = nullptr;
        void update(double) override { log->push_back("update"); }
    };
    auto probe = std::make_unique<Probe>();
    std::vector<std::string> events;
    probe->log = &events;
    // The call is scheduled before the action is started, yet the action must log first: the order
    // within a tick goes by kind, not by which was added first.
    probe->scheduleOnce([&](float) { events.push_back("call"); }, 0);
    probe->runAction(act::callFunc([&] { events.push_back("action"); }));
    probe->tickTree(kFrame);
    EXPECT_EQ(events, (std::vector<std::string>{"action", "call", "update"}));
}

// Nothing ticks before the replacement, so all delays and the 30-frame fade count from the same
// moment. The old action due at frame 12 falls inside the fade and runs; the one due at frame 36
// falls after it and must not. Neither old call may run, not even the one due at frame 12.
TEST_F(CoreTest, OldSceneCallsStopAtOnceItsActionsRunOnAndBothDieWhenTheFadeEnds) {
    auto first = eng::Scene::create();
    auto* layer = first->addChild(eng::Layer::create());
    int oldCalls = 0, oldActions = 0;
    layer->scheduleOnce([&](float) { ++oldCalls; }, 0.2f);
    layer->scheduleOnce([&](float) { ++oldCalls; }, 0.6f);  // would come after the fade
    layer->runAction(act::sequence(act::delay(0.2f), act::callFunc([&] { ++oldActions; })));
    layer->runAction(act::sequence(act::delay(0.6f), act::callFunc([&] { ++oldActions; })));
    director.runWithScene(std::move(first));

    auto second = eng::Scene::create();
    int newCalls = 0;
    second->scheduleOnce([&](float) { ++newCalls; }, 0.25f);
    director.replaceScene(std::move(second), 0.5f);
    EXPECT_TRUE(director.isFading());
    EXPECT_NE(director.outgoingScene(), nullptr);

    frames(15);  // the new scene runs at once: 0.25 s
    EXPECT_EQ(newCalls, 1);
    EXPECT_EQ(oldCalls, 0) << "the outgoing scene's calls never fire";
    EXPECT_EQ(oldActions, 1) << "its actions run on through the fade";
    frames(15);
    EXPECT_FALSE(director.isFading());
    EXPECT_EQ(director.outgoingScene(), nullptr) << "the old scene ends with the fade";
    // Takes the total to 90 frames, well past the 0.6 s at which the second call and action would
    // have come due.
    frames(60);
    EXPECT_EQ(oldCalls, 0);
    EXPECT_EQ(oldActions, 1);
}

// The call would be due at frame 6, so 30 paused frames leave no doubt that it is held back. The
// 0.25 s fade still completes in 15 frames under the same pause.
TEST_F(CoreTest, PauseStopsSceneUpdatesButNotTheFade) {
    auto scene = eng::Scene::create();
    int calls = 0;
    scene->scheduleOnce([&](float) { ++calls; }, 0.1f);
    director.runWithScene(std::move(scene));
    director.pause();
    frames(30);
    EXPECT_EQ(calls, 0);
    director.replaceScene(eng::Scene::create(), 0.25f);
    frames(15);
    EXPECT_FALSE(director.isFading());
    director.resume();
    EXPECT_FALSE(director.isPaused());
    // Paused frames count too: 30 + 15 = 45 frames, or 0.75 s on the director's clock.
    EXPECT_EQ(director.frames(), 45u);
    EXPECT_NEAR(director.time(), 0.75, 1e-9);
}

TEST_F(CoreTest, CallThatReplacesTheSceneTwiceInOneFrameChangesItOnce) {
    auto scene = eng::Scene::create();
    auto* sprite = scene->addChild(eng::Sprite::create(director.textures(), "frame_a.png"));
    int later = 0;
    eng::Director* d = &director;
    eng::Scene* first = nullptr;
    sprite->scheduleOnce(
        [d, &first](float) {
            auto next = eng::Scene::create();
            // Keeps the address before ownership moves to the director, to tell this scene from
            // the second one passed below.
            first = next.get();
            d->replaceScene(std::move(next), 0.5f);
            d->replaceScene(eng::Scene::create(), 0.5f);  // from a scene already replaced: ignored
        },
        0.1f);
    // Due in frame 6 like the call above and scheduled after it, so it would run next if the
    // replacement did not stop the scene's calls at once.
    sprite->scheduleOnce([&](float) { ++later; }, 0.1f);
    // An action with no end must not hold up the end of the fade.
    sprite->runAction(act::repeatForever(act::rotateBy(0.1f, 10)));
    director.runWithScene(std::move(scene));
    coretest::LogLines log;
    frames(6);
    EXPECT_EQ(director.runningScene(), first);
    EXPECT_EQ(log.count("replaceScene from a scene that has been replaced ignored"), 1) << log.all();
    frames(54);
    EXPECT_EQ(later, 0) << "the replaced scene runs no more calls, even in the same frame";
    EXPECT_EQ(director.runningScene(), first);
    EXPECT_FALSE(director.isFading());
}

// All four items fall due in frame 30. The first swaps the scene with no fade, while an action of
// the old scene is still on the call stack; the other three, on the same node and on its sibling,
// must then stay silent.
TEST_F(CoreTest, CallFuncThatReplacesTheSceneFreezesTheRestOfTheFrame) {
    auto scene = eng::Scene::create();
    auto* a = scene->addChild(eng::Sprite::create(director.textures(), "frame_a.png"));
    auto* b = scene->addChild(eng::Sprite::create(director.textures(), "frame_b.png"));
    eng::Director* d = &director;
    int after = 0;
    a->runAction(
        act::sequence(act::delay(0.5f), act::callFunc([d] { d->replaceScene(eng::Scene::create(), 0.0f); })));
    a->runAction(act::sequence(act::delay(0.5f), act::callFunc([&after] { ++after; })));
    b->runAction(act::sequence(act::delay(0.5f), act::callFunc([&after] { ++after; })));
    b->scheduleOnce([&after](float) { ++after; }, 0.5f);
    director.runWithScene(std::move(scene));
    frames(40);
    EXPECT_EQ(after, 0) << "nothing more runs on the replaced scene, not even later in the same frame";
    EXPECT_EQ(director.runningScene()->children().size(), 0u);
}

}  // namespace

// The same-frame rule for the shapes tool animations take, at the frame interval the game sets (the
// single-precision 1/60, a little longer than a true sixtieth) and at a true sixtieth.
TEST_F(CoreTest, ComposedActionAndCallOfTheSameLengthFinishInTheSameFrameActionFirst) {
    using Make = std::function<std::unique_ptr<eng::Action>(float seconds)>;
    // Holds factories, not actions, because each run hands its action over to a node and needs a
    // new one of its own length. Whatever its parts, a shape must last `s` seconds in total.
    const struct Shape {
        const char* name;
        Make make;
    } shapes[] = {
        {"delay then move",
         [](float s) {
             return act::sequence(act::delay(s / 2), act::moveTo(s / 2, {300, 300}));
         }},
        {"move three times",
         [](float s) {
             // The second and third rounds start at the target and go nowhere, but still take
             // their third of the time.
             return act::repeat(act::moveTo(s / 3, {300, 300}), 3);
         }},
        {"rotate and move together",
         [](float s) {
             return act::spawn(act::rotateBy(s, 90), act::moveTo(s, {300, 300}));
         }},
        {"eased move",
         [](float s) {
             return act::easeBackInOut(act::moveTo(s, {300, 300}));
         }},
        {"frame animation twice",
         [](float s) {
             // Three images shown for s / 6 each, twice over, make up `s`: 0.25 s an image for 1.5
             // s. The move alongside gives the tool a position that a late step could spoil.
             return act::spawn(act::animate({"frame_a.png", "frame_b.png", "frame_c.png"}, s / 6, 2),
                               act::moveTo(s, {300, 300}));
         }},
    };
    for (double dt : {double(1.0f / 60.0f), 1.0 / 60.0, 1.0 / 30.0}) {
        for (const Shape& shape : shapes) {
            for (float seconds : {0.3f, 1.0f, 1.5f}) {
                SCOPED_TRACE(std::string(shape.name) + " over " + std::to_string(seconds) + " s at dt " +
                             std::to_string(dt));
                auto layer = eng::Node::create();
                auto* tool = layer->addChild(eng::Sprite::create(director.textures(), "frame_a.png"));
                std::vector<std::string> events;
                int frame = 0;
                tool->runAction(act::sequence(shape.make(seconds), act::callFunc([&] {
                                                  events.push_back("action@" + std::to_string(frame));
                                              })));
                layer->scheduleOnce(
                    [&](float) {
                        events.push_back("call@" + std::to_string(frame));
                        tool->setPosition(5000, 5000);
                    },
                    seconds);
                // The first frame at which the elapsed time reaches `seconds`. The small allowance
                // absorbs rounding: 0.3f at 1/60 gives about 18.0000007, which would otherwise
                // round up to 19.
                const int expected = int(std::ceil(seconds / dt - 1e-6));
                for (frame = 1; frame <= expected + 5; ++frame) layer->tickTree(dt);
                // Both events must be there before they are indexed below.
                ASSERT_EQ(events.size(), 2u);
                EXPECT_EQ(events[0], "action@" + std::to_string(expected));
                EXPECT_EQ(events[1], "call@" + std::to_string(expected));
                EXPECT_EQ(tool->position(), eng::Vec2(5000, 5000));
            }
        }
    }
}
