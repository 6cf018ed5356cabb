// Level 1 as built: every node, its image, point, z-order and first state; the patient choice; blink.
#include <gtest/gtest.h>

#include <algorithm>

#include "../level_rig.h"
#include "levels/level1/Level_Screen_1.h"

namespace {

using levelrig::LevelRig;

struct Row {
    const char* name;
    const char* image;
    float x, y;
    int z;
    bool visible = true;
};

const Row kLayout[] = {
    {"bgSprite", "L1_bg.png", 384, 512, 0},
    {"patientSprite", "ch_1.png", 384, 512, 0},
    {"expressionSprite", "ch_1_exp_01.png", 577.68f, 640.79f, 0},
    {"deskPanel", "desk_pnl.png", 384, 105.67f, 0},
    {"footSprite", "foot_character.png", 384, 512, 0},
    {"redDot1", "L1_red_dot.png", 290, 363, 0},
    {"redDot2", "L1_red_dot.png", 225, 491, 0},
    {"thorn1", "L1_kata_01.png", 300, 375, 0},
    {"thorn2", "L1_kata_02.png", 215, 505, 0},
    {"scratch1", "L1_scratch_marks_01.png", 315, 562, 0},
    {"scratch2", "L1_scratch_marks_02.png", 175, 472, 0},
    {"germ1", "L1_jams_01.png", 212, 571, 0},
    {"germ2", "L1_jams_02.png", 278, 420, 0},
    {"germ3", "L1_jams_03.png", 333, 330, 0},
    {"germ4", "L1_jams_01.png", 348, 233, 0},
    {"germ5", "L1_jams_02.png", 260, 215, 0},
    {"germ6", "L1_jams_03.png", 211, 371, 0},
    {"cut1", "L1_cut_01.png", 326, 461, 0},
    {"cut2", "L1_cut_01_01.png", 257, 300, 0},
    {"bandage1", "L1_bandage_01.png", 315, 562, 0, false},
    {"bandage2", "L1_bandage_01.png", 175, 472, 0, false},
    {"pato1", "L1_pato_01.png", 323, 508, 0},
    {"pato2", "L1_pato_01.png", 255, 358, 0},
    {"deskTweezers", "L1_twezer_desk.png", 65, 100, 3},
    {"tweezersTool", "L4_twezer_open.png", 2000, 2000, 0},
    {"tweezersTip", "L1_red_dot.png", 2000, 2000, -1},
    {"deskBandage", "L1_bandag_desk.png", 211, 97, 3},
    {"bandageTip", "dott_sprite.png", 5000, 5000, -1},
    {"bandageTool", "L1_bandag_desk.png", 5000, 5000, 3},
    {"deskGermRemover", "L1_jams_remove.png", 348, 100, 3},
    {"germRemoverTip", "dott_sprite.png", 5000, 5000, -1},
    {"germRemoverTool", "L1_jams_remove.png", 2000, 2000, 0},
    {"deskSoi", "L1_soi_desk.png", 517, 93, 3},
    {"soiTool", "L1_soi.png", 5000, 5000, 3},
    {"soiTip", "dott_sprite.png", 5000, 5000, -1},
    {"deskPato", "L1_pato_desk.png", 686, 95, 3},
    {"patoTool", "L1_pato_01_01.png", 2000, 2000, 3},
    {"patoTip", "dott_sprite.png", 5000, 5000, -1},
    {"chooserPanel", "L1_bandage_bg.png", 384, -250, 10},
    {"bandageThumb1", "L1_bandage_thumb_01.png", 210, -195, 10},
    {"bandageThumb2", "L1_bandage_thumb_02.png", 325, -195, 10},
    {"bandageThumb3", "L1_bandage_thumb_03.png", 440, -195, 10},
    {"bandageThumb4", "L1_bandage_thumb_04.png", 555, -195, 10},
    {"bandageThumb5", "L1_bandage_thumb_05.png", 210, -310, 10},
    {"bandageThumb6", "L1_bandage_thumb_06.png", 325, -310, 10},
    {"bandageThumb7", "L1_bandage_thumb_07.png", 440, -310, 10},
    {"bandageThumb8", "L1_bandage_thumb_08.png", 555, -310, 10},
    {"chooserCloseButton", "popup_close.png", 640, -135, 10},
    {"toolListPanel", "L1_tools_list.png", 384, 1536, 10},
    {"listTick1", "right_btn.png", 484, 1796, 10, false},
    {"listTick2", "right_btn.png", 484, 1657, 10, false},
    {"listTick3", "right_btn.png", 484, 1517, 10, false},
    {"listTick4", "right_btn.png", 484, 1378, 10, false},
    {"listTick5", "right_btn.png", 484, 1237, 10, false},
    {"listCloseButton", "popup_close.png", 618, 1889, 10},
    {"completeParticles", "lc_back_part.plist", 384, -1012, 10},
    {"completeFrame", "LC_Frame.png", 384, -1012, 10},
    {"completeButton", "LC_lvl_btn.png", 384, -1114, 10},
    {"hintSprite", "L1_hint_01.png", 65, 400, 9, false},
    {"handPointer", "Left_Hand.png", 60, 250, 9},
};

class Level1Scene : public ::testing::TestWithParam<eng::Size> {};

TEST_P(Level1Scene, EveryNodeStartsWhereTheLayoutPutsIt) {
    LevelRig rig(GetParam());
    rig.director().runWithScene(Level_Screen_1::createScene(rig.state()));
    auto* layer = rig.layer<Level_Screen_1>();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->name(), "Level_Screen_1");

    for (const Row& r : kLayout) {
        SCOPED_TRACE(r.name);
        levelrig::expectBuilt(rig, layer, r.name, r.image, {r.x, r.y}, r.z, r.visible);
    }
    levelrig::expectTableOrder(layer, kLayout);
}

TEST_P(Level1Scene, SpritesStretchWithTheDesignSpaceExceptTheNamedOnes) {
    LevelRig rig(GetParam());
    rig.director().runWithScene(Level_Screen_1::createScene(rig.state()));
    const float sx = rig.sx(), sy = rig.sy();
    for (const Row& r : kLayout) {
        const std::string name = r.name;
        eng::Node* n = rig.find(name);
        ASSERT_NE(n, nullptr);
        if (name == "germRemoverTip") {
            EXPECT_FLOAT_EQ(n->scaleX(), 3 * sx);
            EXPECT_FLOAT_EQ(n->scaleY(), 3 * sy);
        } else if (name == "pato1" || name == "pato2") {
            EXPECT_FLOAT_EQ(n->scaleX(), sx) << name;
            EXPECT_FLOAT_EQ(n->scaleY(), 0.0f) << name;
            EXPECT_FLOAT_EQ(n->anchorPoint().y, 1.0f) << name;
        } else if (name == "completeParticles") {
            EXPECT_FLOAT_EQ(n->scaleX(), sy);
            EXPECT_FLOAT_EQ(n->scaleY(), sy);
        } else if (name != "hintSprite") {  // the hint pulses from the start
            EXPECT_FLOAT_EQ(n->scaleX(), sx) << name;
            EXPECT_FLOAT_EQ(n->scaleY(), sy) << name;
        }
    }
}

TEST_P(Level1Scene, HeadsUpButtonsFoldUnderTheSettingsButtonAtTheUniformScale) {
    LevelRig rig(GetParam());
    rig.director().runWithScene(Level_Screen_1::createScene(rig.state()));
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
    const Button buttons[] = {{"settingsButton", "setting.png", 1001, 300},
                              {"homeButton", "home.png", 1002, 200},
                              {"musicButton", "music_on.png", 1003, 100},
                              {"restartButton", "Refresh.png", 1004, 0}};
    // Built restart first, settings last (on top).
    const auto& items = layer->hudMenu->children();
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
    for (const Button& b : buttons) {
        auto* item = rig.button(b.name);
        const eng::Vec2 world = layer->hudMenu->convertToWorldSpace(item->position());
        EXPECT_NEAR(world.x, 54 * rig.sx(), 0.01) << b.name;
        EXPECT_NEAR(world.y, 812 * rig.sy(), 0.01) << b.name;
        EXPECT_EQ(item->isEnabled(), std::string(b.name) == "settingsButton") << b.name;
    }
    EXPECT_TRUE(layer->settingsClosed);
}

INSTANTIATE_TEST_SUITE_P(Screens, Level1Scene, ::testing::Values(eng::Size{768, 1024}, eng::Size{1080, 1920}),
                         [](const auto& info) {
                             return std::to_string(int(info.param.width)) + "x" +
                                    std::to_string(int(info.param.height));
                         });

TEST(Level1Patient, TheChosenPatientShowsWithItsFacePoint) {
    struct Case {
        int choose;
        const char* body;
        float faceX, faceY;
    };
    for (const Case& c : {Case{1, "ch_1.png", 577.68f, 640.79f}, Case{2, "ch_2.png", 565.70f, 685.71f},
                          Case{0, "ch_1.png", 577.68f, 640.79f}, Case{7, "ch_1.png", 577.68f, 640.79f}}) {
        SCOPED_TRACE(c.choose);
        LevelRig rig;
        rig.state().CHAR_CHOOSE = c.choose;
        rig.director().runWithScene(Level_Screen_1::createScene(rig.state()));
        EXPECT_EQ(rig.sprite("patientSprite")->imageName(), c.body);
        EXPECT_EQ(rig.sprite("expressionSprite")->imageName(), "ch_1_exp_01.png");
        EXPECT_AT(rig, "expressionSprite", c.faceX, c.faceY);
    }
}

TEST(Level1Patient, EyesBlinkTwoSecondsInThenEveryOnePointSix) {
    LevelRig rig;
    rig.director().runWithScene(Level_Screen_1::createScene(rig.state()));
    auto face = [&] { return rig.sprite("expressionSprite")->imageName(); };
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
    rig.director().runWithScene(Level_Screen_1::createScene(rig.state()));
    const LevelSnapshot s = rig.layer<Level_Screen_1>()->levelSnapshot();
    EXPECT_EQ(s.currentStep, 1);
    EXPECT_EQ(s.activeTool, 0);
    EXPECT_TRUE(s.inPlay);
    EXPECT_TRUE(s.settingsClosed);
    ASSERT_EQ(s.flags.size(), 17u);
    for (const auto& [name, value] : s.flags) EXPECT_EQ(value, 0) << name;
    EXPECT_EQ(s.flags.front().first, "thorn1Done");
    EXPECT_EQ(s.flags.back().first, "cut2Covered");
}

}  // namespace
