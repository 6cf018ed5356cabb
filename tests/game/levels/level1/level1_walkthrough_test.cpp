// The walkthrough script the screenshots are taken with still plays level 1 to the unlock.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "../level_rig.h"

namespace {

std::string walkthroughText() {
    std::string root = ASSETS_DIR;
    root = root.substr(0, root.rfind('/'));
    std::ifstream in(root + "/tests/game/levels/level1/level1_walkthrough.txt");
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

class Level1Walkthrough : public ::testing::TestWithParam<eng::Size> {};

// Its points are layout points, so the same script plays on a 3:4 and a 9:16 screen.
TEST_P(Level1Walkthrough, PlaysToLevelTwoOpen) {
    const std::string text = walkthroughText();
    ASSERT_FALSE(text.empty());
    levelrig::LevelRig rig(GetParam());
    const std::vector<std::string> answers = rig.game().script(text);
    ASSERT_FALSE(answers.empty());
    // The state lines after steps 1 to 4 (list down) and on the complete frame.
    std::vector<int> steps;
    for (const auto& a : answers) {
        const size_t at = a.find("\"currentStep\":");
        if (at != std::string::npos)
            steps.push_back(std::stoi(a.substr(at + 14)));
    }
    EXPECT_EQ(steps, (std::vector<int>{1, 2, 3, 4, 6}));
    EXPECT_EQ(answers.back(), "{\"store\":{\"CH1_UNLOCK_2_KEY\":1}}");
    EXPECT_EQ(rig.screen(), "Level_Screen");
    EXPECT_EQ(rig.state().CH1_UNLOCK_2, 1);
}

INSTANTIATE_TEST_SUITE_P(Screens, Level1Walkthrough,
                         ::testing::Values(eng::Size{768, 1024}, eng::Size{1080, 1920}),
                         [](const auto& info) {
                             return std::to_string(int(info.param.width)) + "x" +
                                    std::to_string(int(info.param.height));
                         });

}  // namespace
