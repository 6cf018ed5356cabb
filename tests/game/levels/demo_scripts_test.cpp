// The demo scripts that take the screenshots of each level still play it to its end, on a 3:4 and a
// 9:16 screen, from a save with that level open.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/registry.h"
#include "level_rig.h"
#include "support/game_harness.h"

namespace {

struct DemoCase {
    const char* name;
    int level;
    // A step missing from the list had no state answer in the script: level 4's {1, 2, 4} has none
    // at step 3.
    std::vector<int> steps;  // the currentStep of the script's state answers, in order
    // Compared as exact text, so key order and spacing count.
    const char* lastAnswer;
};

struct DemoScreen {
    DemoCase demo;
    eng::Size screen;
};

class DemoScripts : public ::testing::TestWithParam<DemoScreen> {};

TEST_P(DemoScripts, PlayTheirLevelToItsEnd) {
    const DemoCase& c = GetParam().demo;
    const std::string text = levelrig::demoScript("level" + std::to_string(c.level) + ".txt");
    ASSERT_FALSE(text.empty());
    fc::test::HarnessOptions o;
    o.screen = GetParam().screen;
    // A temporary GameState supplies only the name of the unlock key; the value 1 stored under it
    // opens the level before the script starts.
    o.stored = {{GameState().levelUnlock(c.level, 1).key, 1}};
    fc::test::GameHarness game(o);
    const std::vector<std::string> answers = game.script(text);
    EXPECT_EQ(levelrig::answeredSteps(answers), c.steps);
    // back() on an empty vector is undefined, so the test has to stop here when the script
    // answered nothing.
    ASSERT_FALSE(answers.empty());
    EXPECT_EQ(answers.back(), c.lastAnswer);
    EXPECT_EQ(game.sceneClass(), "Level_Screen");
    // Finishing a level must also open the next one in the live state; where levelUnlock gives a
    // null flag there is nothing to check.
    if (const UnlockKey next = game.state().levelUnlock(c.level + 1, 1); next.flag) {
        EXPECT_EQ(*next.flag, 1);
    }
}

const DemoCase kDemos[] = {
    {"Level2",
     2,
     {1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
     R"({"store":{"CH1_UNLOCK_2_KEY":1,"CH1_UNLOCK_3_KEY":1}})"},
    {"Level3", 3, {1, 2, 3, 4, 5}, R"({"store":{"CH1_UNLOCK_3_KEY":1,"CH1_UNLOCK_4_KEY":1}})"},
    {"Level4", 4, {1, 2, 4}, R"({"store":{"CH1_UNLOCK_4_KEY":1,"CH1_UNLOCK_5_KEY":1}})"},
    {"Level5", 5, {1, 2, 3, 4, 5}, R"({"store":{"CH1_UNLOCK_5_KEY":1,"CH1_UNLOCK_6_KEY":1}})"},
    {"Level6", 6, {1, 6}, R"({"store":{"CH1_UNLOCK_6_KEY":1}})"},
};

// Pairs each demo with both screens, 5 x 2 = 10 cases, each holding its own copy of the demo.
std::vector<DemoScreen> everyDemoOnBothShapes() {
    std::vector<DemoScreen> v;
    for (const DemoCase& d : kDemos)
        for (eng::Size s : {eng::Size{768, 1024}, eng::Size{1080, 1920}}) v.push_back({d, s});
    return v;
}

INSTANTIATE_TEST_SUITE_P(Demos, DemoScripts, ::testing::ValuesIn(everyDemoOnBothShapes()),
                         [](const auto& info) {
                             // Test names allow only letters, digits and underscores; the int
                             // casts keep out a decimal point, giving Level2_768x1024.
                             return std::string(info.param.demo.name) + "_" +
                                    std::to_string(int(info.param.screen.width)) + "x" +
                                    std::to_string(int(info.param.screen.height));
                         });

}  // namespace
