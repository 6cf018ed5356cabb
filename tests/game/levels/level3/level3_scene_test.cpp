// Level 3 as built: every node, its image, point, z-order and first state, on both screen shapes;
// and the demo script, which must keep playing the level to the unlock.
#include <gtest/gtest.h>

#include <algorithm>

#include "../level_rig.h"
#include "levels/level3/Level_Screen_3.h"

namespace {

using levelrig::LevelRig;

// How a node's scale relates to the design factors at creation.
enum class Scale { Design, Twice, None, Particle, Pulsing };

struct Row {
    const char* name;
    const char* image;
    float x, y;
    int z;
    bool visible = true;
    int opacity = 255;
    Scale scale = Scale::Design;
};

const Row kLayout[] = {
    {"bgSprite", "L3_bg1.png", 384, 512, 0},
    {"deskPanel", "desk_pnl.png", 384, 105.67f, 0},
    {"footSprite1", "foot_character_01.png", 384, 512, 0},
    {"injuredArea", "L3_injurd.png", 322, 721, 0},
    {"footSprite2", "foot_character_02.png", 384, 512, 0},
    {"sprayDust1", "L3_spray_dust_01.png", 380, 450, 0},
    {"sprayDust2", "L3_spray_dust_02.png", 380, 450, 0},
    {"sprayDust3", "L3_spray_dust_03.png", 380, 450, 0},
    {"pimpleDust1", "L3_pimple_dust_01.png", 460, 500, 0, true, 0},
    {"pimpleDust2", "L3_pimple_dust_01.png", 380, 360, 0, true, 0},
    {"pimpleDust3", "L3_pimple_dust_01.png", 320, 540, 0, true, 0},
    {"pimpleDust4", "L3_pimple_dust_02.png", 402, 548, 0, true, 0},
    {"pimpleDust5", "L3_pimple_dust_02.png", 373, 449, 0, true, 0},
    {"pimpleDust6", "L3_pimple_dust_02.png", 295, 385, 0, true, 0},
    {"pimple1", "L3_pimple_01.png", 460, 500, 0},
    {"pimple2", "L3_pimple_01.png", 380, 360, 0},
    {"pimple3", "L3_pimple_01.png", 320, 540, 0},
    {"pimple4", "L3_pimple_02.png", 402, 548, 0},
    {"pimple5", "L3_pimple_02.png", 373, 449, 0},
    {"pimple6", "L3_pimple_02.png", 295, 385, 0},
    {"pimpleCream1", "L3_pimple_dust_cream.png", 460, 500, 0, true, 255, Scale::None},
    {"pimpleCream2", "L3_pimple_dust_cream.png", 380, 360, 0, true, 255, Scale::None},
    {"pimpleCream3", "L3_pimple_dust_cream.png", 320, 540, 0, true, 255, Scale::None},
    {"pimpleCream4", "L3_pimple_dust_cream.png", 402, 548, 0, true, 255, Scale::None},
    {"pimpleCream5", "L3_pimple_dust_cream.png", 373, 449, 0, true, 255, Scale::None},
    {"pimpleCream6", "L3_pimple_dust_cream.png", 295, 385, 0, true, 255, Scale::None},
    {"deskSpray", "L3_spray_desk.png", 65, 100, 3},
    {"sprayTool", "L3_spray.png", 2000, 2000, 0},
    {"sprayParticles", "sprey_part.plist", 5000, 5000, 50, true, 255, Scale::Particle},
    {"deskFan", "L3_fan_desk.png", 211, 105, 3},
    {"fanPuff1", "tool2_part.plist", 340, 515, 3, true, 255, Scale::Particle},
    {"fanPuff2", "tool2_part.plist", 365, 363, 3, true, 255, Scale::Particle},
    {"fanPuff3", "tool2_part.plist", 430, 462, 3, true, 255, Scale::Particle},
    {"fanBlades", "L3_fane_01.png", 5000, 5000, 3},
    {"fanTip", "dott_sprite.png", 2000, 2000, -1, true, 255, Scale::Twice},
    {"fanStand", "L3_fan_stand.png", 5000, 5000, 3},
    {"deskIceBag", "L3_ice_bag_desk.png", 384, 100, 3},
    {"iceBagTool", "L3_ice_bag.png", 2000, 2000, 0},
    {"deskInjection", "L3_injection_01.png", 550, 90, 3},
    {"injectionTool", "L3_injection_01.png", 5000, 5000, 3},
    {"injectionTip", "dott_sprite.png", 5000, 5000, -1},
    {"deskCream", "L2_cream_desk_01.png", 686, 100, 3},
    {"creamTool", "L2_cream_desk_01.png", 2000, 2000, 3},
    {"creamTip", "dott_sprite.png", 5000, 5000, -1},
    {"toolListPanel", "L3_tools_list.png", 384, 1536, 10},
    {"listTick1", "right_btn.png", 484, 1796, 10, false},
    {"listTick2", "right_btn.png", 484, 1657, 10, false},
    {"listTick3", "right_btn.png", 484, 1517, 10, false},
    {"listTick4", "right_btn.png", 484, 1378, 10, false},
    {"listTick5", "right_btn.png", 484, 1237, 10, false},
    {"listCloseButton", "popup_close.png", 618, 1889, 10},
    {"completeParticles", "lc_back_part.plist", 384, -1012, 10, true, 255, Scale::Particle},
    {"completeFrame", "LC_Frame.png", 384, -1012, 10},
    {"completeButton", "LC_lvl_btn.png", 384, -1114, 10},
    {"hintSprite", "L3_hint_01.png", 65, 400, 9, false, 255, Scale::Pulsing},
    {"handPointer", "Left_Hand.png", 60, 250, 9},
};

class Level3Scene : public ::testing::TestWithParam<eng::Size> {};

TEST_P(Level3Scene, EveryNodeStartsWhereTheLayoutPutsIt) {
    LevelRig rig(GetParam());
    rig.director().runWithScene(Level_Screen_3::createScene(rig.state()));
    auto* layer = rig.layer<Level_Screen_3>();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->name(), "Level_Screen_3");
    EXPECT_EQ(layer->expressionSprite, nullptr);  // no patient in this level

    const float sx = rig.sx(), sy = rig.sy();
    for (const Row& r : kLayout) {
        SCOPED_TRACE(r.name);
        eng::Node* n =
            levelrig::expectBuilt(rig, layer, r.name, r.image, {r.x, r.y}, r.z, r.visible, r.opacity);
        if (!n)
            continue;
        switch (r.scale) {
            case Scale::Design:
                EXPECT_FLOAT_EQ(n->scaleX(), sx);
                EXPECT_FLOAT_EQ(n->scaleY(), sy);
                break;
            case Scale::Twice:
                EXPECT_FLOAT_EQ(n->scaleX(), 2 * sx);
                EXPECT_FLOAT_EQ(n->scaleY(), 2 * sy);
                break;
            case Scale::None:
                EXPECT_FLOAT_EQ(n->scaleX(), 0.0f);
                EXPECT_FLOAT_EQ(n->scaleY(), 0.0f);
                break;
            case Scale::Particle:
                EXPECT_FLOAT_EQ(n->scaleX(), sy);
                EXPECT_FLOAT_EQ(n->scaleY(), sy);
                break;
            case Scale::Pulsing:
                break;
        }
    }
    levelrig::expectTableOrder(layer, kLayout);

    // The parked blades turn from the start, eight frames at 0.02 s.
    EXPECT_EQ(rig.find("fanBlades")->numberOfRunningActions(), 1u);
    rig.wait(0.05);
    EXPECT_NE(rig.sprite("fanBlades")->imageName(), "L3_fane_01.png");
}

INSTANTIATE_TEST_SUITE_P(Screens, Level3Scene, ::testing::Values(eng::Size{768, 1024}, eng::Size{1080, 1920}),
                         [](const auto& info) {
                             return std::to_string(int(info.param.width)) + "x" +
                                    std::to_string(int(info.param.height));
                         });

TEST(Level3Start, StepOneEveryFlagClearAndNothingScheduled) {
    LevelRig rig;
    rig.director().runWithScene(Level_Screen_3::createScene(rig.state()));
    const LevelSnapshot s = rig.layer<Level_Screen_3>()->levelSnapshot();
    EXPECT_EQ(s.currentStep, 1);
    EXPECT_EQ(s.activeTool, 0);
    EXPECT_TRUE(s.inPlay);
    ASSERT_EQ(s.flags.size(), 17u);
    for (const auto& [name, value] : s.flags) EXPECT_EQ(value, 0) << name;
    EXPECT_EQ(s.flags.front().first, "puffDone1");
    EXPECT_EQ(s.flags.back().first, "creamed6");
    // Nothing changes by itself: no blink, no loop.
    rig.wait(5.0);
    EXPECT_EQ(rig.layer<Level_Screen_3>()->levelSnapshot().flags, s.flags);
    EXPECT_TRUE(rig.audio().activeLoops().empty());
}

}  // namespace
