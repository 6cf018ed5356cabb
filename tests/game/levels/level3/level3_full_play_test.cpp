// Level 3 played start to finish from the level selection, through real drags and taps at design
// points, for each patient and on a 3:4 and a 9:16 screen; it ends with level 4 open and saved.
#include <gtest/gtest.h>

#include "../level_rig.h"
#include "level3_play_script.h"
#include "levels/level3/Level_Screen_3.h"

namespace {

using levelrig::LevelRig;
using namespace level3;

struct PlayCase {
    const char* name;
    eng::Size frame;
    int patient;
};

class Level3FullPlay : public ::testing::TestWithParam<PlayCase> {};

std::string numbered(const char* prefix, int k) {
    return prefix + std::to_string(k);
}

// What each step must have left behind, and the sounds it made, once its tool list is down.
void expectStepDone(LevelRig& rig, int step, const Sounds& sounds) {
    auto* l = rig.layer<Level_Screen_3>();
    switch (step) {
        case 1: {
            for (const char* n : {"sprayDust1", "sprayDust2", "sprayDust3"})
                EXPECT_EQ(rig.find(n)->opacity(), 0) << n;
            EXPECT_AT(rig, "sprayTool", 5000, 5000);
            EXPECT_AT(rig, "sprayParticles", 5000, 5000);
            // One shower loop for the one stroke, stopped by the stroke that washed the last dust off.
            const auto loops = sounds.loops("Shower.mp3");
            ASSERT_EQ(loops.size(), 1u);
            EXPECT_EQ(sounds.stops(loops[0]), 1);
            EXPECT_FALSE(l->showerSound.on);
            break;
        }
        case 2:
            EXPECT_EQ(l->puffDone1 + l->puffDone2 + l->puffDone3, 3);
            for (int k = 1; k <= 3; ++k) EXPECT_AT(rig, numbered("fanPuff", k), 5000, 5000);
            EXPECT_EQ(sounds.started("towel touch.mp3"), 3);  // one puff of air each
            EXPECT_AT(rig, "fanTip", 2000, 2000);
            EXPECT_AT(rig, "fanBlades", 5000, 5000);
            EXPECT_EQ(rig.find("fanBlades")->numberOfRunningActions(), 1u);  // still turning
            break;
        case 3: {
            EXPECT_EQ(rig.find("injuredArea")->opacity(), 0);
            EXPECT_AT(rig, "iceBagTool", 5000, 5000);
            const auto loops = sounds.loops("towel touch.mp3");
            ASSERT_EQ(loops.size(), 1u);
            EXPECT_EQ(sounds.stops(loops[0]), 1);
            EXPECT_FALSE(l->towelSound.on);
            break;
        }
        case 4:
            for (int k = 1; k <= 6; ++k) {
                SCOPED_TRACE(k);
                EXPECT_AT(rig, numbered("pimple", k), 5000, 5000);
                EXPECT_EQ(rig.find(numbered("pimpleDust", k))->opacity(), 255);
                EXPECT_AT(rig, numbered("pimpleDust", k), kPimples[k - 1].x, kPimples[k - 1].y);
            }
            EXPECT_EQ(l->injected1 + l->injected2 + l->injected3 + l->injected4 + l->injected5 + l->injected6,
                      6);
            EXPECT_EQ(l->pimpleIndex, kTreatOrder.back());
            EXPECT_EQ(sounds.started("Pimple Burst.mp3"), 6);
            EXPECT_EQ(rig.sprite("injectionTool")->imageName(), "L3_injection_01.png");
            EXPECT_AT(rig, "injectionTool", 5000, 5000);
            break;
        case 5:
            for (int k = 1; k <= 6; ++k) {
                SCOPED_TRACE(k);
                EXPECT_AT(rig, numbered("pimpleDust", k), 8000, 8000);
                auto* cream = rig.find(numbered("pimpleCream", k));
                EXPECT_EQ(cream->opacity(), 0);
                // The dab grows to its own size on every screen shape.
                EXPECT_FLOAT_EQ(cream->scaleX(), 1.0f);
                EXPECT_FLOAT_EQ(cream->scaleY(), 1.0f);
            }
            EXPECT_EQ(l->creamed1 + l->creamed2 + l->creamed3 + l->creamed4 + l->creamed5 + l->creamed6, 6);
            EXPECT_EQ(sounds.started("Pimple Burst.mp3"), 6);
            EXPECT_TRUE(rig.find("creamTool")->isVisible());
            EXPECT_FLOAT_EQ(rig.find("creamTool")->rotation(), 0.0f);
            EXPECT_AT(rig, "creamTool", 5000, 5000);
            break;
    }
    // Each step is celebrated once; no loop is left playing.
    EXPECT_EQ(sounds.started("Complete.mp3"), 1);
    EXPECT_TRUE(rig.audio().activeLoops().empty());
    // The list is down with a tick for every step so far, and the heads-up buttons are off.
    EXPECT_EQ(l->activeTool, 0);
    levelrig::expectListDown(rig, l, step, 5);
}

TEST_P(Level3FullPlay, FromTheLevelSelectionToLevelFourOpen) {
    const PlayCase& c = GetParam();
    LevelRig rig(c.frame);
    (c.patient == 1 ? rig.state().CH1_UNLOCK_3 : rig.state().CH2_UNLOCK_3) = 1;

    rig.toLevelSelection(c.patient);
    ASSERT_EQ(rig.screen(), "Level_Screen");
    ASSERT_EQ(rig.state().CHAR_CHOOSE, c.patient);
    EXPECT_EQ(rig.sprite("levelButton4")->imageName(), "levelscreen_level_off_4.png");
    rig.tap(kLevelButton3);
    rig.wait(0.7);
    ASSERT_EQ(rig.screen(), "Level_Screen_3");
    auto* level = rig.layer<Level_Screen_3>();

    const eng::Vec2 hands[] = {{60, 250}, {210, 250}, {384, 250}, {550, 250}, {685, 250}};
    for (const StepScript& s : playScript()) {
        SCOPED_TRACE(s.name);
        ASSERT_EQ(level->currentStep, s.step);
        EXPECT_EQ(rig.sprite("hintSprite")->imageName(), "L3_hint_0" + std::to_string(s.step) + ".png");
        const Sounds sounds(rig);
        for (const auto& stroke : s.strokes) perform(rig, stroke);
        expectStepDone(rig, s.step, sounds);

        levelrig::closeListAfter(rig, level, s.step, 5, s.step < 5 ? hands[s.step] : eng::Vec2{});
    }

    EXPECT_EQ(level->currentStep, 6);
    levelrig::expectCompletionUnlocks(rig, c.patient, 4);
}

INSTANTIATE_TEST_SUITE_P(Screens, Level3FullPlay,
                         ::testing::Values(PlayCase{"Patient1_3x4", {768, 1024}, 1},
                                           PlayCase{"Patient2_3x4", {768, 1024}, 2},
                                           PlayCase{"Patient1_9x16", {1080, 1920}, 1},
                                           PlayCase{"Patient2_9x16", {1080, 1920}, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
