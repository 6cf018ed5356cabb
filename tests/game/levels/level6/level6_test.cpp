// Level 6 played from the level selection to its end through real drags at design points, for each
// patient on a 3:4 and a 9:16 screen; then what a careless build gets wrong: the zoom's gap, another
// step's tool, misses, re-picks in the duster's and the cutter's gaps, a falling fragment brushed
// again, two spots under one tip, input paused during the timed hits while the heads-up buttons
// still work.
#include <gtest/gtest.h>

#include <string>

#include "../level_rig.h"
#include "levels/level6/Level_Screen_6.h"

namespace {

using levelrig::LevelRig;

// Desk places after the zoom, and the buttons.
constexpr eng::Vec2 kMagnifier{384, 120}, kSpray{80, 100}, kCleaner{230, 100}, kCream{384, 100},
    kDuster{525, 110}, kCutter{685, 110};
constexpr eng::Vec2 kListClose{618, 865}, kCompleteButton{384, 410}, kSettings{54, 812}, kHome{54, 712};

// The finger that puts a tool's marker on a target: the marker sits at finger + offset.
eng::Vec2 finger(eng::Vec2 target, eng::Vec2 markerOffset) {
    return {target.x - markerOffset.x, target.y - markerOffset.y};
}
const eng::Vec2 kOnScratch = finger({332, 766}, {0, 140});
const eng::Vec2 kOnDust[3] = {finger({430, 490}, {-50, 85}), finger({300, 490}, {-50, 85}),
                              finger({345, 375}, {-50, 85})};
// Ways round the other spots to each one.
const std::vector<eng::Vec2> kToDust[3] = {
    {kSpray, {650, 200}, kOnDust[0]}, {kSpray, {200, 405}, kOnDust[1]}, {kSpray, kOnDust[2]}};
const eng::Vec2 kOnDirt = finger({403, 648}, {-10, 120});
const eng::Vec2 kOnCream[3] = {finger({477, 666}, {-30, 90}), finger({430, 680}, {-30, 90}),
                               finger({370, 680}, {-30, 90})};
const eng::Vec2 kOnFragment[2] = {finger({307, 680}, {-35, 130}), finger({508, 645}, {-35, 130})};
const eng::Vec2 kOnCutterTarget = finger({433, 728}, {-60, 150});

Level_Screen_6* openLevel6(LevelRig& rig) {
    rig.run(Level_Screen_6::createScene(rig.director(), rig.state()));
    return rig.layer<Level_Screen_6>();
}

void zoom(LevelRig& rig) {
    rig.drag({kMagnifier, kOnScratch}, 12);
    rig.wait(1.1);
}

void closeList(LevelRig& rig) {
    rig.tap(kListClose);
    rig.wait(1.5);
}

// Level 6 at the start of `step` with its list closed.
Level_Screen_6* level6At(LevelRig& rig, int step) {
    Level_Screen_6* l = openLevel6(rig);
    if (step >= 1)
        zoom(rig);
    if (step >= 2) {
        for (const auto& way : kToDust) {
            rig.drag(way, 12);
            rig.wait(2.1);
        }
        rig.wait(1.1);
        closeList(rig);
    }
    if (step >= 3) {
        rig.drag({kCleaner, kOnDirt, {kOnDirt.x + 40, kOnDirt.y}}, 12, 260);
        rig.wait(1.1);
        closeList(rig);
    }
    if (step >= 4) {
        for (eng::Vec2 spot : kOnCream) {
            rig.drag({kCream, spot}, 12);
            rig.wait(2.1);
        }
        rig.wait(2.1);
        closeList(rig);
    }
    if (step >= 5) {
        rig.drag({kDuster, kOnFragment[0], kOnFragment[1]}, 12);
        rig.wait(2.2);
        closeList(rig);
    }
    return l->currentStep == step ? l : nullptr;
}

struct PlayCase {
    const char* name;
    eng::Size frame;
    int patient;
};

class Level6FullPlay : public ::testing::TestWithParam<PlayCase> {};

TEST_P(Level6FullPlay, FromTheLevelSelectionToTheEndStoringNothing) {
    const PlayCase& c = GetParam();
    LevelRig rig(c.frame);
    // Open in memory only: the save must stay as it is.
    rig.state().CH1_UNLOCK_6 = rig.state().CH2_UNLOCK_6 = 1;
    rig.toLevelSelection(c.patient);
    rig.tap({496.81f, 743.62f});
    rig.wait(0.7);
    ASSERT_EQ(rig.screen(), "Level_Screen_6");
    auto* l = rig.layer<Level_Screen_6>();
    EXPECT_EQ(rig.find("patientSprite"), nullptr);  // the same foot for both patients
    EXPECT_EQ(l->currentStep, 0);
    EXPECT_EQ(rig.sprite("hintSprite")->imageName(), "L6_hit_01.png");

    // Step 0: the zoom runs a second with the desk sliding, then the close-up; no list.
    rig.drag({kMagnifier, kOnScratch}, 12);
    EXPECT_EQ(rig.effects("Complete.mp3"), 0);
    rig.wait(0.5);
    EXPECT_GT(rig.find("bgSprite")->scaleX(), 1.0f);
    rig.wait(0.6);
    EXPECT_EQ(l->currentStep, 1);
    EXPECT_TRUE(l->inPlay);
    EXPECT_EQ(rig.effects("Complete.mp3"), 1);
    for (const char* n :
         {"magnifierTool", "footCloseup", "nailScratch1", "nailScratch2", "nailScratch3", "bgSprite"}) {
        EXPECT_FLOAT_EQ(rig.find(n)->scaleX(), 1.0f) << n;
        EXPECT_FLOAT_EQ(rig.find(n)->scaleY(), 1.0f) << n;
    }
    EXPECT_AT(rig, "footSprite", 5000, 5000);
    EXPECT_AT(rig, "footCloseup", 409, 650);
    EXPECT_AT(rig, "deskMagnifier", -384, 120);
    EXPECT_AT(rig, "deskSpray", 80, 100);
    EXPECT_AT(rig, "deskCutter", 685, 110);
    EXPECT_EQ(rig.sprite("bgSprite")->imageName(), "L6_bg_02.png");
    EXPECT_EQ(rig.sprite("footCloseup")->imageName(), "L6_nail.png");
    EXPECT_EQ(rig.sprite("nailScratch1")->imageName(), "L6_nail_cut_01.png");
    for (const char* n : {"magnifierFrame", "longNail", "sprayDust1", "nailFragment1", "nailDirt3"})
        EXPECT_TRUE(rig.find(n)->isVisible()) << n;
    EXPECT_EQ(rig.sprite("hintSprite")->imageName(), "L6_hit_02.png");
    EXPECT_NEAR(rig.at("handPointer").x, 80, 0.05);
    EXPECT_FALSE(rig.find("listTick1")->isVisible());
    EXPECT_AT(rig, "toolListPanel", 384, 1536);

    // Step 1: each dust spot its own 2 s mist; the list after the third.
    for (int n = 0; n < 3; ++n) {
        rig.drag(kToDust[n], 12);
        const std::string dust = "sprayDust" + std::to_string(n + 1);
        EXPECT_EQ(l->sprayDustIndex, n + 1);
        EXPECT_EQ(rig.sprite("sprayTool")->imageName(), "L6_spray_02.png");
        rig.wait(2.1);
        EXPECT_AT(rig, dust, 8000, 8000);
        EXPECT_EQ(rig.find(dust)->opacity(), 0);
    }
    EXPECT_EQ(rig.effects("Mask.mp3"), 3);
    EXPECT_EQ(l->dustDone1 + l->dustDone2 + l->dustDone3, 3);
    rig.wait(1.1);
    EXPECT_FALSE(l->inPlay);
    EXPECT_TRUE(rig.find("listTick1")->isVisible());
    closeList(rig);
    EXPECT_EQ(l->currentStep, 2);
    EXPECT_EQ(rig.sprite("hintSprite")->imageName(), "L6_hit_03.png");

    // Step 2: the dirt fades one step a move, over two drags; the 255th move ends it.
    rig.drag({kCleaner, kOnDirt, {kOnDirt.x + 40, kOnDirt.y}}, 12, 100);
    const int afterFirst = rig.find("nailDirt1")->opacity();
    EXPECT_GT(afterFirst, 0);
    EXPECT_LT(afterFirst, 255);
    EXPECT_EQ(rig.find("nailDirt3")->opacity(), afterFirst);
    EXPECT_EQ(l->activeTool, 0);
    rig.drag({kCleaner, kOnDirt, {kOnDirt.x + 40, kOnDirt.y}}, 12, 200);
    EXPECT_EQ(rig.find("nailDirt1")->opacity(), 0);
    EXPECT_EQ(rig.find("nailDirt2")->opacity(), 0);
    rig.wait(1.1);
    EXPECT_TRUE(rig.find("listTick2")->isVisible());
    closeList(rig);
    EXPECT_EQ(l->currentStep, 3);

    // Step 3: cream on each spot; the list a second after the third.
    const char* creamed[3] = {"L6_nail_cream_01.png", "L6_nail_cream_02.png", "L6_nail_cream_03.png"};
    for (int n = 0; n < 3; ++n) {
        rig.drag({kCream, kOnCream[n]}, 12);
        EXPECT_EQ(l->creamSpotIndex, n + 1);
        rig.wait(1.05);
        EXPECT_FLOAT_EQ(rig.find("creamBlob" + std::to_string(n + 1))->scaleX(), 1.0f);
        EXPECT_EQ(rig.sprite("nailScratch" + std::to_string(n + 1))->imageName(), creamed[n]);
        rig.wait(1.05);
        EXPECT_AT(rig, "creamSpot" + std::to_string(n + 1), 5000, 5000);
    }
    EXPECT_EQ(rig.effects("Pimple Burst.mp3"), 3);
    rig.wait(1.0);
    EXPECT_EQ(rig.find("nailScratch3")->opacity(), 0);
    rig.wait(1.1);
    EXPECT_TRUE(rig.find("listTick3")->isVisible());
    closeList(rig);
    EXPECT_EQ(l->currentStep, 4);

    // Step 4: one stroke brushes both fragments off; a falling one still under the duster is
    // brushed again, with its sound.
    rig.drag({kDuster, kOnFragment[0], kOnFragment[1]}, 12);
    EXPECT_EQ(l->fragmentDone1 + l->fragmentDone2, 2);
    const int brushed = rig.effects("Twizzer.mp3");
    EXPECT_GE(brushed, 2);
    rig.wait(1.05);
    EXPECT_AT(rig, "nailFragment1", 307, -20);
    EXPECT_AT(rig, "nailFragment2", 508, -55);
    rig.wait(1.1);
    EXPECT_TRUE(rig.find("listTick4")->isVisible());
    closeList(rig);
    EXPECT_EQ(l->currentStep, 5);

    // Step 5: two cuts, then the long nail falls.
    rig.drag({kCutter, kOnCutterTarget}, 12);
    EXPECT_EQ(rig.effects("Twizzer.mp3"), brushed + 1);
    rig.wait(1.05);
    EXPECT_EQ(rig.effects("Twizzer.mp3"), brushed + 2);
    EXPECT_AT(rig, "cutterTool", 427, 866);
    rig.wait(2.1);
    EXPECT_AT(rig, "longNail", 409, -50);
    EXPECT_AT(rig, "cutterTool", 5000, 5000);
    rig.wait(1.1);
    EXPECT_TRUE(rig.find("listTick5")->isVisible());
    closeList(rig);
    EXPECT_EQ(l->currentStep, 6);
    EXPECT_AT(rig, "completeFrame", 384, 512);

    rig.tap(kCompleteButton);
    rig.wait(0.7);
    EXPECT_EQ(rig.screen(), "Level_Screen");
    EXPECT_EQ(rig.storeText(), "");  // the last level opens nothing
    EXPECT_EQ(rig.state().CH1_UNLOCK_2 + rig.state().CH2_UNLOCK_2, 0);
}

INSTANTIATE_TEST_SUITE_P(Screens, Level6FullPlay,
                         ::testing::Values(PlayCase{"Patient1_3x4", {768, 1024}, 1},
                                           PlayCase{"Patient2_3x4", {768, 1024}, 2},
                                           PlayCase{"Patient1_9x16", {1080, 1920}, 1},
                                           PlayCase{"Patient2_9x16", {1080, 1920}, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Level6, TheLooseFragmentsLieAboveTheCloseUp) {
    LevelRig rig;
    level6At(rig, 1);
    for (const char* n : {"nailFragment1", "nailFragment2"})
        EXPECT_GT(rig.find(n)->localZOrder(), rig.find("footCloseup")->localZOrder()) << n;
}

// A fragment the duster reaches again while it falls is hit again: its sound once more and a new
// 1 s fall from where it is. The step still ends once, when both are down.
TEST(Level6, AFallingFragmentUnderTheDusterAgainIsBrushedAgain) {
    LevelRig rig;
    Level_Screen_6* l = level6At(rig, 4);
    ASSERT_NE(l, nullptr);
    const eng::Vec2 dusterTip{-35, 130};
    rig.down(kDuster);
    rig.frame();
    rig.move(kOnFragment[0]);
    rig.frame();
    EXPECT_EQ(l->fragmentDone1, 1);
    EXPECT_EQ(rig.effects("Twizzer.mp3"), 1);

    // Caught up with halfway down: brushed again.
    rig.wait(0.5);
    const eng::Vec2 falling = rig.at("nailFragment1");
    ASSERT_LT(falling.y, 600.0f);
    rig.move(finger(falling, dusterTip));
    rig.frame();
    EXPECT_EQ(rig.effects("Twizzer.mp3"), 2);
    EXPECT_EQ(l->fragmentDone2, 0);
    EXPECT_TRUE(l->inPlay);
    // The new fall lasts its own second: the first would have ended by now.
    rig.wait(0.6);
    EXPECT_GT(rig.at("nailFragment1").y, -20.0f + 1.0f);
    rig.wait(0.5);
    EXPECT_AT(rig, "nailFragment1", 307, -20);

    // The second fragment ends the step, once: one tick, one list, one round of stars.
    const int stars = rig.effects("Complete.mp3");
    rig.move(kOnFragment[1]);
    rig.frame();
    EXPECT_EQ(rig.effects("Twizzer.mp3"), 3);
    EXPECT_EQ(l->activeTool, 0);
    rig.move(kOnFragment[1]);
    rig.up(kOnFragment[1]);
    rig.wait(1.1);
    EXPECT_EQ(rig.effects("Twizzer.mp3"), 3);
    EXPECT_EQ(rig.effects("Complete.mp3"), stars + 1);
    EXPECT_TRUE(rig.find("listTick4")->isVisible());
    EXPECT_FALSE(l->inPlay);
    rig.wait(1.1);  // the list slides down
    closeList(rig);
    EXPECT_EQ(l->currentStep, 5);
}

TEST(Level6, TwoDustSpotsUnderTheTipTakeOneMistAtATime) {
    LevelRig rig;
    Level_Screen_6* l = level6At(rig, 1);
    ASSERT_NE(l, nullptr);
    // Spot 2 brought under spot 1 for the test: one move overlaps both.
    l->sprayDust[1]->setPosition(l->sprayDust[0]->position());
    rig.drag({kSpray, {650, 200}, kOnDust[0]}, 12);
    EXPECT_EQ(l->sprayDustIndex, 1);
    EXPECT_EQ(l->dustDone2, 0);
    EXPECT_EQ(rig.effects("Mask.mp3"), 1);
    rig.wait(2.1);
    EXPECT_TRUE(l->inPlay);
    EXPECT_EQ(rig.effects("Complete.mp3"), 1);  // the zoom's stars only
}

// In the second between a step's end and its list, its tool is not picked up again.
struct GapCase {
    const char* name;
    int step;
    eng::Vec2 desk;
    std::vector<eng::Vec2> again;
};

class Level6Gaps : public ::testing::TestWithParam<GapCase> {};

TEST_P(Level6Gaps, TheToolCannotBeTakenAgainBeforeTheList) {
    const GapCase& c = GetParam();
    LevelRig rig;
    Level_Screen_6* l = level6At(rig, c.step);
    ASSERT_NE(l, nullptr);
    if (c.step == 4) {
        rig.drag({kDuster, kOnFragment[0], kOnFragment[1]}, 12);
    } else {
        rig.drag({kCutter, kOnCutterTarget}, 12);
        rig.wait(2.05);
    }
    const int twizzers = rig.effects("Twizzer.mp3");
    const int stars = rig.effects("Complete.mp3");
    rig.drag(c.again, 6);
    EXPECT_EQ(l->activeTool, 0);
    EXPECT_EQ(rig.effects("Twizzer.mp3"), twizzers);
    rig.wait(2.2);
    EXPECT_EQ(rig.effects("Complete.mp3"), stars);
    EXPECT_FALSE(l->inPlay);
    closeList(rig);
    EXPECT_EQ(l->currentStep, c.step + 1);
    EXPECT_EQ(l->pendingCalls(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Steps, Level6Gaps,
                         ::testing::Values(GapCase{"Duster", 4, kDuster, {kDuster, {342, 550}, {543, 515}}},
                                           GapCase{"Cutter", 5, kCutter, {kCutter, kOnCutterTarget}}),
                         [](const auto& info) { return std::string(info.param.name); });

// During every timed hit the level ignores touches and the back key; the heads-up menu still answers.
struct PauseCase {
    const char* name;
    int step;
    std::vector<eng::Vec2> hit;
    float seconds;
};

class Level6Pauses : public ::testing::TestWithParam<PauseCase> {};

TEST_P(Level6Pauses, InputWaitsButTheHeadsUpButtonsWork) {
    const PauseCase& c = GetParam();
    LevelRig rig;
    Level_Screen_6* l = level6At(rig, c.step);
    ASSERT_NE(l, nullptr);
    rig.drag(c.hit, 12);
    ASSERT_TRUE(l->hitPending());
    rig.back();
    rig.wait(0.6);
    EXPECT_EQ(rig.screen(), "Level_Screen_6");
    rig.tap(kSettings);
    rig.wait(0.6);
    EXPECT_FALSE(l->settingsClosed);
    rig.wait(c.seconds);
    EXPECT_FALSE(l->hitPending());
    rig.tap(kHome);
    rig.wait(0.7);
    EXPECT_EQ(rig.screen(), "HelloWorld");
}

INSTANTIATE_TEST_SUITE_P(Steps, Level6Pauses,
                         ::testing::Values(PauseCase{"Magnifier", 0, {kMagnifier, kOnScratch}, 0.5f},
                                           PauseCase{"Spray", 1, kToDust[1], 1.5f},
                                           PauseCase{"Cream", 3, {kCream, kOnCream[0]}, 1.5f},
                                           PauseCase{"Cutter", 5, {kCutter, kOnCutterTarget}, 1.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
