// Level 4 played start to finish from the level selection, through real drags at design points, for
// each patient and on a 3:4 and a 9:16 screen; it ends with level 5 open and saved.
#include <gtest/gtest.h>

#include "../level_rig.h"
#include "engine/store.h"
#include "level4_play.h"
#include "levels/level4/Level_Screen_4.h"

namespace {

using levelrig::LevelRig;
using namespace level4;

// One run of the play. The name becomes part of the test's name, so it has to be unique. A patient
// of 1 selects the first patient's unlock flag and pictures, and any other value selects the
// second's.
struct PlayCase {
    const char* name;
    eng::Size frame;
    int patient;
};

class Level4FullPlay : public ::testing::TestWithParam<PlayCase> {};

// Checks the view through two signs that must agree, the close-up's visibility and the foot's
// picture. The full view is checked no further. The close-up must also have the patient and face
// parked at (5000, 5000) and the dust and nail marks in place.
void expectCloseup(LevelRig& rig, bool on) {
    EXPECT_EQ(rig.find("footCloseup")->isVisible(), on);
    EXPECT_EQ(rig.sprite("footSprite")->imageName(), on ? "foot_character_01.png" : "foot_character.png");
    if (!on)
        return;
    EXPECT_AT(rig, "patientSprite", 5000, 5000);
    EXPECT_AT(rig, "expressionSprite", 5000, 5000);
    // All six layers lie on the one spot that kDust in level4_play.h aims at.
    for (const char* n : {"dryerDust1", "dryerDust2", "dryerDust3", "creamDust1", "creamDust2", "creamDust3"})
        EXPECT_AT(rig, n, 375, 452);
    for (const char* n : {"nailScratch1", "nailScratch2", "nailScratch3"}) EXPECT_AT(rig, n, 332, 766);
}

// What each step must have left behind once its tool list is down.
void expectStepDone(LevelRig& rig, int step, int patient) {
    auto* l = rig.layer<Level_Screen_4>();
    switch (step) {
        case 1:
            EXPECT_EQ(rig.sprite("iceSprite")->imageName(), "L4_ice_010.png");
            // The ice is parked at (8000, 8000), unlike the tools, which go to (5000, 5000).
            EXPECT_AT(rig, "iceSprite", 8000, 8000);
            EXPECT_AT(rig, "hammerTool", 5000, 5000);
            EXPECT_FLOAT_EQ(rig.find("hammerTool")->rotation(), 0.0f);
            // Counted now because step 2 uses the same file for its rubbing loop.
            EXPECT_EQ(rig.effects("towel touch.mp3"), 1);
            expectCloseup(rig, false);
            EXPECT_EQ(rig.sprite("patientSprite")->imageName(), patient == 1 ? "ch_1.png" : "ch_2.png");
            break;
        case 2:
            EXPECT_EQ(l->scratchDone1 + l->scratchDone2 + l->scratchDone3, 3);
            for (const char* n : {"legScratch1", "legScratch2", "legScratch3"})
                EXPECT_EQ(rig.find(n)->opacity(), 0) << n;
            // The level's own flag and the audio's list are both checked, since a cleared flag
            // alone would not prove that the loop stopped.
            EXPECT_FALSE(l->towelSound.on);
            EXPECT_TRUE(rig.audio().activeLoops().empty());
            // The close-up waits for the list to close.
            expectCloseup(rig, false);
            break;
        case 3:
            expectCloseup(rig, true);
            for (const char* n : {"dryerDust1", "dryerDust2", "dryerDust3"})
                EXPECT_EQ(rig.find(n)->opacity(), 0) << n;
            EXPECT_AT(rig, "dryerParticles", 5000, 5000);
            EXPECT_AT(rig, "dryerTool", 5000, 5000);
            break;
        case 4:
            EXPECT_EQ(l->creamDone1 + l->creamDone2 + l->creamDone3, 3);
            EXPECT_EQ(l->creamPatchIndex, 3);
            for (const char* n : {"creamPatch1", "creamPatch2", "creamPatch3"}) EXPECT_AT(rig, n, 5000, 5000);
            for (const char* n : {"creamDust1", "creamDust2", "creamDust3"})
                EXPECT_EQ(rig.find(n)->opacity(), 0) << n;
            // One burst a patch, because the script fills them one at a time. Two patches filling
            // on the same move share a single burst.
            EXPECT_EQ(rig.effects("Pimple Burst.mp3"), 3);
            // The stick is hidden while a filled patch fades, so it must have come back.
            EXPECT_TRUE(rig.find("creamStickTool")->isVisible());
            break;
        case 5:
            EXPECT_EQ(rig.find("nailPato")->opacity(), 255);
            EXPECT_AT(rig, "nailPato", 323, 742);
            EXPECT_TRUE(rig.find("nailScratch1")->isVisible());
            EXPECT_AT(rig, "patoTool", 5000, 5000);
            EXPECT_EQ(rig.effects("Mask.mp3"), 1);
            break;
    }
    EXPECT_FALSE(l->inPlay);
    EXPECT_EQ(l->activeTool, 0);
    EXPECT_AT(rig, "toolListPanel", 384, 512);
    EXPECT_AT(rig, "listCloseButton", 618, 865);
    // Ticks add up and the array counts from 0: after step 3, listTick[0] to listTick[2] show and
    // the last two stay hidden.
    for (int t = 1; t <= 5; ++t) EXPECT_EQ(l->listTick[t - 1]->isVisible(), t <= step) << "tick " << t;
    // A running total over the whole play, so it equals the step only if each step sounded once on
    // this same rig.
    EXPECT_EQ(rig.effects("Complete.mp3"), step);
    EXPECT_FALSE(l->settingsButton->isEnabled());
}

TEST_P(Level4FullPlay, FromTheLevelSelectionToLevelFiveOpen) {
    const PlayCase& c = GetParam();
    LevelRig rig(c.frame);
    (c.patient == 1 ? rig.state().CH1_UNLOCK_4 : rig.state().CH2_UNLOCK_4) = 1;

    rig.toLevelSelection(c.patient);
    ASSERT_EQ(rig.screen(), "Level_Screen");
    // Level 5 must start out locked, or the unlock check at the end would prove nothing.
    EXPECT_EQ(rig.sprite("levelButton5")->imageName(), "levelscreen_level_off_5.png");
    rig.tap(kLevelButton4);
    rig.wait(0.7);
    ASSERT_EQ(rig.screen(), "Level_Screen_4");
    auto* level = rig.layer<Level_Screen_4>();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(rig.sprite("patientSprite")->imageName(), c.patient == 1 ? "ch_1.png" : "ch_2.png");
    if (c.patient == 1)
        EXPECT_AT(rig, "expressionSprite", 577.68f, 640.79f);
    else
        EXPECT_AT(rig, "expressionSprite", 565.70f, 685.71f);

    // Indexed by the step just finished, which gives the next tool's place: after step 1, hands[1]
    // is (200, 250), near the remover. The first entry is never read.
    const eng::Vec2 hands[] = {{60, 250}, {200, 250}, {335, 250}, {520, 250}, {670, 250}};
    for (const StepScript& s : playScript()) {
        SCOPED_TRACE(s.name);
        // Stops the test here, since strokes meant for another step would only add misleading
        // failures.
        ASSERT_EQ(level->currentStep, s.step);
        EXPECT_EQ(rig.sprite("hintSprite")->imageName(), "L4_hint_0" + std::to_string(s.step) + ".png");
        for (const auto& stroke : s.strokes) perform(rig, stroke);
        expectStepDone(rig, s.step, c.patient);

        closeList(rig);
        EXPECT_TRUE(level->inPlay);
        EXPECT_AT(rig, "toolListPanel", 384, 1536);
        // Step 5 has no next tool, and hands[5] would be past the end of the array.
        if (s.step < 5) {
            EXPECT_EQ(level->currentStep, s.step + 1);
            const eng::Vec2 hand = rig.at("handPointer");
            EXPECT_NEAR(hand.x, hands[s.step].x, 0.05);
            // The hand may be caught anywhere in a 10-point vertical range, so y can be from
            // 249.95 to 260.05 while x stays fixed.
            EXPECT_GE(hand.y, hands[s.step].y - 0.05);
            EXPECT_LE(hand.y, hands[s.step].y + 10.05);
        }
        // Closing the list after step 2 brings the close-up and lays out the patches, still
        // transparent because cream raises their opacity from 0.
        if (s.step == 2) {
            expectCloseup(rig, true);
            EXPECT_AT(rig, "creamPatch1", 350, 562);
            EXPECT_AT(rig, "creamPatch2", 370, 453);
            EXPECT_AT(rig, "creamPatch3", 323, 351);
            for (const char* n : {"creamPatch1", "creamPatch2", "creamPatch3"})
                EXPECT_EQ(rig.find(n)->opacity(), 0);
        }
    }

    // One past the last step, as closing the fifth list advances the counter too.
    EXPECT_EQ(level->currentStep, 6);
    levelrig::expectCompletionUnlocks(rig, c.patient, 5);
    // Nothing the level started is still sounding.
    EXPECT_TRUE(rig.audio().activeLoops().empty());
}

// Two patients on two screens. Names say 3x4 rather than 3:4 because GoogleTest accepts only
// letters, digits and underscores there.
INSTANTIATE_TEST_SUITE_P(Screens, Level4FullPlay,
                         ::testing::Values(PlayCase{"Patient1_3x4", {768, 1024}, 1},
                                           PlayCase{"Patient2_3x4", {768, 1024}, 2},
                                           PlayCase{"Patient1_9x16", {1080, 1920}, 1},
                                           PlayCase{"Patient2_9x16", {1080, 1920}, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
