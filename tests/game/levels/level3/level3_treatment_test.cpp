// Level 3's mechanics that a player can trip over (other steps' tools and misses are checked for
// every level in desk_rules_test.cpp): the looping sounds
// and every way they end, the syringe's wait for its tap, two targets under one tip, and input held
// during the timed animations.
#include <gtest/gtest.h>

#include <functional>

#include "../level_rig.h"
#include "level3_play_script.h"
#include "levels/level3/Level_Screen_3.h"

namespace {

using levelrig::LevelRig;
using namespace level3;

// Numbers count from 1, as the sprite names do: numbered("pimple", 3) gives "pimple3". The point
// arrays count from 0, so the same pimple's place is kPimples[2].
std::string numbered(const char* prefix, int k) {
    return prefix + std::to_string(k);
}

class Level3 : public ::testing::Test {
public:
    void SetUp() override { start(); }
    void start() {
        rig.run(Level_Screen_3::createScene(rig.director(), rig.state()));
        level = rig.layer<Level_Screen_3>();
        ASSERT_NE(level, nullptr);
    }
    // A second finger, while the first may still hold a tool.
    void secondFingerTap(eng::Vec2 p) {
        rig.director().touchBegan(1, rig.toPoint(p));
        rig.frame();
        rig.director().touchEnded(1, rig.toPoint(p));
        rig.frame();
    }
    // Drags the syringe from the desk until its needle is on `needle`, and lifts the finger.
    void placeSyringe(eng::Vec2 needle) { rig.drag({kInjection, needleFinger(needle)}); }

    LevelRig rig;
    // Points at the layer that start() ran. Once a test has left or restarted the level, this is
    // no longer the layer on screen, so such tests ask the rig for the screen name or for a fresh
    // layer instead.
    Level_Screen_3* level = nullptr;
};

// --- the shower's loop --------------------------------------------------------------------------

TEST_F(Level3, TheShowerRunsFromTheFirstMoveUntilItIsPutDown) {
    // The recorder is built before the pick-up, so the loop counts below cover both strokes of
    // this test.
    const Sounds sounds(rig);
    rig.down(kSpray);
    EXPECT_EQ(level->activeTool, 1);
    EXPECT_EQ(sounds.loops("Shower.mp3").size(), 0u);  // picking it up is not yet spraying
    rig.move({700, 700});                              // away from the dust: the water runs anyway
    ASSERT_EQ(sounds.loops("Shower.mp3").size(), 1u);
    EXPECT_TRUE(level->showerSound.on);
    rig.move(mistFinger(kDust));
    rig.move(mistFinger(kDust));
    EXPECT_EQ(sounds.loops("Shower.mp3").size(), 1u);  // one loop however many moves
    // Each move with the mist on the dust takes 1 off every layer. Two such moves give 255 - 2 =
    // 253. The earlier move to (700, 700) put the mist at (585, 830), outside the dust, and so
    // washed nothing.
    EXPECT_EQ(rig.find("sprayDust1")->opacity(), 253);
    EXPECT_EQ(rig.find("sprayDust3")->opacity(), 253);
    rig.up(mistFinger(kDust));
    // Stops are counted by the loop's id, so this shows that this very loop was stopped, and only
    // once.
    EXPECT_EQ(sounds.stops(sounds.loops("Shower.mp3")[0]), 1);
    EXPECT_TRUE(rig.audio().activeLoops().empty());
    EXPECT_AT(rig, "sprayParticles", 5000, 5000);

    // The next stroke starts a new loop; what was washed stays washed.
    rig.down(kSpray);
    rig.move(mistFinger(kDust));
    EXPECT_EQ(sounds.loops("Shower.mp3").size(), 2u);
    // The third move on the dust in all, so 255 - 3 = 252; putting the shower down between the
    // strokes does not reset the washing.
    EXPECT_EQ(rig.find("sprayDust2")->opacity(), 252);
    EXPECT_AT(rig, "sprayParticles", kDust.x, kDust.y);
    // The sprite sits 380 below the finger: with the mist on (380, 450) the finger is at (495,
    // 320) and the sprite at (495, -60).
    EXPECT_AT(rig, "sprayTool", mistFinger(kDust).x, mistFinger(kDust).y - 380);
    rig.up(mistFinger(kDust));
    EXPECT_TRUE(rig.audio().activeLoops().empty());
}

TEST_F(Level3, WithMusicOffTheLoopsStillStartAndTheOneShotsStaySilent) {
    rig.tap(kSettings);
    rig.wait(0.6);
    rig.tap(kMusic);
    ASSERT_EQ(rig.state().MUSIC, 0);
    const Sounds sounds(rig);
    rig.drag({kSpray, mistFinger(kDust)}, 12, 260);
    EXPECT_EQ(sounds.loops("Shower.mp3").size(), 1u);
    EXPECT_EQ(sounds.started("Complete.mp3"), 0);
    rig.wait(1.3);
    rig.tap(kListClose);
    rig.wait(1.5);
    rig.drag({kFan, fanFinger(kPuffs[0])});
    EXPECT_EQ(level->puffDone1, 1);
    EXPECT_EQ(sounds.started("towel touch.mp3"), 0);
    EXPECT_EQ(sounds.started("Tap_Sound.mp3") + sounds.started("Button.mp3"), 0);
}

// --- the ice bag's loop -------------------------------------------------------------------------

TEST_F(Level3, TheIceBagSoundsOnlyWhileItLiesOnTheSoreArea) {
    playUpTo(rig, 3);
    const Sounds sounds(rig);
    // The sore area spans x 252..392 and y 666..776, so the first point lies inside it and the
    // second well outside.
    const eng::Vec2 on{322, 700}, off{600, 450};
    rig.down(kIceBag);
    rig.move(off);
    EXPECT_TRUE(sounds.loops("towel touch.mp3").empty());
    // Each round enters the area, moves once more on it and leaves. Every entry must start a new
    // loop with a new id, so the number of loops equals the round, while the second move on the
    // area must not add one.
    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE(round);
        rig.move(on);
        ASSERT_EQ(sounds.loops("towel touch.mp3").size(), static_cast<size_t>(round));
        rig.move(on);
        EXPECT_EQ(sounds.loops("towel touch.mp3").size(), static_cast<size_t>(round));
        EXPECT_EQ(rig.audio().activeLoops().size(), 1u);
        rig.move(off);
        EXPECT_EQ(sounds.stops(sounds.loops("towel touch.mp3").back()), 1);
        EXPECT_TRUE(rig.audio().activeLoops().empty());
        // There are two moves on the area in each round and each takes 1 off, so the rounds end at
        // 253, 251 and 249. The moves outside take nothing.
        EXPECT_EQ(rig.find("injuredArea")->opacity(), 255 - 2 * round);
    }
    // Lifted while on the area: the loop stops with the bag.
    rig.move(on);
    rig.up(on);
    EXPECT_TRUE(rig.audio().activeLoops().empty());
    EXPECT_FALSE(level->towelSound.on);
    EXPECT_AT(rig, "iceBagTool", 5000, 5000);
}

// However the level ends with a loop playing, the loop stops.
struct LoopEnding {
    const char* name;
    int step;
    eng::Vec2 desk, finger;
    const char* loop;
    // Ends the stroke in one particular way while the first finger is still down. It gets the
    // whole fixture because some ways need the second finger or the level as well as the rig.
    std::function<void(Level3&)> end;
    const char* screen;
};

// Adds the parameter and one helper to the common fixture. The helper is static and takes the
// fixture as an argument, so that the lambdas in the table, which capture nothing, can call it.
class Level3LoopEnding : public Level3, public ::testing::WithParamInterface<LoopEnding> {
public:
    // The settings pop-up opened and a button of it tapped with a second finger.
    static void popUpButton(Level3& t, eng::Vec2 button) {
        // The first finger still holds the tool, so both taps have to come from the second one.
        // The wait lets the pop-up open before its button is tapped.
        t.secondFingerTap(kSettings);
        t.rig.wait(0.6);
        t.secondFingerTap(button);
    }
};

TEST_P(Level3LoopEnding, StopsTheLoopAtOnce) {
    const LoopEnding& c = GetParam();
    playUpTo(rig, c.step);
    const Sounds sounds(rig);
    // The finger goes down and moves but is never lifted in this test, so the loop can only be
    // stopped by the way of ending under test.
    rig.down(c.desk);
    rig.frame();
    rig.move(c.finger);
    ASSERT_EQ(sounds.loops(c.loop).size(), 1u);
    ASSERT_EQ(rig.audio().activeLoops().size(), 1u);
    c.end(*this);
    // Checked before any further wait, so the loop may not outlive the ending itself. The second
    // check, after a second, shows that nothing started it again during the change of screen.
    EXPECT_TRUE(rig.audio().activeLoops().empty());
    EXPECT_EQ(sounds.stops(sounds.loops(c.loop)[0]), 1);
    rig.wait(1.0);
    EXPECT_TRUE(rig.audio().activeLoops().empty());
    EXPECT_EQ(rig.screen(), c.screen);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, Level3LoopEnding,
    ::testing::Values(LoopEnding{"ShowerBackKey", 1, kSpray, mistFinger(kDust), "Shower.mp3",
                                 [](Level3& t) { t.rig.back(); }, "Level_Screen"},
                      LoopEnding{"ShowerHome", 1, kSpray, mistFinger(kDust), "Shower.mp3",
                                 [](Level3& t) { Level3LoopEnding::popUpButton(t, kHome); }, "HelloWorld"},
                      LoopEnding{"ShowerRestart", 1, kSpray, mistFinger(kDust), "Shower.mp3",
                                 [](Level3& t) { Level3LoopEnding::popUpButton(t, kRestart); },
                                 "Level_Screen_3"},
                      LoopEnding{"ShowerCancelledTouch", 1, kSpray, mistFinger(kDust), "Shower.mp3",
                                 [](Level3& t) {
                                     t.rig.cancel(mistFinger(kDust));
                                     EXPECT_EQ(t.level->activeTool, 0);
                                     EXPECT_AT(t.rig, "sprayTool", 5000, 5000);
                                 },
                                 "Level_Screen_3"},
                      LoopEnding{"IceBagBackKey",
                                 3,
                                 kIceBag,
                                 {322, 700},
                                 "towel touch.mp3",
                                 [](Level3& t) { t.rig.back(); },
                                 "Level_Screen"},
                      LoopEnding{"IceBagHome",
                                 3,
                                 kIceBag,
                                 {322, 700},
                                 "towel touch.mp3",
                                 [](Level3& t) { Level3LoopEnding::popUpButton(t, kHome); },
                                 "HelloWorld"}),
    [](const auto& info) { return std::string(info.param.name); });

// --- step 2 -------------------------------------------------------------------------------------

TEST_F(Level3, EachPuffGoesOnItsFirstTouchInAnyOrderOverSeveralPickUps) {
    // Three separate pick-ups, taking puff 2, then 3, then 1. The flags have to survive each time
    // the fan is put down, and only the last puff may finish the step.
    playUpTo(rig, 2);
    const Sounds sounds(rig);
    rig.drag({kFan, fanFinger(kPuffs[1])});
    EXPECT_EQ(level->puffDone2, 1);
    EXPECT_EQ(level->puffDone1 + level->puffDone3, 0);
    EXPECT_AT(rig, "fanPuff2", 5000, 5000);
    EXPECT_AT(rig, "fanPuff1", kPuffs[0].x, kPuffs[0].y);
    EXPECT_AT(rig, "fanTip", 2000, 2000);
    // Back over where puff 2 was: nothing more to blow.
    rig.drag({kFan, fanFinger(kPuffs[1]), fanFinger(kPuffs[2])});
    EXPECT_EQ(level->puffDone3, 1);
    // Two sounds for two puffs: passing over the place of puff 2 again added none, as that puff
    // was moved to (5000, 5000).
    EXPECT_EQ(sounds.started("towel touch.mp3"), 2);
    EXPECT_FALSE(rig.find("listTick2")->isVisible());
    rig.down(kFan);
    rig.move({300, 300});
    // The stand and the blades ride 100 above the finger, the blades on top and turning.
    EXPECT_AT(rig, "fanBlades", 300, 400);
    EXPECT_AT(rig, "fanStand", 300, 400);
    // The tip is the hub that meets the puffs, 10 left of the finger and 150 above it, which is
    // the offset fanFinger undoes. At (290, 450) it is clear of puff 1 at (340, 515).
    EXPECT_AT(rig, "fanTip", 290, 450);
    // The layout gives the blades z-order 3 while parked; carrying them raises it to 50.
    EXPECT_EQ(rig.find("fanBlades")->localZOrder(), 50);
    EXPECT_EQ(rig.find("fanBlades")->numberOfRunningActions(), 1u);
    rig.move(fanFinger(kPuffs[0]));
    EXPECT_EQ(level->puffDone1, 1);
    // The step completes on the move that takes the last puff, with the finger still down. The
    // tool is already released by then, so lifting the finger afterwards must not complete the
    // step a second time.
    EXPECT_TRUE(rig.find("listTick2")->isVisible());
    EXPECT_EQ(level->activeTool, 0);
    rig.up(fanFinger(kPuffs[0]));
    EXPECT_EQ(sounds.started("Complete.mp3"), 1);
}

// --- step 4: the syringe's wait ------------------------------------------------------------------

TEST_F(Level3, TheSyringeAnswersATapOnlyWhileItWaitsBesideAPimple) {
    playUpTo(rig, 4);
    const Sounds sounds(rig);
    // Nothing waits yet: a tap where it would wait does nothing.
    rig.tap(kInjectionWaits[1]);
    EXPECT_EQ(sounds.started(""), 0);
    EXPECT_TRUE(level->inPlay);

    rig.down(kInjection);
    rig.move(needleFinger(pimplePoint(2)));
    // The move alone places the syringe: it jumps from the finger to its waiting point beside the
    // pimple. The flag injected2 is set at this moment and not by the later tap, so it says that
    // the pimple is taken, not that the injection is done.
    EXPECT_TRUE(level->injectionWaiting());
    EXPECT_EQ(level->pimpleIndex, 2);
    EXPECT_EQ(level->injected2, 1);
    EXPECT_FALSE(level->inPlay);
    EXPECT_EQ(level->activeTool, 4);
    EXPECT_AT(rig, "injectionTool", kInjectionWaits[1].x, kInjectionWaits[1].y);
    // Moving on or lifting the finger leaves it where it waits, the hint up.
    rig.move(needleFinger(pimplePoint(5)));
    // The needle's target was moved on to pimple 5, yet injected5 stays 0: while the syringe waits
    // it follows no finger and takes no other pimple.
    rig.up(needleFinger(pimplePoint(5)));
    EXPECT_AT(rig, "injectionTool", kInjectionWaits[1].x, kInjectionWaits[1].y);
    EXPECT_EQ(level->injected5, 0);
    EXPECT_TRUE(rig.find("hintSprite")->isVisible());
    EXPECT_FALSE(rig.find("deskInjection")->isVisible());
    // Taps elsewhere, the desk icon included, do nothing.
    for (eng::Vec2 p : {pimplePoint(5), kInjection, eng::Vec2{600, 700}}) rig.tap(p);
    EXPECT_TRUE(level->injectionWaiting());
    // Waiting is not the same as the timed animation. Play is off, but touches are still heard, or
    // the tap that gives the injection could never arrive. Only that tap pauses the listeners.
    EXPECT_FALSE(level->listenersPaused());
    EXPECT_EQ(sounds.started(""), 1);  // the pick-up

    rig.tap(kInjectionWaits[1]);
    EXPECT_FALSE(level->injectionWaiting());
    EXPECT_TRUE(level->listenersPaused());
    EXPECT_EQ(sounds.started("Pimple Burst.mp3"), 1);
    rig.wait(0.65);  // the plunger is on its third frame, the pimple half gone
    EXPECT_EQ(rig.sprite("injectionTool")->imageName(), "L3_injection_03.png");
    EXPECT_LT(rig.find("pimple2")->opacity(), 160);
    EXPECT_GT(rig.find("pimpleDust2")->opacity(), 95);
    // Together with the 0.65 before, this passes the 1.5 seconds of the injection, after which the
    // listeners resume, the pimple is moved away and its mark is left fully opaque.
    rig.wait(0.9);
    EXPECT_FALSE(level->listenersPaused());
    EXPECT_TRUE(level->inPlay);
    EXPECT_EQ(level->activeTool, 0);
    EXPECT_AT(rig, "pimple2", 5000, 5000);
    EXPECT_EQ(rig.find("pimpleDust2")->opacity(), 255);
    EXPECT_AT(rig, "injectionTool", 5000, 5000);
    EXPECT_EQ(rig.sprite("injectionTool")->imageName(), "L3_injection_01.png");
    EXPECT_TRUE(rig.find("deskInjection")->isVisible());
    EXPECT_FALSE(rig.find("hintSprite")->isVisible());

    // Given once: another tap there is a tap on bare skin.
    rig.tap(kInjectionWaits[1]);
    // Long enough for a whole second injection to have run, had the tap started one.
    rig.wait(1.6);
    EXPECT_EQ(sounds.started("Pimple Burst.mp3"), 1);
    EXPECT_FALSE(rig.find("listTick4")->isVisible());
}

// What to tap is shown on the syringe, not the pimple: at every pimple, while the syringe waits, a
// finger drawn over it keeps tapping its barrel; the card says so; the hand itself takes no tap,
// and it goes with the injection.
TEST_F(Level3, WhileTheSyringeWaitsAFingerTapsItsBarrel) {
    playUpTo(rig, 4);
    eng::Node* hand = rig.find("tapHintHand");
    eng::Node* syringe = rig.find("injectionTool");
    ASSERT_NE(hand, nullptr);
    EXPECT_AT(rig, "tapHintHand", 5000, 5000);
    // The fingertip of "Hint_Hand.png" is 54 right of its centre.
    auto fingertip = [&] { return hand->position() + eng::Vec2{54 * rig.sx(), 0}; };
    const int* injected[6] = {&level->injected1, &level->injected2, &level->injected3,
                              &level->injected4, &level->injected5, &level->injected6};
    // Each drag gives the first pimple its needle meets, so aim at the first left until none is.
    for (int round = 0; round < 6; ++round) {
        int k = 1;
        while (k <= 6 && *injected[k - 1]) ++k;
        if (k > 6)
            break;
        SCOPED_TRACE(k);
        placeSyringe(pimplePoint(k));
        ASSERT_TRUE(level->injectionWaiting());
        EXPECT_EQ(rig.sprite("hintSprite")->imageName(), "L3_hint_04.png");
        EXPECT_TRUE(rig.find("hintSprite")->isVisible());
        EXPECT_GT(hand->localZOrder(), syringe->localZOrder());
        EXPECT_EQ(hand->numberOfRunningActions(), 1u);
        // Down and up the stroke, the finger stays on the barrel.
        const eng::Vec2 rest = hand->position();
        bool moved = false;
        for (int f = 0; f < 36; ++f) {
            EXPECT_TRUE(syringe->boundingBox().containsPoint(fingertip())) << "frame " << f;
            moved = moved || hand->position().x != rest.x;
            rig.frame();
        }
        EXPECT_TRUE(moved);
        // A tap on the hand's palm, off the syringe, gives nothing.
        rig.tap(rig.at("tapHintHand"));
        EXPECT_TRUE(level->injectionWaiting());
        rig.tap(kInjectionWaits[level->pimpleIndex - 1]);
        EXPECT_FALSE(level->injectionWaiting());
        EXPECT_AT(rig, "tapHintHand", 5000, 5000);
        EXPECT_EQ(hand->numberOfRunningActions(), 0u);
        rig.wait(1.6);
    }
    EXPECT_TRUE(level->stepDone(4));
}

TEST_F(Level3, TheHeadsUpButtonsStayUsableWhileTheSyringeWaits) {
    playUpTo(rig, 4);
    placeSyringe(pimplePoint(1));
    ASSERT_TRUE(level->injectionWaiting());
    for (auto* b : {level->settingsButton}) EXPECT_TRUE(b->isEnabled());
    rig.tap(kSettings);
    rig.wait(0.6);
    EXPECT_FALSE(level->settingsClosed);
    rig.tap(kMusic);
    EXPECT_EQ(rig.state().MUSIC, 0);
    EXPECT_TRUE(level->injectionWaiting());
    // The tap on the syringe folds the pop-up and still gives the injection.
    rig.tap(kInjectionWaits[0]);
    EXPECT_TRUE(level->settingsClosed);
    EXPECT_FALSE(level->injectionWaiting());
    rig.wait(1.6);
    EXPECT_AT(rig, "pimple1", 5000, 5000);
    EXPECT_TRUE(level->inPlay);
}

struct WaitingExit {
    const char* name;
    // The rig alone is enough here. The finger was lifted when the syringe was placed, so ordinary
    // taps reach the buttons and no second finger is needed.
    std::function<void(LevelRig&)> leave;
    const char* screen;
};

class Level3WaitingExit : public Level3, public ::testing::WithParamInterface<WaitingExit> {};

TEST_P(Level3WaitingExit, LeavesTheLevelWithNothingSaved) {
    playUpTo(rig, 4);
    placeSyringe(pimplePoint(2));
    ASSERT_TRUE(level->injectionWaiting());
    GetParam().leave(rig);
    rig.wait(1.0);
    EXPECT_EQ(rig.screen(), GetParam().screen);
    // An empty store text means that nothing was written, although one pimple had already been
    // marked as taken.
    EXPECT_EQ(rig.storeText(), "");
    // This block applies when level 3 is on screen again, as after the restart. The layer is
    // fetched anew because the old pointer belongs to the level that was left. In the old one
    // injected2 was 1, so the 0 below shows that the flag was not carried over.
    if (auto* fresh = rig.layer<Level_Screen_3>()) {
        EXPECT_EQ(fresh->currentStep, 1);
        EXPECT_TRUE(fresh->inPlay);
        EXPECT_FALSE(fresh->injectionWaiting());
        EXPECT_EQ(fresh->injected2, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Ways, Level3WaitingExit,
                         ::testing::Values(WaitingExit{"Home",
                                                       [](LevelRig& rig) {
                                                           rig.tap(kSettings);
                                                           rig.wait(0.6);
                                                           rig.tap(kHome);
                                                       },
                                                       "HelloWorld"},
                                           WaitingExit{"Restart",
                                                       [](LevelRig& rig) {
                                                           rig.tap(kSettings);
                                                           rig.wait(0.6);
                                                           rig.tap(kRestart);
                                                       },
                                                       "Level_Screen_3"},
                                           WaitingExit{"BackKey", [](LevelRig& rig) { rig.back(); },
                                                       "Level_Screen"}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- two targets under one tip ------------------------------------------------------------------

// The boxes of pimple 1 (433..487 x 477..523) and pimple 4 (377..427 x 526..570) come within a few
// points of each other; a 10-point tip centred here touches both.
constexpr eng::Vec2 kBetweenOneAndFour{430, 524.5f};

// One step whose tip can touch two targets at once. The treat function deals with a single target
// completely, including the waits, so the test can use it to clear the others beforehand and to
// finish the last one.
struct TwoTargetCase {
    const char* name;
    int step;
    const char* target;  // the sprite name prefix of the step's targets
    std::function<void(Level3&, int)> treat;
    eng::Vec2 finger;
    const char* tip;
};

class Level3TwoTargets : public Level3, public ::testing::WithParamInterface<TwoTargetCase> {};

TEST_P(Level3TwoTargets, OneMoveTakesOnlyTheLastAndTheStepCompletesOnce) {
    const TwoTargetCase& c = GetParam();
    playUpTo(rig, c.step);
    // The other four first, so that 1 and 4 are the last two; 4 is the later of them in a pass.
    for (int k : {2, 6, 5, 3}) c.treat(*this, k);
    const Sounds sounds(rig);

    rig.down(c.step == 4 ? kInjection : kCream);
    rig.move(c.finger);
    const eng::Rect tip = rig.find(c.tip)->boundingBox();
    ASSERT_TRUE(tip.intersectsRect(rig.find(numbered(c.target, 1))->boundingBox()));
    ASSERT_TRUE(tip.intersectsRect(rig.find(numbered(c.target, 4))->boundingBox()));
    rig.up(c.finger);
    if (c.step == 4) {
        EXPECT_EQ(level->pimpleIndex, 4);
        EXPECT_EQ(level->injected1, 0);
        EXPECT_AT(rig, "injectionTool", kInjectionWaits[3].x, kInjectionWaits[3].y);
        rig.tap(kInjectionWaits[3]);
    } else {
        EXPECT_EQ(level->creamIndex, 4);
        EXPECT_EQ(level->creamed1, 0);
        EXPECT_AT(rig, "creamTool", kTubePoints[3].x, kTubePoints[3].y);
    }
    rig.wait(2.5);
    EXPECT_EQ(sounds.started("Pimple Burst.mp3"), 1);
    EXPECT_AT(rig, numbered(c.target, 1), kPimples[0].x, kPimples[0].y);
    EXPECT_EQ(rig.find(numbered(c.target, 1))->opacity(), 255);
    EXPECT_FLOAT_EQ(rig.find("pimpleCream1")->scaleX(), 0.0f);
    EXPECT_EQ(rig.find("pimpleDust1")->opacity(), c.step == 4 ? 0 : 255);
    EXPECT_FALSE(rig.find(numbered("listTick", c.step))->isVisible());
    EXPECT_EQ(sounds.started("Complete.mp3"), 0);
    EXPECT_TRUE(level->inPlay);

    // The one left, on its own, completes the step, once.
    c.treat(*this, 1);
    rig.wait(1.5);
    EXPECT_TRUE(rig.find(numbered("listTick", c.step))->isVisible());
    EXPECT_EQ(sounds.started("Complete.mp3"), 1);
    EXPECT_AT(rig, "toolListPanel", 384, 512);
}

INSTANTIATE_TEST_SUITE_P(Steps, Level3TwoTargets,
                         ::testing::Values(TwoTargetCase{"Injection", 4, "pimple",
                                                         [](Level3& t, int k) {
                                                             for (const Stroke& s : injectionStrokes(k))
                                                                 perform(t.rig, s);
                                                         },
                                                         needleFinger(kBetweenOneAndFour), "injectionTip"},
                                           TwoTargetCase{
                                               "Cream", 5, "pimpleDust",
                                               [](Level3& t, int k) { perform(t.rig, creamStroke(k)); },
                                               nozzleFinger(kBetweenOneAndFour), "creamTip"}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- input held during the timed animations ------------------------------------------------------

struct TimedHitCase {
    const char* name;
    int step;
    std::function<void(Level3&)> hit;  // starts the animation
    double seconds;
};

class Level3TimedHit : public Level3, public ::testing::WithParamInterface<TimedHitCase> {};

TEST_P(Level3TimedHit, TouchesAndTheBackKeyWaitUntilItEndsButTheMenuAnswers) {
    const TimedHitCase& c = GetParam();
    playUpTo(rig, c.step);
    c.hit(*this);
    ASSERT_TRUE(level->listenersPaused());
    const Sounds sounds(rig);
    // Two frames have passed since the hit; these touches take none.
    rig.back();
    const eng::Vec2 desk = c.step == 4 ? kInjection : kCream;
    const eng::Vec2 finger = c.step == 4 ? needleFinger(pimplePoint(6)) : nozzleFinger(pimplePoint(6));
    rig.down(desk);
    rig.move(finger);
    rig.up(finger);
    EXPECT_EQ(rig.screen(), "Level_Screen_3");
    EXPECT_EQ(c.step == 4 ? level->injected6 : level->creamed6, 0);
    EXPECT_EQ(sounds.started("Tap_Sound.mp3"), 0);
    rig.tap(kSettings);  // two frames more
    EXPECT_FALSE(level->settingsClosed);

    rig.wait(c.seconds - 0.15);
    EXPECT_TRUE(level->listenersPaused());
    rig.wait(0.15);
    EXPECT_FALSE(level->listenersPaused());
    EXPECT_EQ(level->activeTool, 0);
    rig.back();
    rig.wait(0.6);
    EXPECT_EQ(rig.screen(), "Level_Screen");
    EXPECT_EQ(rig.state().CH1_UNLOCK_4, 0);
}

INSTANTIATE_TEST_SUITE_P(Steps, Level3TimedHit,
                         ::testing::Values(TimedHitCase{"Injection", 4,
                                                        [](Level3& t) {
                                                            t.placeSyringe(pimplePoint(2));
                                                            t.rig.tap(kInjectionWaits[1]);
                                                        },
                                                        1.5},
                                           TimedHitCase{
                                               "Cream", 5,
                                               [](Level3& t) {
                                                   t.rig.drag({kCream, nozzleFinger(pimplePoint(2))});
                                               },
                                               2.0}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- step 5 -------------------------------------------------------------------------------------

TEST_F(Level3, TheTubeSqueezesThenHidesAndComesBackOnlyOnTheDesk) {
    playUpTo(rig, 5);
    const Sounds sounds(rig);
    rig.down(kCream);
    rig.frame();
    rig.move(nozzleFinger(pimplePoint(2)));  // the hit: time 0
    EXPECT_EQ(level->creamed2, 1);
    // The tube leaves the finger and takes its own place for this pimple, (473, 374), already
    // tilted by -50 degrees, so lifting the finger below has no effect on it.
    EXPECT_AT(rig, "creamTool", kTubePoints[1].x, kTubePoints[1].y);
    EXPECT_FLOAT_EQ(rig.find("creamTool")->rotation(), -50.0f);
    rig.up(nozzleFinger(pimplePoint(2)));
    rig.wait(0.5);
    // Halfway through the first second the tube has tilted a further 10 degrees and the cream,
    // which grows from 0 to 1 in that second, is at about half size. The tolerances allow for time
    // passing in whole frames.
    EXPECT_NEAR(rig.find("creamTool")->rotation(), -60.0f, 0.5f);
    EXPECT_NEAR(rig.find("pimpleCream2")->scaleX(), 0.5f, 0.05f);
    EXPECT_EQ(sounds.started("Pimple Burst.mp3"), 0);
    rig.wait(0.55);  // past 1 s: the tube is gone, the cream and the mark fade
    EXPECT_EQ(sounds.started("Pimple Burst.mp3"), 1);
    EXPECT_FALSE(rig.find("creamTool")->isVisible());
    EXPECT_FALSE(rig.find("deskCream")->isVisible());
    EXPECT_FLOAT_EQ(rig.find("pimpleCream2")->scaleX(), 1.0f);
    EXPECT_LT(rig.find("pimpleDust2")->opacity(), 255);
    // Brings the time to 2.05 seconds, just past the end. Until then the tool and its desk icon
    // are both hidden, so the tube cannot be seen in two places or picked up too early.
    rig.wait(1.0);
    EXPECT_TRUE(rig.find("creamTool")->isVisible());
    EXPECT_AT(rig, "creamTool", 5000, 5000);
    EXPECT_TRUE(rig.find("deskCream")->isVisible());
    EXPECT_AT(rig, "pimpleDust2", 8000, 8000);
    // Where the mark was, the tube finds nothing more.
    rig.drag({kCream, nozzleFinger(pimplePoint(2))});
    // The index still holds the earlier hit, so it proves little alone. That the listeners are not
    // paused and no second burst sounded shows that no new animation began.
    EXPECT_EQ(level->creamIndex, 2);
    EXPECT_FALSE(level->listenersPaused());
    EXPECT_EQ(sounds.started("Pimple Burst.mp3"), 1);
}

}  // namespace
