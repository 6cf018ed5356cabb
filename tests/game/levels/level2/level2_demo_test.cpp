// The demo script that takes the screenshots of level 2 still plays it to level 3 open, on a 3:4
// and a 9:16 screen.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "app/globals.h"
#include "support/game_harness.h"

namespace {

std::string demoText() {
    std::string root = ASSETS_DIR;
    root = root.substr(0, root.rfind('/'));
    std::ifstream in(root + "/desktop/demo/level2.txt");
    std::stringstream ss;
    ss << in.rdbuf();
    // Played, not photographed: no pictures left behind by the test.
    return std::regex_replace(ss.str(), std::regex("(^|\n)screenshot [^\n]*"), "$1# (screenshot)");
}

class Level2Demo : public ::testing::TestWithParam<eng::Size> {};

TEST_P(Level2Demo, PlaysToLevelThreeOpen) {
    const std::string text = demoText();
    ASSERT_FALSE(text.empty());
    fc::test::HarnessOptions o;
    o.screen = GetParam();
    o.stored = {{"CH1_UNLOCK_2_KEY", 1}};
    fc::test::GameHarness game(o);
    const std::vector<std::string> answers = game.script(text);
    std::vector<int> steps;
    for (const auto& a : answers) {
        const size_t at = a.find("\"currentStep\":");
        if (at != std::string::npos)
            steps.push_back(std::stoi(a.substr(at + 14)));
    }
    // One state line with each list down, then the complete frame.
    EXPECT_EQ(steps, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    ASSERT_FALSE(answers.empty());
    EXPECT_EQ(answers.back(), "{\"store\":{\"CH1_UNLOCK_2_KEY\":1,\"CH1_UNLOCK_3_KEY\":1}}");
    EXPECT_EQ(game.sceneClass(), "Level_Screen");
    EXPECT_EQ(CH1_UNLOCK_3, 1);
}

INSTANTIATE_TEST_SUITE_P(Screens, Level2Demo, ::testing::Values(eng::Size{768, 1024}, eng::Size{1080, 1920}),
                         [](const auto& info) {
                             return std::to_string(int(info.param.width)) + "x" +
                                    std::to_string(int(info.param.height));
                         });

}  // namespace
