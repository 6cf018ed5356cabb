// The demo script that takes the screenshots of level 5 still plays it to level 6 open, on a 3:4
// and a 9:16 screen.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/globals.h"
#include "support/game_harness.h"

namespace {

std::string demoScript() {
    std::string root = ASSETS_DIR;
    root = root.substr(0, root.rfind('/'));
    std::ifstream in(root + "/desktop/demo/level5.txt");
    std::stringstream ss;
    ss << in.rdbuf();
    // Its pictures are for people; here only the play counts.
    std::string kept, line;
    std::istringstream lines(ss.str());
    while (std::getline(lines, line))
        if (line.rfind("screenshot", 0) != 0)
            kept += line + "\n";
    return kept;
}

class Level5Demo : public ::testing::TestWithParam<eng::Size> {};

TEST_P(Level5Demo, PlaysFromTheLevelSelectionToLevelSixOpen) {
    const std::string text = demoScript();
    ASSERT_NE(text.find("tap 265.19 616.83"), std::string::npos);
    fc::test::HarnessOptions o;
    o.screen = GetParam();
    o.stored = {{"CH1_UNLOCK_5_KEY", 1}};
    fc::test::GameHarness game(o);
    const std::vector<std::string> answers = game.script(text);
    std::vector<int> steps;
    for (const auto& a : answers) {
        const size_t at = a.find("\"currentStep\":");
        if (at != std::string::npos)
            steps.push_back(std::stoi(a.substr(at + 14)));
    }
    // One state line with each tool list down.
    EXPECT_EQ(steps, (std::vector<int>{1, 2, 3, 4, 5}));
    ASSERT_FALSE(answers.empty());
    EXPECT_EQ(answers.back(), "{\"store\":{\"CH1_UNLOCK_5_KEY\":1,\"CH1_UNLOCK_6_KEY\":1}}");
    EXPECT_EQ(game.sceneClass(), "Level_Screen");
    EXPECT_EQ(CH1_UNLOCK_6, 1);
}

INSTANTIATE_TEST_SUITE_P(Screens, Level5Demo, ::testing::Values(eng::Size{768, 1024}, eng::Size{1080, 1920}),
                         [](const auto& info) {
                             return std::to_string(int(info.param.width)) + "x" +
                                    std::to_string(int(info.param.height));
                         });

}  // namespace
