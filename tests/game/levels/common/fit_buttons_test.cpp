// The buttons of a level under the fit layout: the heads-up buttons keep to the screen's top-left
// corner at every shape (as the automation's `node` answers tell), follow a resize, and stay put under
// stretch; the buttons tapped at every step take a fingertip of 44 CSS pixels on a 390-pixel-wide
// phone and reach into no other button.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "../level_rig.h"
#include "engine/menu.h"
#include "support/game_harness.h"

namespace {

// The demo's way to level 1, up to the level's first second.
std::string toLevel1() {
    const std::string demo = levelrig::demoScript("level1.txt");
    const size_t in = demo.find("wait", demo.find("tap 252.22 50.76"));
    return demo.substr(0, demo.find('\n', in) + 1);
}

float number(const std::string& json, const std::string& key) {
    const size_t at = json.find("\"" + key + "\":");
    EXPECT_NE(at, std::string::npos) << key << " in " << json;
    return at == std::string::npos ? 0.0f : std::strtof(json.c_str() + at + key.size() + 3, nullptr);
}

// A menu item's point from the `node` answers of its menu and itself.
eng::Vec2 itemPoint(fc::test::GameHarness& game, const std::string& item) {
    const std::vector<std::string> a = game.script("node hudMenu " + item + "\n");
    EXPECT_EQ(a.size(), 2u);
    if (a.size() != 2)
        return {};
    return {number(a[0], "x") + number(a[1], "x"), number(a[0], "y") + number(a[1], "y")};
}

// The visible area of a fitted screen in design points: the design area, centred, and as much more as
// the shape shows.
eng::Rect visibleArea(eng::Size screen) {
    const float s = std::min(screen.width / 768.0f, screen.height / 1024.0f);
    const float w = screen.width / s, h = screen.height / s;
    return {(768 - w) / 2, (1024 - h) / 2, w, h};
}

bool settingsClosed(fc::test::GameHarness& game) {
    const std::vector<std::string> a = game.script("state\n");
    return !a.empty() && a[0].find("\"settingsClosed\":true") != std::string::npos;
}

struct Shape {
    const char* name;
    eng::Size screen;
};

class HudCorner : public ::testing::TestWithParam<Shape> {};

// At 3:4 the settings button sits 54 points from the left edge and 212 below the top.
TEST_P(HudCorner, TheSettingsButtonKeepsItsPlaceFromTheTopLeftCornerAndTakesTheTapThere) {
    fc::test::HarnessOptions o;
    o.screen = GetParam().screen;
    fc::test::GameHarness game(o);
    game.script(toLevel1());
    ASSERT_EQ(game.sceneClass(), "Level_Screen_1");
    const eng::Rect v = visibleArea(GetParam().screen);
    const eng::Vec2 settings = itemPoint(game, "settingsButton");
    EXPECT_NEAR(settings.x - v.minX(), 54, 0.01);
    EXPECT_NEAR(v.maxY() - settings.y, 212, 0.01);

    // It opens the pop-up where it is, which unfolds below it as at 3:4.
    ASSERT_TRUE(settingsClosed(game));
    game.tap(settings.x, settings.y);
    game.wait(0.6);
    EXPECT_FALSE(settingsClosed(game));
    for (const auto& [name, below] :
         {std::pair{"homeButton", 100.0f}, {"musicButton", 200.0f}, {"restartButton", 300.0f}}) {
        const eng::Vec2 p = itemPoint(game, name);
        EXPECT_NEAR(p.x, settings.x, 0.01) << name;
        EXPECT_NEAR(settings.y - p.y, below, 0.01) << name;
    }
    game.tap(settings.x, settings.y);
    game.wait(0.6);
    EXPECT_TRUE(settingsClosed(game));
}

INSTANTIATE_TEST_SUITE_P(Shapes, HudCorner,
                         ::testing::Values(Shape{"Tablet3x4", {768, 1024}}, Shape{"Phone9x16", {1080, 1920}},
                                           Shape{"Phone9x19_5", {1179, 2556}},
                                           Shape{"Phone9x21", {1080, 2520}}, Shape{"Window16x9", {1600, 900}},
                                           Shape{"Window4x3", {1024, 768}}),
                         [](const auto& info) { return std::string(info.param.name); });

// A window resized in the level: the buttons go to the new corner at once, the open pop-up with them.
TEST(HudCorner, FollowsTheCornerWhenTheScreenIsResized) {
    fc::test::GameHarness game;
    game.script(toLevel1());
    const eng::Vec2 before = itemPoint(game, "settingsButton");
    game.tap(before.x, before.y);
    game.wait(0.6);
    game.script("screen 1179x2556\nframes 1\n");
    const eng::Rect v = visibleArea({1179, 2556});
    const eng::Vec2 after = itemPoint(game, "settingsButton");
    EXPECT_NEAR(after.x - v.minX(), 54, 0.01);
    EXPECT_NEAR(v.maxY() - after.y, 212, 0.01);
    EXPECT_NEAR(after.y - itemPoint(game, "restartButton").y, 300, 0.01);
    game.script("screen 1600x900\nframes 1\n");
    const eng::Rect wide = visibleArea({1600, 900});
    EXPECT_NEAR(itemPoint(game, "settingsButton").x - wide.minX(), 54, 0.01);
    EXPECT_NEAR(wide.maxY() - itemPoint(game, "settingsButton").y, 212, 0.01);
}

// Under stretch the menu stays where it always was, the centre of the screen, and so do the boxes.
TEST(HudCorner, UnderStretchNothingMoves) {
    fc::test::GameHarness game(fc::test::wideScreen());
    game.script(toLevel1());
    ASSERT_EQ(game.sceneClass(), "Level_Screen_1");
    const std::vector<std::string> a = game.script("node hudMenu settingsButton\n");
    ASSERT_EQ(a.size(), 2u);
    EXPECT_NEAR(number(a[0], "x"), 384, 0.01);
    EXPECT_NEAR(number(a[0], "y"), 512, 0.01);
    EXPECT_NEAR(number(a[1], "x"), -330, 0.01);
    EXPECT_NEAR(number(a[1], "y"), 300, 0.01);
    auto* settings = game.nodeAs<eng::MenuItemImage>("settingsButton");
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->touchBox(), settings->boundingBox());
}

// --- touch areas ----------------------------------------------------------------------------------

// A 390 by 844 CSS-pixel phone at three device pixels to one; a design point is 390 / 768 of a CSS
// pixel there, so a fingertip of 44 CSS pixels is 86.65 points, half of it 43.3.
constexpr eng::Size kPhone{1170, 2532};
constexpr float kHalfFingertip = 22.0f * 768.0f / 390.0f;

TEST(FitTouchAreas, TheHeadsUpButtonsTakeAFingertipAndNoneReachesIntoAnother) {
    fc::test::HarnessOptions o;
    o.screen = kPhone;
    fc::test::GameHarness game(o);
    game.script(toLevel1());
    const eng::Vec2 settings = itemPoint(game, "settingsButton");
    // Just past the art's side, inside the fingertip.
    game.tap(settings.x + kHalfFingertip, settings.y);
    game.wait(0.6);
    ASSERT_FALSE(settingsClosed(game));
    std::vector<eng::Rect> boxes;
    for (const char* name : {"settingsButton", "homeButton", "musicButton", "restartButton"}) {
        auto* b = game.nodeAs<eng::MenuItemImage>(name);
        ASSERT_NE(b, nullptr) << name;
        const eng::Rect box = b->touchBox();
        EXPECT_GE(box.size.width, 2 * kHalfFingertip) << name;
        EXPECT_GE(box.size.height, 2 * kHalfFingertip) << name;
        for (const eng::Rect& other : boxes) EXPECT_FALSE(box.intersectsRect(other)) << name;
        boxes.push_back(box);
    }
    game.tap(settings.x, settings.y - kHalfFingertip);
    game.wait(0.6);
    EXPECT_TRUE(settingsClosed(game));
}

TEST(FitTouchAreas, ThePlansAndTheChoosersCloseButtonsTakeAFingertipClearOfTheBandages) {
    fc::test::HarnessOptions o;
    o.screen = kPhone;
    fc::test::GameHarness game(o);
    std::string demo = levelrig::demoScript("level1.txt");
    const size_t firstClose = demo.find("tap 618 865");
    game.script(demo.substr(0, firstClose));
    auto inPlay = [&] {
        const std::vector<std::string> a = game.script("state\n");
        return !a.empty() && a[0].find("\"inPlay\":true") != std::string::npos;
    };
    ASSERT_FALSE(inPlay()) << "the plan is up after step 1";
    // The plan's close at (618, 865): below its art's edge, inside the fingertip.
    game.tap(618, 865 - kHalfFingertip);
    game.wait(1.5);
    ASSERT_TRUE(inPlay());

    // A bandage on scratch 1 brings the chooser up; its close at (640, 265) sits beside the fourth
    // bandage, whose box its art already reached into.
    game.script("down 211 97\ndrag 211 97 315 562 12\nup 315 562\nwait 1.3\n");
    ASSERT_FALSE(inPlay()) << "the chooser is up";
    game.tap(603, 250);  // on the fourth bandage's corner, under the close button's art
    game.wait(0.5);
    ASSERT_FALSE(inPlay()) << "a bandage was chosen, the chooser stays";
    EXPECT_EQ(game.sprite("bandage1")->imageName(), "L1_bandage_04.png");
    game.tap(640 + kHalfFingertip, 265 + kHalfFingertip);
    game.wait(1.5);
    EXPECT_TRUE(inPlay()) << "the chooser closed";
}

}  // namespace
