// Level 2 as built, on a 3:4 and a 9:16 screen: every node's image, point, z-order, scale and first
// state, drawn in the layout's order; nothing runs at creation but the hand, the hint and the drag hint.
#include <gtest/gtest.h>

#include <algorithm>

#include "level2_play.h"

namespace {

using namespace level2;

enum class Scale { Design, UniformY };

struct Row {
    const char* name;
    const char* image;
    float x, y;
    int z;
    bool visible = true;
    int opacity = 255;
    float sx = 1, sy = 1;  // times the design factors (UniformY: both times designScaleY)
    Scale scale = Scale::Design;
};

const Row kLayout[] = {
    {"bgSprite", "L2_bg.png", 384, 512, 0},
    {"legCloseup", "L2_lag_bg.png", 384, 512, 0, true, 255, 0, 0},
    {"deskPanel", "desk_pnl.png", 384, 105.67f, 0},
    {"footSprite1", "foot_character_01.png", 384, 512, 0},
    {"footSprite2", "foot_character_02.png", 384, 512, 0},
    {"teachOverlay", "L2_teach.png", 375, 530, 0, true, 0},
    {"legCut", "L2_lag_cut_01.png", 375, 530, 0, true, 255, 0, 1},
    {"cutLine", "L1_line.png", 375, 530, 0, false},
    {"creamBlob", "L2_cream_02.png", 345, 523, 0, true, 255, 0, 0},
    {"legPlaster", "L2_lag_plat.png", 384, 512, 0, false},
    {"pato1", "L2_pato_01.png", 380, 650, 0, true, 255, 1, 0},
    {"pato2", "L2_pato_02.png", 380, 483, 0, false},
    {"pato3", "L2_pato_03.png", 380, 483, 0, false},
    {"pato4", "L2_pato_04.png", 380, 483, 0, false},
    {"deskXray", "L2_x-ray_desk.png", 100, 100, 3},
    {"xrayPlate", "L2_x-ray_01.png", 2000, 2000, 0},
    {"xrayTip", "dott_sprite.png", 2000, 2000, -1, true, 255, 2, 2},
    {"xrayTarget", "dott_sprite.png", 390, 545, -1, true, 255, 2, 2},
    {"deskGermRemover", "L1_jams_remove.png", 255, 100, 3},
    {"germRemoverTip", "dott_sprite.png", 5000, 5000, -1, true, 255, 3, 3},
    {"germRemoverTool", "L1_jams_remove.png", 5000, 5000, 3},
    {"deskCutter", "L2_cutter_desk.png", 400, 105, 3},
    {"cutterTip", "dott_sprite.png", 5000, 5000, -1},
    {"cutterTarget", "dott_sprite.png", 377, 618, -1},
    {"cutterTool", "L2_cutter_desk.png", 2000, 2000, 0},
    {"deskScissors1", "L2_scissors_01_desk.png", 550, 100, 3},
    {"scissors1Tool", "L2_scissors_01_desk.png", 5000, 5000, 3},
    {"scissorsTarget", "dott_sprite.png", 375, 530, -1},
    {"scissors1Tip", "dott_sprite.png", 5000, 5000, -1},
    {"deskScissors2", "L2_scissors_02_desk.png", 685, 100, 3},
    {"scissors2Tool", "L2_scissors_02_desk.png", 2000, 2000, 3},
    {"scissors2Tip", "dott_sprite.png", 5000, 5000, -1},
    {"deskCream", "L2_cream_desk_01.png", 952, 100, 3},
    {"creamTool", "L2_cream_desk_01.png", 2000, 2000, 3},
    {"creamTarget", "dott_sprite.png", 323, 535, -1},
    {"creamTip", "dott_sprite.png", 5000, 5000, -1},
    {"deskPlaster", "L2_plat_desk.png", 1352, 100, 3},
    {"plasterTool", "L2_plat_desk.png", 2000, 2000, 3},
    {"plasterTip", "dott_sprite.png", 5000, 5000, -1},
    {"deskSoi", "L1_soi_desk.png", 918, 100, 3},
    {"soiTool", "L1_soi.png", 2000, 2000, 3},
    {"soiPassTarget", "dott_sprite.png", 375, 575, -1, true, 255, 2, 2},
    {"soiTip", "dott_sprite.png", 5000, 5000, -1},
    {"deskPato", "L2_pato_desk.png", 1368, 100, 3},
    {"patoTool", "L1_pato_01_01.png", 2000, 2000, 3},
    {"patoTarget1", "dott_sprite.png", 375, 630, -1, true, 255, 2, 2},
    {"patoTarget2", "dott_sprite.png", 235, 560, -1, true, 255, 1, 4},
    {"patoTip", "dott_sprite.png", 5000, 5000, -1},
    {"toolListPanel", "L2_tools_list.png", 384, 1536, 10},
    {"listTick1", "right_btn.png", 350, 1779, 10, false},
    {"listTick2", "right_btn.png", 565, 1779, 10, false},
    {"listTick3", "right_btn.png", 350, 1639, 10, false},
    {"listTick4", "right_btn.png", 565, 1639, 10, false},
    {"listTick5", "right_btn.png", 350, 1499, 10, false},
    {"listTick6", "right_btn.png", 565, 1499, 10, false},
    {"listTick7", "right_btn.png", 350, 1359, 10, false},
    {"listTick8", "right_btn.png", 565, 1359, 10, false},
    {"listTick9", "right_btn.png", 350, 1224, 10, false},
    {"listCloseButton", "popup_close.png", 618, 1889, 10},
    {"completeParticles", "lc_back_part.plist", 384, -1012, 10, true, 255, 1, 1, Scale::UniformY},
    {"completeFrame", "LC_Frame.png", 384, -1012, 10},
    {"completeButton", "LC_lvl_btn.png", 384, -1114, 10},
    {"dragHintHand", "Hint_Hand.png", 5000, 5000, 9},
    {"hintSprite", "L2_hint_01.png", 65, 400, 9, false},
    {"handPointer", "Left_Hand.png", 100, 250, 9},
};

class Level2Scene : public ::testing::TestWithParam<eng::Size> {};

TEST_P(Level2Scene, EveryNodeStartsWhereTheLayoutPutsIt) {
    LevelRig rig(GetParam());
    rig.director().runWithScene(Level_Screen_2::createScene(rig.state()));
    Level_Screen_2* l = level(rig);
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->name(), "Level_Screen_2");
    EXPECT_EQ(l->currentStep, 1);
    EXPECT_EQ(l->activeTool, 0);
    EXPECT_TRUE(l->inPlay);
    EXPECT_EQ(l->expressionSprite, nullptr);
    const float dx = l->designScaleX, dy = l->designScaleY;

    for (const Row& r : kLayout) {
        SCOPED_TRACE(r.name);
        eng::Node* n = levelrig::expectBuilt(rig, l, r.name, r.image, {r.x, r.y}, r.z, r.visible, r.opacity);
        if (!n)
            continue;
        const float wantX = r.scale == Scale::UniformY ? dy : r.sx * dx;
        const float wantY = r.sy * dy;
        EXPECT_FLOAT_EQ(n->scaleX(), wantX);
        EXPECT_FLOAT_EQ(n->scaleY(), wantY);
        const eng::Vec2 anchor = n->anchorPoint();
        EXPECT_FLOAT_EQ(anchor.x, 0.5f);
        EXPECT_FLOAT_EQ(anchor.y, std::string(r.name) == "pato1" ? 1.0f : 0.5f);
    }
    // Nodes of equal z-order draw in the layout's order.
    levelrig::expectTableOrder(l, kLayout);

    // The hand bobs at the x-ray, the hint and the drag hint pulse; nothing else is running.
    rig.wait(5.0);
    for (const Row& r : kLayout) {
        const std::string name = r.name;
        const size_t running = rig.find(name)->numberOfRunningActions();
        const bool moving = name == "handPointer" || name == "hintSprite" || name == "dragHintHand" ||
                            name == "completeParticles";
        if (!moving) {
            EXPECT_EQ(running, 0u) << name;
        }
    }
    const eng::Vec2 hand = rig.at("handPointer");
    EXPECT_NEAR(hand.x, 100, 0.05);
    EXPECT_GE(hand.y, 249.95);
    EXPECT_LE(hand.y, 260.05);
    EXPECT_EQ(rig.find("dragHintHand")->numberOfRunningActions(), 1u);
    EXPECT_EQ(l->currentStep, 1);
    EXPECT_EQ(rig.allEffects(), 0);
}

INSTANTIATE_TEST_SUITE_P(Screens, Level2Scene, ::testing::Values(eng::Size{768, 1024}, eng::Size{1080, 1920}),
                         [](const auto& info) {
                             return std::to_string(int(info.param.width)) + "x" +
                                    std::to_string(int(info.param.height));
                         });

}  // namespace
