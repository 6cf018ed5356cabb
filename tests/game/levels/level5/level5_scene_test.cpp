// Level 5 as it is built: every node's image, design point, z-order, visibility and scale on a 3:4
// and a 9:16 screen, for each patient.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "../level_rig.h"
#include "levels/level5/Level_Screen_5.h"

namespace {

using levelrig::LevelRig;

struct NodeRow {
    const char* name;
    const char* image;  // a particle effect's file
    eng::Vec2 at;
    int z;
    bool visible = true;
    float scale = 1;  // times the design factors; 0: plain (0, 0)
};

const std::vector<NodeRow> kNodes = {
    {"bgSprite", "L1_bg.png", {384, 512}, 0},
    {"deskPanel", "desk_pnl.png", {384, 105.67f}, 0},
    {"footSprite", "foot_character.png", {384, 512}, 0},
    {"creamSpot1", "L5_cream_dust.png", {268, 580}, 0},
    {"creamSpot2", "L5_cream_dust.png", {230, 407}, 0},
    {"creamSpot3", "L5_cream_dust.png", {327, 278}, 0},
    {"creamBlob1", "L5_cream.png", {268, 580}, 0, true, 0},
    {"creamBlob2", "L5_cream.png", {230, 407}, 0, true, 0},
    {"creamBlob3", "L5_cream.png", {327, 278}, 0, true, 0},
    {"cottonDust1", "L5_cotton_dust_01.png", {295, 358}, 0},
    {"cottonDust2", "L5_cotton_dust_02.png", {263, 257}, 0},
    {"cottonDust3", "L5_cotton_dust_03.png", {350, 220}, 0},
    {"waterSpot1", "L5_water_01.png", {178, 488}, 0},
    {"waterSpot2", "L5_water_02.png", {311, 536}, 0},
    {"waterSpot3", "L5_water_03.png", {305, 450}, 0},
    {"insect1", "kida_01.png", {212, 555}, 0},
    {"insect2", "L5_kida_01_01.png", {253, 461}, 0},
    {"insect3", "kida_01.png", {228, 337}, 0},
    {"insect4", "L5_kida_01_01.png", {160, 441}, 0},
    {"greenFire1", "Green_Fire_Part.plist", {153, 535}, 0},
    {"greenFire2", "Green_Fire_Part.plist", {208, 590}, 0},
    {"greenFire3", "Green_Fire_Part.plist", {308, 605}, 0},
    {"deskCream", "L2_cream_desk_01.png", {80, 100}, 3},
    {"creamTool", "L2_cream_desk_01.png", {2000, 2000}, 0},
    {"creamTip", "L1_red_dot.png", {2000, 2000}, -1},
    {"deskCotton", "L5_twezzer_cotton.png", {211, 97}, 3},
    {"cottonTip", "dott_sprite.png", {5000, 5000}, -1, true, 2},
    {"cottonTool", "L5_twezzer_cotton.png", {5000, 5000}, 3},
    {"deskTissueBox", "L5_tissue_box_desk.png", {395, 100}, 3},
    {"tissueTip", "dott_sprite.png", {5000, 5000}, -1, true, 3},
    {"tissueTool", "L5_tissue.png", {2000, 2000}, 0},
    {"deskTweezers", "L5_twezer_desk.png", {550, 95}, 3},
    {"tweezersTool", "L5_twezer_desk.png", {5000, 5000}, 3},
    {"tweezersTip", "dott_sprite.png", {5000, 5000}, -1},
    {"deskSpray", "L5_spray_desk.png", {686, 100}, 3},
    {"sprayTip", "dott_sprite.png", {5000, 5000}, -1, true, 3},
    {"sprayParticles", "Sprey_Small_Part.plist", {5000, 5000}, 0},
    {"toolListPanel", "L5_tools_list.png", {384, 1536}, 10},
    {"listTick1", "right_btn.png", {484, 1796}, 10, false},
    {"listTick5", "right_btn.png", {484, 1237}, 10, false},
    {"listCloseButton", "popup_close.png", {618, 1889}, 10},
    {"completeParticles", "lc_back_part.plist", {384, -1012}, 10},
    {"completeFrame", "LC_Frame.png", {384, -1012}, 10},
    {"completeButton", "LC_lvl_btn.png", {384, -1114}, 10},
    {"hintSprite", "L5_hint_01.png", {65, 400}, 9, false},
    {"handPointer", "Left_Hand.png", {60, 250}, 9},
};

struct SceneCase {
    const char* name;
    eng::Size frame;
    int patient;
};

void PrintTo(const SceneCase& c, std::ostream* os) {
    *os << c.name;
}

class Level5Scene : public ::testing::TestWithParam<SceneCase> {};

TEST_P(Level5Scene, EveryNodeWhereTheLayoutPutsIt) {
    const SceneCase& c = GetParam();
    LevelRig rig(c.frame);
    rig.state().CHAR_CHOOSE = c.patient;
    rig.run(Level_Screen_5::createScene(rig.state()));
    ASSERT_EQ(rig.screen(), "Level_Screen_5");
    for (const NodeRow& n : kNodes) {
        SCOPED_TRACE(n.name);
        eng::Node* node = rig.find(n.name);
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->displayName(), n.image);
        // The hand bobs from the moment it is made.
        if (std::string(n.name) != "handPointer")
            EXPECT_AT(rig, n.name, n.at.x, n.at.y);
        EXPECT_EQ(node->localZOrder(), n.z);
        EXPECT_EQ(node->isVisible(), n.visible);
        EXPECT_EQ(node->opacity(), 255);
        EXPECT_FLOAT_EQ(node->rotation(), 0.0f);
        const bool particles = n.image[std::string(n.image).size() - 1] == 't';  // ".plist"
        if (particles) {
            // Effects take the one scale designScaleY.
            EXPECT_FLOAT_EQ(node->scaleX(), rig.sy());
            EXPECT_FLOAT_EQ(node->scaleY(), rig.sy());
        } else if (std::string(n.name) != "hintSprite") {
            EXPECT_FLOAT_EQ(node->scaleX(), n.scale * rig.sx());
            EXPECT_FLOAT_EQ(node->scaleY(), n.scale * rig.sy());
        }
    }
    EXPECT_EQ(rig.sprite("patientSprite")->imageName(), c.patient == 2 ? "ch_2.png" : "ch_1.png");
    EXPECT_AT(rig, "expressionSprite", c.patient == 2 ? 565.70f : 577.68f,
              c.patient == 2 ? 685.71f : 640.79f);
    // The spray can hisses while parked; the three cream blobs wait unseen at scale 0.
    EXPECT_EQ(rig.find("sprayTool")->localZOrder(), 3);
    EXPECT_EQ(rig.find("sprayTool")->numberOfRunningActions(), 1u);
    EXPECT_AT(rig, "sprayTool", 2000, 2000);

    auto* level = rig.layer<Level_Screen_5>();
    EXPECT_EQ(level->currentStep, 1);
    EXPECT_EQ(level->activeTool, 0);
    EXPECT_TRUE(level->inPlay);
    const LevelSnapshot s = level->levelSnapshot();
    ASSERT_EQ(s.flags.size(), 18u);
    for (const auto& [name, value] : s.flags) EXPECT_EQ(value, 0) << name;
    EXPECT_EQ(s.flags.front().first, "creamSpotIndex");
    EXPECT_EQ(s.flags.back().first, "fireDone3");

    // The first blink after 2 s.
    rig.wait(1.9);
    EXPECT_EQ(rig.sprite("expressionSprite")->imageName(), "ch_1_exp_01.png");
    rig.wait(0.1);
    EXPECT_EQ(rig.sprite("expressionSprite")->imageName(), "ch_1_exp_02.png");
    EXPECT_TRUE(rig.audio().activeLoops().empty());
}

INSTANTIATE_TEST_SUITE_P(Screens, Level5Scene,
                         ::testing::Values(SceneCase{"Patient1_3x4", {768, 1024}, 1},
                                           SceneCase{"Patient2_9x16", {1080, 1920}, 2},
                                           SceneCase{"NoPatient_3x4", {768, 1024}, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
