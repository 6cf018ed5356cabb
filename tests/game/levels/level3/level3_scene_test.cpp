// Level 3 at creation, on a 3:4 and a 9:16 screen, beyond its scene table: no patient, the fan's
// blades already turning while parked, step 1 waiting with every flag clear.
#include <gtest/gtest.h>

#include "../level_rig.h"
#include "levels/level3/Level_Screen_3.h"

namespace {

using levelrig::LevelRig;

// The parameter is the screen's frame size; the expected points in the table stay the same for
// both sizes.
class Level3Scene : public ::testing::TestWithParam<eng::Size> {};

TEST_P(Level3Scene, NoPatientAndTheParkedBladesTurnFromTheStart) {
    LevelRig rig(GetParam());
    rig.director().runWithScene(Level_Screen_3::createScene(rig.director(), rig.state()));
    auto* layer = rig.layer<Level_Screen_3>();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->name(), "Level_Screen_3");
    EXPECT_EQ(layer->expressionSprite, nullptr);  // no patient in this level

    // The parked blades turn from the start, eight frames at 0.02 s.
    EXPECT_EQ(rig.find("fanBlades")->numberOfRunningActions(), 1u);
    rig.wait(0.05);
    EXPECT_NE(rig.sprite("fanBlades")->imageName(), "L3_fane_01.png");
}

INSTANTIATE_TEST_SUITE_P(Screens, Level3Scene, ::testing::Values(eng::Size{768, 1024}, eng::Size{1080, 1920}),
                         [](const auto& info) {
                             // The cast to int matters: std::to_string of a float would give
                             // 768.000000, and a dot is not allowed in a test name.
                             return std::to_string(int(info.param.width)) + "x" +
                                    std::to_string(int(info.param.height));
                         });

TEST(Level3Start, StepOneEveryFlagClearAndNothingScheduled) {
    LevelRig rig;
    rig.director().runWithScene(Level_Screen_3::createScene(rig.director(), rig.state()));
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
