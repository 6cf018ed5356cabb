// Level 2 at creation, on a 3:4 and a 9:16 screen, beyond its scene table: step 1 waiting with no
// patient face, and nothing running but the hand, the hint, the drag hint and the complete frame's
// particles.
#include <gtest/gtest.h>

#include <string>

#include "level2_play.h"

namespace {

using namespace level2;

class Level2Scene : public ::testing::TestWithParam<eng::Size> {};

TEST_P(Level2Scene, OnlyTheHandAndTheHintsMoveAtCreation) {
    LevelRig rig(GetParam());
    rig.director().runWithScene(Level_Screen_2::createScene(rig.director(), rig.state()));
    Level_Screen_2* l = level(rig);
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->name(), "Level_Screen_2");
    EXPECT_EQ(l->currentStep, 1);
    EXPECT_EQ(l->activeTool, 0);
    EXPECT_TRUE(l->inPlay);
    EXPECT_EQ(l->expressionSprite, nullptr);

    rig.wait(5.0);
    for (const SceneRow& r : l->builtRows()) {
        const bool moving = r.name == "handPointer" || r.name == "hintSprite" || r.name == "dragHintHand" ||
                            r.name == "completeParticles";
        if (!moving) {
            EXPECT_EQ(rig.find(r.name)->numberOfRunningActions(), 0u) << r.name;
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
                             // Test names may not contain a dot, so the float sizes are cut to int
                             // first, giving 768x1024 and 1080x1920.
                             return std::to_string(int(info.param.width)) + "x" +
                                    std::to_string(int(info.param.height));
                         });

}  // namespace
