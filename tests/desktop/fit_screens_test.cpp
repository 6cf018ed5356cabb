// The fit layout as drawn: every screen fills the whole screen with its own art, from a 9:21 phone to
// a 16:9 window, with no black at any edge, and its backdrop's bleed reaches past every edge.
#ifdef FOOTCLINIC_WINDOW

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>
#include <tuple>

#include "engine_sdl/offscreen_renderer.h"
#include "support/game_harness.h"

namespace {

struct Shape {
    const char* name;
    eng::Size screen;
};

// Pixels on the screen's four edges dark enough to be bars.
int blackEdgePixels(const eng::sdl::Image& im) {
    auto black = [&](int x, int y) {
        const auto p = im.at(x, y);
        return p[0] < 24 && p[1] < 24 && p[2] < 24;
    };
    int n = 0;
    for (int x = 0; x < im.width; ++x) n += black(x, 0) + black(x, im.height - 1);
    for (int y = 0; y < im.height; ++y) n += black(0, y) + black(im.width - 1, y);
    return n;
}

// Whether the node's box, on the screen, covers the whole visible area.
bool coversTheScreen(const eng::Director& d, const eng::Node* n) {
    const eng::Rect box = n->boundingBox();
    const eng::Vec2 lo = n->parent()->convertToWorldSpace(box.origin);
    const eng::Vec2 hi = n->parent()->convertToWorldSpace({box.maxX(), box.maxY()});
    const eng::Vec2 o = d.visibleOrigin();
    const eng::Size v = d.visibleSize();
    return lo.x <= o.x && lo.y <= o.y && hi.x >= o.x + v.width && hi.y >= o.y + v.height;
}

class FitScreens : public ::testing::TestWithParam<Shape> {};

TEST_P(FitScreens, EveryScreenFillsTheScreenWithItsOwnArt) {
    fc::test::HarnessOptions o;
    o.screen = GetParam().screen;
    for (int level = 2; level <= 6; ++level) o.stored["CH1_UNLOCK_" + std::to_string(level) + "_KEY"] = 1;
    fc::test::GameHarness game(o);
    eng::sdl::OffscreenRenderer renderer(eng::sdl::OffscreenRenderer::Mode::Software);
    auto check = [&](const std::string& screen) {
        SCOPED_TRACE(screen);
        ASSERT_FALSE(game.fading());
        eng::sdl::Image im;
        ASSERT_TRUE(renderer.renderFrame(game.director(), &im));
        EXPECT_EQ(im.width, int(GetParam().screen.width));
        EXPECT_EQ(blackEdgePixels(im), 0);
        const eng::Node* bleed = game.node("bgSpriteBleed");
        ASSERT_NE(bleed, nullptr);
        EXPECT_TRUE(coversTheScreen(game.director(), bleed));
    };
    game.wait(2.5);
    check("title");
    game.tap(455.88f, 293.36f);
    game.wait(2);
    check("patient choice");
    game.tap(187, 438);
    game.wait(2);
    check("level selection");
    const eng::Vec2 buttons[] = {{252.22f, 50.76f},  {514.78f, 179.55f}, {219.27f, 336.29f},
                                 {507.80f, 487.04f}, {265.19f, 616.83f}, {496.81f, 743.62f}};
    for (int level = 1; level <= 6; ++level) {
        game.tap(buttons[level - 1].x, buttons[level - 1].y);
        game.wait(1);
        ASSERT_EQ(game.sceneClass(), "Level_Screen_" + std::to_string(level));
        check("level " + std::to_string(level));
        ASSERT_NE(game.node("deskPanelBleed"), nullptr);
        game.keyBack();
        game.wait(1);
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, FitScreens,
                         ::testing::Values(Shape{"Phone9x19_5", {1179, 2556}},
                                           Shape{"Phone9x21", {1080, 2520}}, Shape{"Window16x9", {1600, 900}},
                                           Shape{"Window4x3", {1024, 768}}),
                         [](const auto& info) { return std::string(info.param.name); });

// The level-complete panel's glow belongs over the whole screen: on a wide window it carries on past
// the design area over the room's bleed instead of stopping at its edge.
TEST(FitScreens, TheCompletePanelsGlowCrossesTheDesignAreasEdgeOnAWideWindow) {
    fc::test::HarnessOptions o;
    o.screen = {1600, 900};
    fc::test::GameHarness game(o);
    // Level 1 played as its demo does, up to the moment the panel has come down.
    std::ifstream demo(DEMO_DIR "/level1.txt");
    ASSERT_TRUE(demo) << DEMO_DIR "/level1.txt";
    auto panelDown = [&] {
        const eng::Node* frame = game.node("completeFrame");
        return frame && !game.fading() && std::abs(game.designPosition(frame).y - 512) < 0.5f &&
               frame->numberOfRunningActions() == 0;
    };
    for (std::string line; !panelDown() && std::getline(demo, line);)
        if (line.rfind("screenshot", 0) != 0)
            game.script(line);
    ASSERT_TRUE(panelDown()) << "the demo never brought the level-complete panel down";

    eng::sdl::OffscreenRenderer renderer(eng::sdl::OffscreenRenderer::Mode::Software);
    eng::Node* glow = game.node("completeParticles");
    ASSERT_NE(glow, nullptr);
    eng::sdl::Image with, without;
    ASSERT_TRUE(renderer.renderFrame(game.director(), &with));
    glow->setVisible(false);
    ASSERT_TRUE(renderer.renderFrame(game.director(), &without));
    glow->setVisible(true);

    // Pixels the glow changes in a band of columns, over the panel's height.
    const eng::Director& d = game.director();
    const int top = int(d.convertToView({0, 724}).y), bottom = int(d.convertToView({0, 300}).y);
    auto glowing = [&](int x0, int x1) {
        int n = 0, all = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = x0; x < x1; ++x, ++all) {
                const auto a = with.at(x, y), b = without.at(x, y);
                n += std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) > 30;
            }
        return double(n) / all;
    };
    const int left = int(std::lround(d.convertToView({0, 0}).x));
    const int right = int(std::lround(d.convertToView({768, 0}).x));
    ASSERT_GT(left, 60);
    ASSERT_LT(right, 1600 - 60);
    for (const auto& [band, x0, x1] : {std::tuple{"inside the left edge", left + 4, left + 44},
                                       std::tuple{"past the left edge", left - 44, left - 4},
                                       std::tuple{"inside the right edge", right - 44, right - 4},
                                       std::tuple{"past the right edge", right + 4, right + 44}})
        EXPECT_GT(glowing(x0, x1), 0.05) << band;
}

// On a tall phone the settings button sits in the corner, past the design area: over the bleed.
TEST(FitScreens, TheSettingsButtonShowsInItsCornerOverTheBleed) {
    fc::test::HarnessOptions o;
    o.screen = {1179, 2556};
    fc::test::GameHarness game(o);
    std::ifstream demo(DEMO_DIR "/level1.txt");
    for (std::string line; game.sceneClass() != "Level_Screen_1" && std::getline(demo, line);)
        game.script(line);
    game.wait(1);
    ASSERT_EQ(game.sceneClass(), "Level_Screen_1");
    eng::Node* menu = game.node("hudMenu");
    eng::Node* settings = game.node("settingsButton");
    ASSERT_TRUE(menu && settings);
    const eng::Vec2 at = game.director().convertToView(menu->convertToWorldSpace(settings->position()));
    ASSERT_LT(at.y, game.director().convertToView({0, 1024}).y) << "above the design area";

    eng::sdl::OffscreenRenderer renderer(eng::sdl::OffscreenRenderer::Mode::Software);
    eng::sdl::Image with, without;
    ASSERT_TRUE(renderer.renderFrame(game.director(), &with));
    menu->setVisible(false);
    ASSERT_TRUE(renderer.renderFrame(game.director(), &without));
    menu->setVisible(true);
    int changed = 0, all = 0;
    for (int y = int(at.y) - 30; y < int(at.y) + 30; ++y)
        for (int x = int(at.x) - 30; x < int(at.x) + 30; ++x, ++all) {
            const auto a = with.at(x, y), b = without.at(x, y);
            changed += std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) > 30;
        }
    EXPECT_GT(changed, all / 2);
}

// The stretch layout has no bleed: its screens are drawn as they always were.
TEST(FitScreens, StretchLayoutHasNoBleed) {
    fc::test::GameHarness game(fc::test::wideScreen());
    EXPECT_NE(game.node("bgSprite"), nullptr);
    EXPECT_EQ(game.node("bgSpriteBleed"), nullptr);
}

}  // namespace

#endif  // FOOTCLINIC_WINDOW
