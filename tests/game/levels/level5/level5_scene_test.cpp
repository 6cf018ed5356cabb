// Level 5 at creation, beyond its scene table, on a 3:4 and a 9:16 screen: the chosen patient, the
// spray can hissing while parked, step 1 waiting with every flag clear, and the first blink.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "../level_rig.h"
#include "levels/level5/Level_Screen_5.h"

namespace {

using levelrig::LevelRig;

// `patient` is written straight to CHAR_CHOOSE; 0 stands for no patient chosen.
struct SceneCase {
    const char* name;
    eng::Size frame;
    int patient;
};

void PrintTo(const SceneCase& c, std::ostream* os) {
    *os << c.name;
}

class Level5Scene : public ::testing::TestWithParam<SceneCase> {};

TEST_P(Level5Scene, ThePatientChosenTheSprayHissingAndStepOneWaiting) {
    const SceneCase& c = GetParam();
    LevelRig rig(c.frame);
    rig.state().CHAR_CHOOSE = c.patient;
    rig.run(Level_Screen_5::createScene(rig.director(), rig.state()));
    ASSERT_EQ(rig.screen(), "Level_Screen_5");
    EXPECT_EQ(rig.sprite("patientSprite")->imageName(), c.patient == 2 ? "ch_2.png" : "ch_1.png");
    EXPECT_AT(rig, "expressionSprite", c.patient == 2 ? 565.70f : 577.68f,
              c.patient == 2 ? 685.71f : 640.79f);
    // The spray can hisses while parked.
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

// Three chosen cases rather than every pairing: each patient on a different screen shape, and the
// run without a patient on 3:4.
INSTANTIATE_TEST_SUITE_P(Screens, Level5Scene,
                         ::testing::Values(SceneCase{"Patient1_3x4", {768, 1024}, 1},
                                           SceneCase{"Patient2_9x16", {1080, 1920}, 2},
                                           SceneCase{"NoPatient_3x4", {768, 1024}, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
