// Level 2 played from the level selection to level 3 open, through real drags at design points, for
// each patient on a 3:4 and a 9:16 screen, with what every step changes checked as it goes.
#include <gtest/gtest.h>

#include <string>

#include "level2_play.h"

namespace {

using namespace level2;

struct PlayCase {
    const char* name;
    eng::Size frame;
    int patient;
};

class Level2FullPlay : public ::testing::TestWithParam<PlayCase> {};

// A node's plain scale.
void expectScale(LevelRig& rig, const char* name, float x, float y) {
    eng::Node* n = rig.find(name);
    ASSERT_NE(n, nullptr) << name;
    EXPECT_NEAR(n->scaleX(), x, 1e-4) << name << " scale x";
    EXPECT_NEAR(n->scaleY(), y, 1e-4) << name << " scale y";
}

void expectVisible(LevelRig& rig, std::initializer_list<const char*> names, bool visible) {
    for (const char* n : names) EXPECT_EQ(rig.find(n)->isVisible(), visible) << n;
}

// The list is down with a tick for every step so far.
void expectListDown(LevelRig& rig, int step) {
    Level_Screen_2* l = level(rig);
    EXPECT_FALSE(l->inPlay);
    EXPECT_FALSE(l->settingsButton->isEnabled());
    EXPECT_AT(rig, "toolListPanel", 384, 512);
    EXPECT_AT(rig, "listCloseButton", 618, 865);
    const eng::Vec2 shown[9] = {{350, 755}, {565, 755}, {350, 615}, {565, 615}, {350, 475},
                                {565, 475}, {350, 335}, {565, 335}, {350, 200}};
    for (int t = 1; t <= 9; ++t) {
        EXPECT_EQ(l->listTick[t - 1]->isVisible(), t <= step) << "tick " << t;
        EXPECT_AT(rig, "listTick" + std::to_string(t), shown[t - 1].x, shown[t - 1].y);
    }
    EXPECT_EQ(rig.effects("Complete.mp3"), step);
}

// A timed step: the hit, what shows during it, and the list once it is down.
template <class During>
void timedStep(LevelRig& rig, int step, int pass, const char* sound, int soundsBefore, During during) {
    ASSERT_TRUE(dragToHit(rig, kDesk[step], pathTo(step, pass))) << "step " << step << " pass " << pass;
    EXPECT_EQ(rig.effects(sound), soundsBefore + 1) << sound;
    during();
    rig.wait(hitSeconds(step) + 0.05);
    EXPECT_EQ(level(rig)->activeTool, 0);
    EXPECT_FALSE(level(rig)->hitPending());
}

TEST_P(Level2FullPlay, FromTheLevelSelectionToLevelThreeOpen) {
    const PlayCase& c = GetParam();
    LevelRig rig(c.frame);
    const float sx = rig.sx(), sy = rig.sy();
    (c.patient == 1 ? rig.state().CH1_UNLOCK_2 : rig.state().CH2_UNLOCK_2) = 1;
    rig.toLevelSelection(c.patient);
    ASSERT_EQ(rig.screen(), "Level_Screen");
    EXPECT_EQ(rig.sprite("levelButton3")->imageName(), "levelscreen_level_off_3.png");
    rig.tap(kLevelButton2);
    rig.wait(0.7);
    ASSERT_EQ(rig.screen(), "Level_Screen_2");
    Level_Screen_2* l = level(rig);
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->currentStep, 1);

    // Pages 2 and 3 wait beyond the right edge on every screen.
    for (const char* n : {"deskCream", "deskPlaster", "deskSoi", "deskPato"})
        EXPECT_GT(rig.find(n)->boundingBox().origin.x, rig.director().visibleSize().width) << n;

    auto afterClose = [&](int stepNow) {
        EXPECT_TRUE(l->inPlay);
        EXPECT_TRUE(l->settingsButton->isEnabled());
        EXPECT_AT(rig, "toolListPanel", 384, 1536);
        ASSERT_EQ(l->currentStep, stepNow);
        EXPECT_EQ(rig.sprite("hintSprite")->imageName(), "L2_hint_0" + std::to_string(stepNow) + ".png");
        EXPECT_TRUE(rig.find("handPointer")->isVisible());
        const eng::Vec2 hand = rig.at("handPointer");
        EXPECT_NEAR(hand.x, kHand[stepNow].x, 0.05);
        EXPECT_GE(hand.y, kHand[stepNow].y - 0.05);
        EXPECT_LE(hand.y, kHand[stepNow].y + 10.05);
    };

    // Step 1: the x-ray shows the bones for 2 s, then goes.
    timedStep(rig, 1, 0, "camera_sound_effect.mp3", 0, [&] {
        EXPECT_EQ(rig.sprite("xrayPlate")->imageName(), "L2_x-ray_02.png");
        EXPECT_AT(rig, "xrayPlate", 382, 612);
    });
    EXPECT_AT(rig, "xrayPlate", 5000, 5000);
    EXPECT_TRUE(rig.find("deskXray")->isVisible());
    EXPECT_FALSE(rig.find("cutLine")->isVisible());
    rig.wait(1.2);
    expectListDown(rig, 1);
    closeList(rig);
    afterClose(2);
    EXPECT_TRUE(rig.find("cutLine")->isVisible());

    // Step 2: 255 strokes paint the overlay in; no pause, no sound of its own.
    const int effectsBefore = rig.allEffects();
    paint(rig, 254);
    EXPECT_EQ(rig.find("teachOverlay")->opacity(), 254);
    EXPECT_FALSE(l->listTick[1]->isVisible());
    paint(rig, 1);
    EXPECT_EQ(rig.find("teachOverlay")->opacity(), 255);
    EXPECT_TRUE(l->listTick[1]->isVisible());
    EXPECT_AT(rig, "germRemoverTool", 5000, 5000);
    // Two pick-ups and the stars.
    EXPECT_EQ(rig.allEffects(), effectsBefore + 3);
    rig.wait(1.2);
    expectListDown(rig, 2);
    closeList(rig);
    afterClose(3);

    // Step 3: the cutter runs down the line and the cut opens to half its width.
    // (Two frames of each animation have run when these are looked at.)
    timedStep(rig, 3, 0, "Mask.mp3", 0, [&] {
        EXPECT_NEAR(rig.at("cutterTool").x, 422, 0.05);
        EXPECT_NEAR(rig.at("cutterTool").y, 546, 4);
    });
    expectScale(rig, "legCut", 0.5f * sx, sy);
    EXPECT_FALSE(rig.find("cutLine")->isVisible());
    EXPECT_AT(rig, "cutterTool", 5000, 5000);
    rig.wait(1.2);
    expectListDown(rig, 3);
    closeList(rig);
    afterClose(4);

    // Step 4: the first scissors stay in the cut, turned; their desk icon comes back.
    timedStep(rig, 4, 0, "Mask.mp3", 1, [&] {
        EXPECT_EQ(l->scissors1Placed, 1);
        EXPECT_FLOAT_EQ(rig.find("scissors1Tool")->rotation(), 95);
    });
    EXPECT_AT(rig, "scissors1Tool", 275, 540);
    EXPECT_TRUE(rig.find("deskScissors1")->isVisible());
    rig.wait(1.2);
    expectListDown(rig, 4);
    closeList(rig);
    afterClose(5);

    // Step 5: the second pair, then both spread the cut fully open behind the list.
    timedStep(rig, 5, 0, "Mask.mp3", 2, [&] {
        EXPECT_EQ(l->scissors2Placed, 1);
        EXPECT_AT(rig, "scissors2Tool", 473, 545);
        EXPECT_FLOAT_EQ(rig.find("scissors2Tool")->rotation(), -90);
    });
    rig.wait(1.2);
    expectListDown(rig, 5);
    EXPECT_AT(rig, "scissors1Tool", 268, 540);
    EXPECT_AT(rig, "scissors2Tool", 480, 545);
    expectScale(rig, "legCut", sx, sy);
    EXPECT_TRUE(rig.find("deskScissors2")->isVisible());
    closeList(rig);
    afterClose(6);

    // The close-up, at its plain scale on every screen, and desk page 2.
    expectScale(rig, "legCloseup", 1, 1);
    expectScale(rig, "bgSprite", sx, sy);
    expectVisible(rig, {"footSprite1", "footSprite2", "teachOverlay", "legCut"}, false);
    EXPECT_AT(rig, "scissors1Tool", 5500, 5500);
    EXPECT_AT(rig, "scissors2Tool", 5500, 5500);
    const std::pair<const char*, eng::Vec2> page2[] = {
        {"deskXray", {-668, 100}},      {"deskGermRemover", {-513, 100}}, {"deskCutter", {-368, 105}},
        {"deskScissors1", {-218, 100}}, {"deskScissors2", {-83, 100}},    {"deskCream", {184, 100}},
        {"deskPlaster", {584, 100}},    {"deskSoi", {918, 100}},          {"deskPato", {1368, 100}}};
    for (const auto& [n, p] : page2) EXPECT_AT(rig, n, p.x, p.y);

    // Step 6: the squeezed tube puts the cream on, growing to the plain scale 1.
    timedStep(rig, 6, 0, "Pimple Burst.mp3", 0, [&] {
        EXPECT_EQ(rig.sprite("creamTool")->imageName(), "L2_cream_desk_02.png");
        EXPECT_NEAR(rig.at("creamTool").x, 350, 2);
        EXPECT_NEAR(rig.at("creamTool").y, 445, 2);
    });
    expectScale(rig, "creamBlob", 1, 1);
    EXPECT_EQ(rig.sprite("creamTool")->imageName(), "L2_cream_desk_01.png");
    EXPECT_AT(rig, "creamTool", 5000, 5000);
    rig.wait(1.2);
    expectListDown(rig, 6);
    closeList(rig);
    afterClose(7);

    // Step 7: the plaster on the cream; the held plaster is gone for good.
    timedStep(rig, 7, 0, "Slide.mp3", 0, [&] {
        EXPECT_TRUE(rig.find("legPlaster")->isVisible());
        EXPECT_FALSE(rig.find("plasterTool")->isVisible());
    });
    EXPECT_AT(rig, "plasterTool", 5000, 5000);
    EXPECT_FALSE(rig.find("plasterTool")->isVisible());
    rig.wait(1.2);
    expectListDown(rig, 7);
    closeList(rig);
    afterClose(8);

    // Back to the foot as step 5 left it, and desk page 3.
    expectScale(rig, "legCloseup", 0, 0);
    expectVisible(rig, {"creamBlob", "legPlaster"}, false);
    expectVisible(rig, {"footSprite1", "footSprite2", "teachOverlay", "legCut"}, true);
    EXPECT_EQ(rig.find("teachOverlay")->opacity(), 255);
    expectScale(rig, "legCut", sx, sy);
    const std::pair<const char*, eng::Vec2> page3[] = {{"deskCream", {-584, 100}},
                                                       {"deskPlaster", {-184, 100}},
                                                       {"deskSoi", {150, 100}},
                                                       {"deskPato", {600, 100}},
                                                       {"deskXray", {-668, 100}}};
    for (const auto& [n, p] : page3) EXPECT_AT(rig, n, p.x, p.y);

    // Step 8: four passes; each moves the target for the next and changes the cut's stage.
    const eng::Vec2 passTarget[4] = {{375, 575}, {375, 540}, {375, 500}, {375, 480}};
    for (int p = 0; p < 4; ++p) {
        SCOPED_TRACE("pass " + std::to_string(p + 1));
        timedStep(rig, 8, p, "Mask.mp3", 3 + p, [&] {
            EXPECT_AT(rig, "soiPassTarget", passTarget[p].x, passTarget[p].y);
            EXPECT_NEAR(rig.find("soiTool")->rotation(), -45, 4);
        });
        EXPECT_EQ(l->soiPassCount, p + 1);
        EXPECT_EQ(rig.sprite("legCut")->imageName(), "L2_lag_cut_0" + std::to_string(p + 2) + ".png");
        EXPECT_AT(rig, "soiTool", 5000, 5000);
        EXPECT_FLOAT_EQ(rig.find("soiTool")->rotation(), 0);
        EXPECT_FALSE(rig.find("handPointer")->isVisible());
        EXPECT_EQ(l->listTick[7]->isVisible(), p == 3);
    }
    rig.wait(1.2);
    expectListDown(rig, 8);
    closeList(rig);
    afterClose(9);

    // Step 9: four strips; the first unrolls, the others appear across the cut.
    for (int p = 0; p < 4; ++p) {
        SCOPED_TRACE("strip " + std::to_string(p + 1));
        timedStep(rig, 9, p, "Slide.mp3", 1 + p, [&] { EXPECT_AT(rig, "dragHintHand", 5000, 5000); });
        // Parked between strips, it keeps its pulse for the next one.
        EXPECT_EQ(rig.find("dragHintHand")->numberOfRunningActions(), 1u);
        EXPECT_EQ(l->patoCount, p + 1);
        expectScale(rig, "pato1", sx, sy);
        EXPECT_EQ(rig.find("pato2")->isVisible(), p >= 1);
        EXPECT_EQ(rig.find("pato3")->isVisible(), p >= 2);
        EXPECT_EQ(rig.find("pato4")->isVisible(), p >= 3);
        EXPECT_EQ(rig.sprite("patoTool")->imageName(), "L2_pato_01_02.png");
        EXPECT_AT(rig, "patoTool", 5000, 5000);
    }
    rig.wait(1.2);
    expectListDown(rig, 9);
    closeList(rig);

    EXPECT_EQ(l->currentStep, 10);
    EXPECT_FALSE(rig.find("handPointer")->isVisible());
    levelrig::expectCompletionUnlocks(rig, c.patient, 3);
}

INSTANTIATE_TEST_SUITE_P(Screens, Level2FullPlay,
                         ::testing::Values(PlayCase{"Patient1_3x4", {768, 1024}, 1},
                                           PlayCase{"Patient2_3x4", {768, 1024}, 2},
                                           PlayCase{"Patient1_9x16", {1080, 1920}, 1},
                                           PlayCase{"Patient2_9x16", {1080, 1920}, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
