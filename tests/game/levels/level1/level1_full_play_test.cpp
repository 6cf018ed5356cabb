// Level 1 played start to finish from the level selection, through real drags at design points, for
// each patient and on a 3:4 and a 9:16 screen; it ends with level 2 open and saved.
#include <gtest/gtest.h>

#include "../level_rig.h"
#include "level1_play_script.h"
#include "levels/level1/Level_Screen_1.h"
#include "menus/Level_Screen.h"

namespace {

using levelrig::LevelRig;
using namespace level1;

// Plays the whole level as one parameterised test: each PlayCase gives a frame size and a patient,
// and the rig walks from the level selection into the level. The stroke lists from playScript are
// then performed in step order. After each step expectStepDone checks what the strokes left behind
// while the tool list is still down, and only then is the list closed, since closing it moves the
// level on to the next step. A second, unparameterised test pins the design scales on a 9:16
// frame.
struct PlayCase {
    const char* name;
    eng::Size frame;
    int patient;
};

class Level1FullPlay : public ::testing::TestWithParam<PlayCase> {};

// What each step must have left behind once its tool list is down.
void expectStepDone(LevelRig& rig, int step, int design1, int design2) {
    auto* l = rig.layer<Level_Screen_1>();
    switch (step) {
        case 1:
            EXPECT_EQ(l->thorn1Done, 1);
            EXPECT_EQ(l->thorn2Done, 1);
            for (const char* n : {"thorn1", "thorn2", "redDot1", "redDot2"})
                EXPECT_FALSE(rig.find(n)->isVisible()) << n;
            // A pulled thorn is both hidden and parked at (5500, 5500), far outside the 768 by
            // 1024 design area.
            EXPECT_AT(rig, "thorn1", 5500, 5500);
            EXPECT_AT(rig, "thorn2", 5500, 5500);
            break;
        case 2: {
            char want1[32], want2[32];
            // Two digits with a leading zero, so design 5 gives "L1_bandage_05.png", 17 characters
            // and well within the 32-byte buffer.
            std::snprintf(want1, sizeof want1, "L1_bandage_%02d.png", design1);
            std::snprintf(want2, sizeof want2, "L1_bandage_%02d.png", design2);
            EXPECT_TRUE(rig.find("bandage1")->isVisible());
            EXPECT_TRUE(rig.find("bandage2")->isVisible());
            EXPECT_EQ(rig.sprite("bandage1")->imageName(), want1);
            EXPECT_EQ(rig.sprite("bandage2")->imageName(), want2);
            // The chooser rests below the bottom edge when closed, hence the negative y.
            EXPECT_AT(rig, "chooserPanel", 384, -250);
            break;
        }
        case 3:
            // Germs are judged by opacity, since rubbing fades them down to 0.
            for (int g = 1; g <= 6; ++g) EXPECT_EQ(rig.find("germ" + std::to_string(g))->opacity(), 0) << g;
            break;
        case 4:
            EXPECT_EQ(l->cut1Stage, 2);
            EXPECT_EQ(l->cut2Stage, 2);
            EXPECT_EQ(rig.sprite("cut1")->imageName(), "L1_cut_03.png");
            EXPECT_EQ(rig.sprite("cut2")->imageName(), "L1_cut_03.png");
            break;
        case 5:
            EXPECT_FLOAT_EQ(rig.find("pato1")->scaleY(), 1.0f);
            EXPECT_FLOAT_EQ(rig.find("pato2")->scaleY(), 1.0f);
            break;
    }
    // The list is down with a tick for every step so far, and the heads-up buttons are off.
    levelrig::expectListDown(rig, l, step, 5);
}

TEST_P(Level1FullPlay, FromTheLevelSelectionToLevelTwoOpen) {
    const PlayCase& c = GetParam();
    LevelRig rig(c.frame);
    // The two designs differ from each other and from design 1, which a fresh bandage wears, so a
    // mixed-up or ignored choice shows in expectStepDone.
    const int design1 = 5, design2 = 3;

    rig.toLevelSelection(c.patient);
    ASSERT_EQ(rig.screen(), "Level_Screen");
    ASSERT_EQ(rig.state().CHAR_CHOOSE, c.patient);
    EXPECT_EQ(rig.sprite("levelButton2")->imageName(), "levelscreen_level_off_2.png");
    rig.tap(kLevelButton1);
    rig.wait(0.7);
    ASSERT_EQ(rig.screen(), "Level_Screen_1");
    auto* level = rig.layer<Level_Screen_1>();
    EXPECT_EQ(rig.sprite("patientSprite")->imageName(), c.patient == 1 ? "ch_1.png" : "ch_2.png");

    const float uniform = (rig.sx() + rig.sy()) / 2;
    for (const char* b : {"settingsButton", "homeButton", "musicButton", "restartButton"})
        EXPECT_FLOAT_EQ(rig.button(b)->scaleX(), uniform) << b;

    // Where the hand pointer waits for steps 1 to 5. The array counts from 0 and steps from 1, so
    // hands[s.step] is the place for the next step: after step 1 it is hands[1], (200, 250), over
    // the bandage.
    const eng::Vec2 hands[] = {{60, 250}, {200, 250}, {335, 250}, {520, 250}, {670, 250}};
    for (const StepScript& s : playScript(design1, design2)) {
        SCOPED_TRACE(s.name);
        ASSERT_EQ(level->currentStep, s.step);
        EXPECT_EQ(rig.sprite("hintSprite")->imageName(), "L1_hint_0" + std::to_string(s.step) + ".png");
        for (const auto& stroke : s.strokes) perform(rig, stroke);
        expectStepDone(rig, s.step, design1, design2);

        // Step 5 has no next tool, and hands[5] would read past the five entries, so an empty
        // point is passed instead.
        levelrig::closeListAfter(rig, level, s.step, 5, s.step < 5 ? hands[s.step] : eng::Vec2{});
    }

    // One past the five steps: the level counts as finished.
    EXPECT_EQ(level->currentStep, 6);
    levelrig::expectCompletionUnlocks(rig, c.patient, 2);
    EXPECT_AT(rig, "charMarker", 510, 285);
}

INSTANTIATE_TEST_SUITE_P(Screens, Level1FullPlay,
                         ::testing::Values(PlayCase{"Patient1_3x4", {768, 1024}, 1},
                                           PlayCase{"Patient2_3x4", {768, 1024}, 2},
                                           PlayCase{"Patient1_9x16", {1080, 1920}, 1},
                                           PlayCase{"Patient2_9x16", {1080, 1920}, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

// The scale follows the height: 1920 / 1024 is 1.875, so the 1080 pixels of width hold 576 design
// points, and 576 / 768 gives 0.75 across while the vertical scale stays 1.
TEST(Level1FullPlayScreen, NineBySixteenNarrowsTheDesignSpace) {
    LevelRig rig({1080, 1920});
    rig.run(Level_Screen_1::createScene(rig.director(), rig.state()));
    auto* level = rig.layer<Level_Screen_1>();
    EXPECT_FLOAT_EQ(level->designScaleX, 0.75f);
    EXPECT_FLOAT_EQ(level->designScaleY, 1.0f);
    // Buttons take the mean of both scales, (0.75 + 1) / 2, which keeps them from being squeezed;
    // the foot below takes the horizontal scale as it is.
    EXPECT_FLOAT_EQ(level->settingsButton->scaleX(), 0.875f);
    EXPECT_FLOAT_EQ(rig.find("footSprite")->scaleX(), 0.75f);
}

}  // namespace
