// Level 5's steps and the mechanics a careless build gets wrong (other steps' tools and misses are
// checked for every level in desk_rules_test.cpp): the tools' working ends, the tissue box, the spray's tip
// and its hiss, input during the timed hits, one target a hit, a step that finishes two spots in one move.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>

#include "../level_rig.h"
#include "level5_play_script.h"
#include "levels/level5/Level_Screen_5.h"

namespace {

using levelrig::LevelRig;
using namespace level5;

const eng::Vec2 kDesks[] = {kCream, kCotton, kTissueBox, kTweezers, kSpray};
const char* const kDeskNames[] = {"deskCream", "deskCotton", "deskTissueBox", "deskTweezers", "deskSpray"};
const char* const kHeldNames[] = {"creamTool", "cottonTool", "tissueTool", "tweezersTool", "sprayTool"};

class Level5 : public ::testing::Test {
protected:
    void SetUp() override { start(); }
    void start() {
        rig.run(Level_Screen_5::createScene(rig.director(), rig.state()));
        level = rig.layer<Level_Screen_5>();
        ASSERT_NE(level, nullptr);
    }
    int allFlags() const {
        const LevelSnapshot s = level->levelSnapshot();
        int sum = 0;
        for (const auto& [name, value] : s.flags) sum += value;
        return sum;
    }
    // Picked up at the desk, one move straight to `finger`, and `moves` small moves up and down there.
    void rubAt(eng::Vec2 desk, eng::Vec2 finger, int moves) {
        rig.down(desk);
        rig.move(finger);
        for (int k = 0; k < moves; ++k) rig.move({finger.x, finger.y + ((k % 2) ? 2.0f : -2.0f)});
        rig.up(finger);
    }

    LevelRig rig;
    Level_Screen_5* level = nullptr;
};

// --- the desk -----------------------------------------------------------------------------------

// A drag over bare skin, for each step's tool: the tool follows the finger with its working end at
// its offset, and goes back to the desk on release. Only the tissue box
// stays on the desk while its tissue is in hand.
class Level5Miss : public Level5, public ::testing::WithParamInterface<int> {};

TEST_P(Level5Miss, TheToolFollowsWithItsWorkingEndAtItsOffset) {
    const int step = GetParam();
    playUpTo(rig, step);
    ASSERT_EQ(level->currentStep, step);
    const int flagsBefore = allFlags();
    const levelrig::Sounds from(rig);
    const char* desk = kDeskNames[step - 1];
    const char* held = kHeldNames[step - 1];

    rig.down(kDesks[step - 1]);
    EXPECT_EQ(level->activeTool, step);
    EXPECT_TRUE(rig.find("hintSprite")->isVisible());
    EXPECT_FALSE(rig.find("handPointer")->isVisible());
    EXPECT_EQ(rig.find(held)->localZOrder(), 50);
    EXPECT_TRUE(rig.find(desk)->isVisible());  // until the first move
    rig.move(kSkin);
    rig.move({kSkin.x + 20, kSkin.y});
    EXPECT_EQ(rig.find(desk)->isVisible(), step == 3) << desk;
    const eng::Vec2 heldOffset = step == 5 ? eng::Vec2{0, 100} : eng::Vec2{0, 0};
    const eng::Vec2 tips[] = {kCreamTip, kCottonTip, kTissueTip, kTweezersTip, kSprayTip};
    const char* tipNames[] = {"creamTip", "cottonTip", "tissueTip", "tweezersTip", "sprayTip"};
    EXPECT_AT(rig, held, kSkin.x + 20 + heldOffset.x, kSkin.y + heldOffset.y);
    EXPECT_AT(rig, tipNames[step - 1], kSkin.x + 20 + tips[step - 1].x, kSkin.y + tips[step - 1].y);
    if (step == 5)
        EXPECT_AT(rig, "sprayParticles", kSkin.x + 20 + kSprayMist.x, kSkin.y + kSprayMist.y);
    rig.up({kSkin.x + 20, kSkin.y});

    EXPECT_EQ(level->activeTool, 0);
    EXPECT_TRUE(rig.find(desk)->isVisible());
    EXPECT_FALSE(rig.find("hintSprite")->isVisible());
    EXPECT_FALSE(rig.find("handPointer")->isVisible());
    EXPECT_AT(rig, held, 5000, 5000);
    EXPECT_AT(rig, tipNames[step - 1], 5000, 5000);
    EXPECT_EQ(allFlags(), flagsBefore);
    EXPECT_FALSE(level->listenersPaused());
    // The pick-up click, and for the spray its hiss from the first move to the release.
    EXPECT_EQ(from.calls("effect", "Tap_Sound.mp3"), 1);
    EXPECT_EQ(from.calls("effect"), step == 5 ? 2 : 1);
    EXPECT_TRUE(rig.audio().activeLoops().empty());
}

INSTANTIATE_TEST_SUITE_P(Steps, Level5Miss, ::testing::Range(1, 6),
                         [](const auto& info) { return "Step" + std::to_string(info.param); });

TEST_F(Level5, TheTissueBoxStaysOnTheDeskThroughTheWholeWipe) {
    playUpTo(rig, 3);
    rig.down(kTissueBox);
    for (int k = 0; k < 120; ++k) {
        rig.move(k % 2 ? fingerFor(kWater[0], kTissueTip) : eng::Vec2{400, 300});
        ASSERT_TRUE(rig.find("deskTissueBox")->isVisible()) << k;
    }
    rig.up({400, 300});
    EXPECT_TRUE(rig.find("deskTissueBox")->isVisible());
    EXPECT_AT(rig, "deskTissueBox", 395, 100);
    EXPECT_AT(rig, "tissueTool", 5000, 5000);
}

// --- timed hits ---------------------------------------------------------------------------------

struct HitCase {
    int step;
    eng::Vec2 finger;  // puts the tool's working end on the step's first target
    double seconds;    // input paused for
};

void PrintTo(const HitCase& c, std::ostream* os) {
    *os << "step " << c.step;
}

class Level5TimedHit : public Level5, public ::testing::WithParamInterface<HitCase> {};

TEST_P(Level5TimedHit, InputWaitsWhileTheHeadsUpButtonsAnswer) {
    const HitCase& c = GetParam();
    playUpTo(rig, c.step);
    const eng::Vec2 desk = kDesks[c.step - 1];
    rig.down(desk);
    rig.move(c.finger);
    ASSERT_TRUE(level->listenersPaused());
    const int flags = allFlags();

    const levelrig::Sounds from(rig);
    rig.back();
    rig.move(kSkin);
    rig.up(kSkin);
    rig.tap(desk);
    EXPECT_EQ(rig.screen(), "Level_Screen_5");
    EXPECT_EQ(allFlags(), flags);
    EXPECT_EQ(from.calls("effect"), 0);

    rig.tap(kSettings);
    EXPECT_FALSE(level->settingsClosed);
    rig.wait(c.seconds - 0.1);
    EXPECT_TRUE(level->listenersPaused());
    EXPECT_EQ(level->activeTool, c.step);
    rig.wait(0.15);
    EXPECT_FALSE(level->listenersPaused());
    EXPECT_EQ(level->activeTool, 0);
    EXPECT_TRUE(rig.find(kDeskNames[c.step - 1])->isVisible());
    EXPECT_AT(rig, kHeldNames[c.step - 1], 5000, 5000);
    EXPECT_FALSE(rig.find("listTick" + std::to_string(c.step))->isVisible());
    // The step's tool needs a fresh pick-up for its next target; the hand stays away.
    EXPECT_FALSE(rig.find("handPointer")->isVisible());
    EXPECT_TRUE(rig.audio().activeLoops().empty());

    rig.back();
    rig.wait(0.6);
    EXPECT_EQ(rig.screen(), "Level_Screen");
}

INSTANTIATE_TEST_SUITE_P(Steps, Level5TimedHit,
                         ::testing::Values(HitCase{1, fingerFor(kCreamSpots[0], kCreamTip), 2.0},
                                           HitCase{4, fingerFor(kInsects[0], kTweezersTip), 1.6},
                                           HitCase{5, fingerFor(kFlames[0], kSprayTip), 1.0}),
                         [](const auto& info) { return "Step" + std::to_string(info.param.step); });

// Two targets under the working end in one move (target 2 moved onto target 1 for the test): the
// move takes one, the other stays for the next pick-up, and each counts once.
struct OneTargetCase {
    int step;
    const char* first;
    const char* second;
    eng::Vec2 finger;
    double seconds;
    const char* sound;  // played once a hit
};

void PrintTo(const OneTargetCase& c, std::ostream* os) {
    *os << "step " << c.step;
}

class Level5OneTarget : public Level5, public ::testing::WithParamInterface<OneTargetCase> {};

TEST_P(Level5OneTarget, OneTargetATimedHit) {
    const OneTargetCase& c = GetParam();
    playUpTo(rig, c.step);
    rig.find(c.second)->setPosition(rig.find(c.first)->position());
    const auto done = [&](int k) {
        const LevelSnapshot s = level->levelSnapshot();
        const std::string prefix = c.step == 1 ? "creamDone" : c.step == 4 ? "insectDone" : "fireDone";
        for (const auto& [name, value] : s.flags)
            if (name == prefix + std::to_string(k))
                return value;
        return -1;
    };
    const eng::Vec2 spot = rig.at(c.first);
    const float scale = rig.find(c.second)->scaleY();
    const levelrig::Sounds from(rig);
    rig.drag({kDesks[c.step - 1], c.finger}, 1);
    EXPECT_EQ(done(1), 1);
    EXPECT_EQ(done(2), 0);
    rig.wait(c.seconds + 0.2);
    // The second is untouched where it was, and the step goes on.
    EXPECT_NE(rig.at(c.first).x, spot.x);
    EXPECT_AT(rig, c.second, spot.x, spot.y);
    EXPECT_TRUE(rig.find(c.second)->isVisible());
    EXPECT_EQ(rig.find(c.second)->opacity(), 255);
    EXPECT_FLOAT_EQ(rig.find(c.second)->scaleY(), scale);
    EXPECT_EQ(level->activeTool, 0);

    rig.drag({kDesks[c.step - 1], c.finger}, 1);
    EXPECT_EQ(done(2), 1);
    rig.wait(c.seconds + 0.2);
    EXPECT_NE(rig.at(c.second).x, spot.x);
    EXPECT_FALSE(level->listTick[c.step - 1]->isVisible());
    EXPECT_EQ(level->currentStep, c.step);
    EXPECT_EQ(from.calls("effect", "Complete.mp3"), 0);
    if (c.sound) {
        EXPECT_EQ(from.calls("effect", c.sound), 2);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Steps, Level5OneTarget,
    ::testing::Values(
        OneTargetCase{1, "creamSpot1", "creamSpot2", fingerFor(kCreamSpots[0], kCreamTip), 2.0,
                      "Pimple Burst.mp3"},
        OneTargetCase{4, "insect1", "insect2", fingerFor(kInsects[0], kTweezersTip), 1.6, "Twizzer.mp3"},
        OneTargetCase{5, "greenFire1", "greenFire2", fingerFor(kFlames[0], kSprayTip), 1.0, nullptr}),
    [](const auto& info) { return "Step" + std::to_string(info.param.step); });

// --- step 1 -------------------------------------------------------------------------------------

TEST_F(Level5, TheTubeLiesOnTheSpotWhileTheCreamGrowsThenBothFade) {
    const levelrig::Sounds from(rig);
    rig.down(kCream);
    rig.move(fingerFor(kCreamSpots[1], kCreamTip));
    EXPECT_EQ(level->creamSpotIndex, 2);
    EXPECT_EQ(level->creamDone2, 1);
    EXPECT_EQ(level->creamDone1 + level->creamDone3, 0);
    EXPECT_EQ(from.calls("effect", "Pimple Burst.mp3"), 1);
    EXPECT_EQ(rig.sprite("expressionSprite")->imageName(), "ch_1_exp_04.png");
    EXPECT_AT(rig, "creamTool", 321, 420);
    EXPECT_FLOAT_EQ(rig.find("creamTool")->rotation(), -50.0f);
    EXPECT_FALSE(rig.find("deskCream")->isVisible());

    rig.wait(0.5);  // rocked one way, half grown
    EXPECT_NEAR(rig.find("creamTool")->rotation(), -60.0f, 0.5f);
    EXPECT_NEAR(rig.find("creamBlob2")->scaleX(), 0.5f, 0.05f);
    rig.wait(0.48);  // back, and the blob at the plain scale 1 on every screen
    EXPECT_NEAR(rig.find("creamTool")->rotation(), -50.0f, 1.0f);
    EXPECT_NEAR(rig.find("creamBlob2")->scaleX(), 1.0f, 0.03f);
    EXPECT_FLOAT_EQ(rig.find("creamBlob1")->scaleX(), 0.0f);
    EXPECT_TRUE(rig.find("creamTool")->isVisible());
    rig.wait(0.55);  // the tube away, spot and cream fading together
    EXPECT_FALSE(rig.find("creamTool")->isVisible());
    EXPECT_FLOAT_EQ(rig.find("creamBlob2")->scaleY(), 1.0f);
    const int spotOpacity = rig.find("creamSpot2")->opacity();
    EXPECT_GT(spotOpacity, 100);
    EXPECT_LT(spotOpacity, 200);
    EXPECT_NEAR(rig.find("creamBlob2")->opacity(), spotOpacity, 5);
    EXPECT_AT(rig, "creamSpot2", 230, 407);
    rig.wait(0.6);
    EXPECT_AT(rig, "creamSpot2", 8000, 8000);
    EXPECT_EQ(rig.find("creamSpot2")->opacity(), 0);
    EXPECT_TRUE(rig.find("creamTool")->isVisible());
    EXPECT_FLOAT_EQ(rig.find("creamTool")->rotation(), 0.0f);
    EXPECT_TRUE(rig.find("deskCream")->isVisible());
    // The blink takes the face back.
    rig.wait(2.0);
    EXPECT_NE(rig.sprite("expressionSprite")->imageName(), "ch_1_exp_04.png");
}

// --- steps 2 and 3 ------------------------------------------------------------------------------

struct RubCase {
    int step;
    const char* spot;     // the first target of the step
    eng::Vec2 finger;     // on it alone
    eng::Vec2 twoFinger;  // the working end over the other two at once
    const char* others[2];
};

void PrintTo(const RubCase& c, std::ostream* os) {
    *os << "step " << c.step;
}

class Level5Rub : public Level5, public ::testing::WithParamInterface<RubCase> {};

TEST_P(Level5Rub, ThreeAMoveKeptAcrossLiftsAndTwoSpotsEndingTogetherEndTheStepOnce) {
    const RubCase& c = GetParam();
    playUpTo(rig, c.step);
    const eng::Vec2 desk = kDesks[c.step - 1];
    rubAt(desk, c.finger, 9);  // ten overlapping moves
    EXPECT_EQ(rig.find(c.spot)->opacity(), 255 - 30);
    rig.wait(0.5);
    const levelrig::Sounds first(rig);
    rubAt(desk, c.finger, 74);  // 85 in all
    EXPECT_EQ(rig.find(c.spot)->opacity(), 0);
    EXPECT_EQ(first.calls("effect", "Complete.mp3"), 1);
    // A finished spot rubbed again changes nothing.
    const levelrig::Sounds again(rig);
    rubAt(desk, c.finger, 20);
    EXPECT_EQ(rig.find(c.spot)->opacity(), 0);
    EXPECT_EQ(again.calls("effect", "Complete.mp3"), 0);
    EXPECT_EQ(level->listenersPaused(), false);

    // The other two fade together and end in the same move: a star burst each, one for the step.
    const levelrig::Sounds from(rig);
    rubAt(desk, c.twoFinger, 84);
    for (const char* o : c.others) EXPECT_EQ(rig.find(o)->opacity(), 0) << o;
    EXPECT_EQ(from.calls("effect", "Complete.mp3"), 3);
    EXPECT_EQ(level->activeTool, 0);
    EXPECT_TRUE(level->listTick[c.step - 1]->isVisible());
    rig.wait(1.2);
    EXPECT_FALSE(level->inPlay);
    rig.tap(kListClose);
    rig.wait(1.5);
    EXPECT_EQ(level->currentStep, c.step + 1);
    EXPECT_EQ(rig.sprite("hintSprite")->imageName(), "L5_hint_0" + std::to_string(c.step + 1) + ".png");
    EXPECT_EQ(from.calls("effect", "Complete.mp3"), 3);
}

INSTANTIATE_TEST_SUITE_P(Steps, Level5Rub,
                         ::testing::Values(RubCase{2,
                                                   "cottonDust1",
                                                   fingerFor(kDirt[0], kCottonTip),
                                                   fingerFor({306.5f, 240}, kCottonTip),
                                                   {"cottonDust2", "cottonDust3"}},
                                           RubCase{3,
                                                   "waterSpot1",
                                                   fingerFor(kWater[0], kTissueTip),
                                                   fingerFor({308, 493}, kTissueTip),
                                                   {"waterSpot2", "waterSpot3"}}),
                         [](const auto& info) { return "Step" + std::to_string(info.param.step); });

// --- step 4 -------------------------------------------------------------------------------------

TEST_F(Level5, TheTweezersFlyOffWithTheInsectTheyCaught) {
    playUpTo(rig, 4);
    const char* caught[] = {"L5_twezzer_02.png", "L5_twezzer_01.png", "L5_twezzer_02.png",
                            "L5_twezzer_01.png"};
    for (int k : {2, 1, 4, 3}) {
        SCOPED_TRACE(k);
        const std::string insect = "insect" + std::to_string(k);
        // Left turned by the last flight's end as the game found it; picked up upright.
        rig.find("tweezersTool")->setRotation(30);
        rig.down(kTweezers);
        EXPECT_FLOAT_EQ(rig.find("tweezersTool")->rotation(), 0.0f);
        rig.up(kTweezers);
        rig.down(kTweezers);
        for (eng::Vec2 p : sideways(kTweezers, kInsects[k - 1], kTweezersTip)) rig.move(p);
        EXPECT_FALSE(rig.find(insect)->isVisible());
        EXPECT_AT(rig, insect, 5500, 5500);
        EXPECT_EQ(rig.sprite("tweezersTool")->imageName(), caught[k - 1]);
        rig.wait(0.75);  // half way to the right edge
        const eng::Vec2 half = rig.at("tweezersTool");
        EXPECT_GT(half.x, fingerFor(kInsects[k - 1], kTweezersTip).x + 100);
        EXPECT_LT(half.x, 900);
        rig.wait(0.8);
        EXPECT_AT(rig, "tweezersTool", 900, 190);
        EXPECT_TRUE(level->listenersPaused());
        rig.wait(0.1);
        EXPECT_FALSE(level->listenersPaused());
        EXPECT_EQ(rig.sprite("tweezersTool")->imageName(), "L5_twezer_desk.png");
        EXPECT_AT(rig, "tweezersTool", 5000, 5000);
    }
    EXPECT_EQ(rig.effects("Twizzer.mp3"), 4);
    EXPECT_TRUE(level->listTick[3]->isVisible());
}

// --- step 5 -------------------------------------------------------------------------------------

// Where the spray's tip box (30 a side) lies from a flame decides the hit; the mist, 10 to the right
// of the tip's centre, does not. A build that tested the mist would swap every answer below.
struct TipCase {
    const char* name;
    eng::Vec2 tipFromFlame;  // the tip's centre, from the flame
    bool hit;
};

void PrintTo(const TipCase& c, std::ostream* os) {
    *os << c.name;
}

class Level5SprayTip : public Level5, public ::testing::WithParamInterface<TipCase> {};

TEST_P(Level5SprayTip, AFlameIsPutOutWhenItLiesInTheTipsBox) {
    const TipCase& c = GetParam();
    playUpTo(rig, 5);
    const eng::Vec2 flame = kFlames[0];
    const eng::Vec2 tip{flame.x + c.tipFromFlame.x, flame.y + c.tipFromFlame.y};
    rig.down(kSpray);
    rig.move(fingerFor(tip, kSprayTip));
    EXPECT_EQ(level->fireDone1, c.hit ? 1 : 0);
    EXPECT_EQ(level->listenersPaused(), c.hit);
    rig.up(fingerFor(tip, kSprayTip));
    rig.wait(1.2);
    EXPECT_AT(rig, "greenFire1", c.hit ? 8000 : flame.x, c.hit ? 8000 : flame.y);
    EXPECT_EQ(level->fireDone2 + level->fireDone3, 0);
}

INSTANTIATE_TEST_SUITE_P(Offsets, Level5SprayTip,
                         ::testing::Values(TipCase{"TipOnIt", {0, 0}, true},
                                           // the mist 23 away, the flame still inside the tip's box
                                           TipCase{"TipEdgeMistAway", {13, 0}, true},
                                           TipCase{"TipCornerMistAway", {13, -13}, true},
                                           // the mist 3 to 7 from the flame, the tip's box just past it
                                           TipCase{"MistCloseTipPast", {-17, 0}, false},
                                           TipCase{"MistCloseTipBelow", {-10, 17}, false},
                                           TipCase{"MistOnItTipBeside", {-40 + 50 - 10, 16}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The hiss plays from the first move, with music on or off (then at volume 0), once a hold.
class Level5SprayHiss : public Level5, public ::testing::WithParamInterface<int> {};

TEST_P(Level5SprayHiss, StartsWithTheFirstMoveAndStopsWithTheTool) {
    playUpTo(rig, 5);
    rig.state().MUSIC = GetParam();
    const levelrig::Sounds from(rig);
    rig.down(kSpray);
    EXPECT_TRUE(rig.audio().activeLoops().empty());  // not on the pick-up
    rig.move(kSkin);
    ASSERT_EQ(rig.audio().activeLoops().size(), 1u);
    const unsigned id = rig.audio().activeLoops().front();
    EXPECT_TRUE(level->showerSound.on);
    EXPECT_EQ(level->showerSound.id, id);
    for (int k = 0; k < 20; ++k) rig.move({kSkin.x + k, kSkin.y});
    EXPECT_EQ(from.calls("effect", "Shower.mp3"), 1);
    EXPECT_EQ(from.loops("Shower.mp3").size(), 1u);  // started as a loop
    rig.up(kSkin);
    EXPECT_TRUE(rig.audio().activeLoops().empty());
    EXPECT_GT(from.stops(id), 0);
    EXPECT_FALSE(level->showerSound.on);

    // Through a flame: it goes on during the shrinking and stops when the tool comes back.
    rig.down(kSpray);
    rig.move(fingerFor(kFlames[0], kSprayTip));
    ASSERT_TRUE(level->listenersPaused());
    EXPECT_EQ(rig.audio().activeLoops().size(), 1u);
    rig.wait(0.5);
    EXPECT_EQ(rig.audio().activeLoops().size(), 1u);
    rig.wait(0.6);
    EXPECT_TRUE(rig.audio().activeLoops().empty());
    EXPECT_EQ(from.calls("effect", "Shower.mp3"), 2);
    EXPECT_EQ(from.calls("effect"), GetParam() == 1 ? 4 : 2);  // with music off, no clicks
}

INSTANTIATE_TEST_SUITE_P(Music, Level5SprayHiss, ::testing::Values(1, 0),
                         [](const auto& info) { return info.param == 1 ? "On" : "Off"; });

// However the scene ends while the spray hisses, the hiss ends with it.
struct LeaveCase {
    const char* name;
    std::function<void(LevelRig&)> leave;
    const char* screen;
    bool duringHit;  // the heads-up buttons are reached while a flame shrinks (the finger is busy)
};

void PrintTo(const LeaveCase& c, std::ostream* os) {
    *os << c.name;
}

class Level5SprayLeave : public Level5, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(Level5SprayLeave, TheHissStopsWhenTheSceneEnds) {
    const LeaveCase& c = GetParam();
    playUpTo(rig, 5);
    const levelrig::Sounds from(rig);
    rig.down(kSpray);
    rig.move(c.duringHit ? fingerFor(kFlames[2], kSprayTip) : kSkin);
    ASSERT_EQ(rig.audio().activeLoops().size(), 1u);
    const unsigned id = rig.audio().activeLoops().front();
    if (c.duringHit) {
        rig.tap(kSettings);
        rig.wait(0.55);
    }
    c.leave(rig);
    EXPECT_TRUE(rig.audio().activeLoops().empty());
    EXPECT_GT(from.stops(id), 0);
    rig.wait(2.0);
    EXPECT_EQ(rig.screen(), c.screen);
    EXPECT_TRUE(rig.audio().activeLoops().empty());
    EXPECT_EQ(from.calls("effect", "Shower.mp3"), 1);
    EXPECT_EQ(rig.storeText().find("UNLOCK_6"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, Level5SprayLeave,
    ::testing::Values(LeaveCase{"BackKey", [](LevelRig& r) { r.back(); }, "Level_Screen", false},
                      LeaveCase{"Home", [](LevelRig& r) { r.tap(kHome); }, "HelloWorld", true},
                      LeaveCase{"Restart", [](LevelRig& r) { r.tap(kRestart); }, "Level_Screen_5", true},
                      LeaveCase{"CancelledTouch", [](LevelRig& r) { r.cancel(kSkin); }, "Level_Screen_5",
                                false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Level5, TheSprayCanKeepsHissingOnTheDeskAndInHand) {
    const auto frames = [&](double seconds) {
        std::vector<std::string> seen;
        for (int k = 0; k < static_cast<int>(seconds * 60); ++k) {
            rig.frame();
            const std::string image = rig.sprite("sprayTool")->imageName();
            if (seen.empty() || seen.back() != image)
                seen.push_back(image);
        }
        return seen.size();
    };
    EXPECT_GE(frames(1.0), 4u);  // parked since creation
    playUpTo(rig, 5);
    rig.drag({kSpray, kSkin});
    rig.drag({kSpray, fingerFor(kFlames[0], kSprayTip)});
    rig.wait(1.2);
    ASSERT_EQ(level->fireDone1, 1);
    EXPECT_AT(rig, "sprayTool", 5000, 5000);
    EXPECT_GE(frames(1.0), 4u);  // still, after two trips back to the desk
    rig.down(kSpray);
    rig.move(kSkin);
    EXPECT_EQ(rig.find("sprayTool")->localZOrder(), 50);
    EXPECT_GE(frames(1.0), 4u);
    rig.up(kSkin);
}

}  // namespace
