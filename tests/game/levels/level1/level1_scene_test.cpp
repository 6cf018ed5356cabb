// Level 1 as built beyond its scene table: the heads-up buttons, the patient choice, the blink, the
// flags at creation.
#include <gtest/gtest.h>

#include <algorithm>

#include "../level_rig.h"
#include "levels/level1/Level_Screen_1.h"

namespace {

using levelrig::LevelRig;

// Builds a fresh level 1 scene in each test and inspects it with no treatment played. The
// parameterised test runs on a 3:4 and a 9:16 frame, because button places and scales depend on
// the frame. The others set the chosen patient before creating the scene, or step the clock with
// waits, and read the result through the rig or a levelSnapshot.
class Level1Scene : public ::testing::TestWithParam<eng::Size> {};

TEST_P(Level1Scene, HeadsUpButtonsFoldUnderTheSettingsButtonAtTheUniformScale) {
    LevelRig rig(GetParam());
    rig.director().runWithScene(Level_Screen_1::createScene(rig.director(), rig.state()));
    auto* layer = rig.layer<Level_Screen_1>();
    const float uniform = (rig.sx() + rig.sy()) / 2;
    ASSERT_NE(layer->hudMenu, nullptr);
    EXPECT_EQ(layer->hudMenu->name(), "hudMenu");
    EXPECT_EQ(layer->hudMenu->localZOrder(), 9);

    struct Button {
        const char* name;
        const char* image;
        int tag;
        float offsetY;
    };
    // Listed from top to bottom as they stand when unfolded, which is the reverse of the order in
    // which the menu holds its children.
    const Button buttons[] = {{"settingsButton", "setting.png", 1001, 300},
                              {"homeButton", "home.png", 1002, 200},
                              {"musicButton", "music_on.png", 1003, 100},
                              {"restartButton", "Refresh.png", 1004, 0}};
    // Built restart first, settings last (on top).
    const auto& items = layer->hudMenu->children();
    // Fatal on a mismatch, since the lines below index up to items[3].
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[0]->name(), "restartButton");
    EXPECT_EQ(items[3]->name(), "settingsButton");
    for (const Button& b : buttons) {
        auto* item = rig.button(b.name);
        ASSERT_NE(item, nullptr) << b.name;
        EXPECT_EQ(item->tag(), b.tag);
        EXPECT_EQ(item->normalImage(), b.image);
        EXPECT_FLOAT_EQ(item->scaleX(), uniform);
        EXPECT_FLOAT_EQ(item->scaleY(), uniform);
    }
    // At creation the pop-up folds (0.5 s) and only the settings button answers.
    rig.wait(0.6);
    // Folded, all four buttons share the settings button's place. Positions are relative to the
    // menu, so they are converted to world space and compared with the design point (54, 812)
    // scaled on each axis.
    for (const Button& b : buttons) {
        auto* item = rig.button(b.name);
        const eng::Vec2 world = layer->hudMenu->convertToWorldSpace(item->position());
        EXPECT_NEAR(world.x, 54 * rig.sx(), 0.01) << b.name;
        EXPECT_NEAR(world.y, 812 * rig.sy(), 0.01) << b.name;
        // The name is wrapped in std::string so that the text is compared and not two pointers.
        EXPECT_EQ(item->isEnabled(), std::string(b.name) == "settingsButton") << b.name;
    }
    EXPECT_TRUE(layer->settingsClosed);
}

INSTANTIATE_TEST_SUITE_P(Screens, Level1Scene, ::testing::Values(eng::Size{768, 1024}, eng::Size{1080, 1920}),
                         [](const auto& info) {
                             // Casting to int gives names such as 768x1024, with no decimal point,
                             // which gtest does not accept in a test name.
                             return std::to_string(int(info.param.width)) + "x" +
                                    std::to_string(int(info.param.height));
                         });

TEST(Level1Patient, TheChosenPatientShowsWithItsFacePoint) {
    struct Case {
        int choose;
        const char* body;
        float faceX, faceY;
    };
    // Choices 0 and 7 name no patient and must fall back to patient 1's body and face point.
    for (const Case& c : {Case{1, "ch_1.png", 577.68f, 640.79f}, Case{2, "ch_2.png", 565.70f, 685.71f},
                          Case{0, "ch_1.png", 577.68f, 640.79f}, Case{7, "ch_1.png", 577.68f, 640.79f}}) {
        SCOPED_TRACE(c.choose);
        LevelRig rig;
        // Set before createScene, because the body and face point are picked while the scene is
        // built.
        rig.state().CHAR_CHOOSE = c.choose;
        rig.director().runWithScene(Level_Screen_1::createScene(rig.director(), rig.state()));
        EXPECT_EQ(rig.sprite("patientSprite")->imageName(), c.body);
        // Both patients share the same face pictures; just the place differs.
        EXPECT_EQ(rig.sprite("expressionSprite")->imageName(), "ch_1_exp_01.png");
        EXPECT_AT(rig, "expressionSprite", c.faceX, c.faceY);
    }
}

TEST(Level1Patient, EyesBlinkTwoSecondsInThenEveryOnePointSix) {
    LevelRig rig;
    rig.director().runWithScene(Level_Screen_1::createScene(rig.director(), rig.state()));
    auto face = [&] { return rig.sprite("expressionSprite")->imageName(); };
    // Samples sit 0.05 s either side of the first blink at 2 s. The eyes are open again by 2.15 s,
    // and the next blink is due at 2 + 1.6 = 3.6 s, so 3.65 s finds them closed.
    rig.wait(1.95);
    EXPECT_EQ(face(), "ch_1_exp_01.png");
    rig.wait(0.1);  // 2.05 s
    EXPECT_EQ(face(), "ch_1_exp_02.png");
    rig.wait(0.1);  // 2.15 s
    EXPECT_EQ(face(), "ch_1_exp_01.png");
    rig.wait(1.5);  // 3.65 s: closed again
    EXPECT_EQ(face(), "ch_1_exp_02.png");
}

TEST(Level1Patient, StartsAtStepOneWithEveryFlagClear) {
    LevelRig rig;
    rig.director().runWithScene(Level_Screen_1::createScene(rig.director(), rig.state()));
    const LevelSnapshot s = rig.layer<Level_Screen_1>()->levelSnapshot();
    EXPECT_EQ(s.currentStep, 1);
    EXPECT_EQ(s.activeTool, 0);
    EXPECT_TRUE(s.inPlay);
    // No time has passed here, so the flag is already set while the fold animation has yet to run.
    EXPECT_TRUE(s.settingsClosed);
    // Fatal, because front() and back() below need a list that is not empty. Checking the first
    // and last names also pins the order of the flags.
    ASSERT_EQ(s.flags.size(), 17u);
    for (const auto& [name, value] : s.flags) EXPECT_EQ(value, 0) << name;
    EXPECT_EQ(s.flags.front().first, "thorn1Done");
    EXPECT_EQ(s.flags.back().first, "cut2Covered");
}

}  // namespace
