// The real game in a window under SDL's offscreen driver: resizing keeps the screen on view whole,
// a new screen takes the window's shape, and the advertisement placard shows only when asked for.
// Time is stepped by the test, input goes in as SDL mouse events at window pixels.
#include <gtest/gtest.h>

#ifdef FOOTCLINIC_WINDOW

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "engine/node.h"
#include "engine_sdl/test_events.h"
#include "host/headless.h"
#include "host/runner.h"
#include "offscreen_window.h"
#include "support/scratch_dir.h"
#include "window/windowed_game.h"

namespace {

namespace t = eng::sdl::test;

class WindowedGameTest : public ::testing::Test {
protected:
    // The stretch layout unless asked: most of these are about its shapes and bars.
    void start(bool adPlacard = false, ScreenLayout layout = ScreenLayout::Stretch) {
        fc::HostOptions options = fc::test::offscreenOptions(dir_.path());
        options.layout = layout;
        options.adPlacard = adPlacard;
        fc::WindowTweaks tweaks = fc::test::offscreenTweaks();
        tweaks.clock = [this] { return now_; };
        tweaks.tickSeconds = fc::AutomationRunner::kFrameSeconds;
        game_ = std::make_unique<fc::WindowedGame>(options, tweaks);
        std::string why;
        ASSERT_TRUE(game_->open(&why)) << why;
    }
    void TearDown() override { game_.reset(); }

    eng::Director& director() { return game_->session().director(); }
    std::string scene() { return game_->session().sceneClass(); }

    // The window's own loop on the test's clock: the events waiting, then a pass a frame.
    void advance(double seconds) {
        game_->window().runFrame();
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) {
            now_ += fc::AutomationRunner::kFrameSeconds;
            game_->window().runFrame();
        }
        game_->window().draw();
    }

    // Where the window shows a point of the screen on view (GL points), in window pixels.
    eng::Vec2 windowPoint(eng::Vec2 gl) {
        const eng::ScreenFit f = game_->window().screenFit();
        const eng::Vec2 o = director().visibleOrigin();
        return {f.x + (gl.x - o.x) * f.scale, f.y + f.height - (gl.y - o.y) * f.scale};
    }

    void click(eng::Vec2 window) {
        const int x = static_cast<int>(window.x + 0.5f), y = static_cast<int>(window.y + 0.5f);
        t::pushMouseButton(x, y, true);
        t::pushMouseButton(x, y, false);
        advance(1.0 / 60.0);
    }

    eng::Node* node(const std::string& name) {
        eng::Scene* s = director().runningScene();
        eng::Node* n = s ? s->findByName(name) : nullptr;
        EXPECT_NE(n, nullptr) << name;
        return n;
    }
    void clickNode(const std::string& name) {
        if (eng::Node* n = node(name))
            click(windowPoint(n->position()));
    }

    void toLevelSelection() {
        advance(2.0);
        clickNode("playButton");
        advance(1.5);
        ASSERT_EQ(scene(), "Select_Charactor");
        clickNode("character1Sprite");
        advance(0.6);
        ASSERT_EQ(scene(), "Level_Screen");
        advance(1.0);  // the home button has slid in
    }

    fc::test::ScratchDir dir_;
    double now_ = 0.0;
    std::unique_ptr<fc::WindowedGame> game_;
};

TEST_F(WindowedGameTest, ANarrowedWindowShowsTheWholeScreenAndTheNextOneTakesItsShape) {
    start();
    toLevelSelection();
    const float width = game_->window().screenPoints().width;

    game_->window().setWindowSize(450, 800);
    advance(0.1);
    // Still laid out for 3:4, the level selection is drawn whole: its right edge is in the window.
    EXPECT_EQ(game_->window().screenPoints().width, width);
    eng::Node* right = node("levelPreview2");
    ASSERT_NE(right, nullptr);
    const eng::Vec2 p = windowPoint({right->position().x + right->boundingBox().size.width / 2, 0});
    EXPECT_LE(p.x, 450.5f);
    EXPECT_EQ(game_->window().screenFit().y, 100);  // bars above and below

    clickNode("levelButton1");
    advance(0.6);
    ASSERT_EQ(scene(), "Level_Screen_1");
    // The level is laid out for the window's 9:16 and fills it.
    EXPECT_EQ(director().frameSize(), eng::Size(450, 800));
    EXPECT_EQ(game_->window().screenPoints(), eng::Size(576, 1024));
    const eng::ScreenFit f = game_->window().screenFit();
    EXPECT_EQ(f.x, 0);
    EXPECT_EQ(f.y, 0);
    EXPECT_EQ(f.width, 450);
    EXPECT_EQ(f.height, 800);
}

// The fit layout: whatever the window's shape, the screen on view fills it at once, its art past the
// design area and no bars, and clicks still land on what is drawn under them.
TEST_F(WindowedGameTest, UnderTheFitLayoutAResizedWindowIsFilledAtOnce) {
    start(false, ScreenLayout::Fit);
    toLevelSelection();
    for (const auto& [w, h] : {std::pair{390, 844}, std::pair{1200, 675}, std::pair{300, 700}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        game_->window().setWindowSize(w, h);
        advance(0.1);
        ASSERT_EQ(scene(), "Level_Screen") << "the same screen, re-fitted";
        const eng::Size drawable = game_->window().drawableSize();
        EXPECT_EQ(director().frameSize(), drawable);
        const eng::ScreenFit f = game_->window().screenFit();
        EXPECT_EQ(f.x, 0);
        EXPECT_EQ(f.y, 0);
        EXPECT_EQ(f.width, int(drawable.width));
        EXPECT_EQ(f.height, int(drawable.height));
        int pw = 0, ph = 0;
        std::vector<uint8_t> rgba;
        ASSERT_TRUE(game_->window().readPixels(&pw, &ph, &rgba));
        int black = 0;
        auto at = [&](int x, int y) {
            const uint8_t* p = &rgba[(size_t(y) * pw + x) * 4];
            black += p[0] < 24 && p[1] < 24 && p[2] < 24;
        };
        for (int x = 0; x < pw; ++x) at(x, 0), at(x, ph - 1);
        for (int y = 0; y < ph; ++y) at(0, y), at(pw - 1, y);
        EXPECT_EQ(black, 0) << "no bars at any edge";
    }
    clickNode("levelButton1");
    advance(0.6);
    EXPECT_EQ(scene(), "Level_Screen_1");
}

// The stretch layout's fixed height on every shape, as headless: a landscape window and one
// narrower than any phone each get their new screens laid out for them, filling them, no bars.
TEST_F(WindowedGameTest, EveryWindowShapeGetsItsNewScreensLaidOutForIt) {
    for (const auto& [w, h] : {std::pair{1200, 800}, std::pair{375, 1000}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        game_.reset();
        start();
        game_->window().setWindowSize(w, h);
        advance(2.0);
        clickNode("playButton");
        advance(0.6);
        ASSERT_EQ(scene(), "Select_Charactor");
        EXPECT_EQ(director().frameSize(), eng::Size(w, h));
        EXPECT_EQ(game_->window().screenPoints(), eng::Size(1024 * w / h, 1024));  // 1536 and 384 across
        const eng::ScreenFit f = game_->window().screenFit();
        EXPECT_EQ(f.x, 0);
        EXPECT_EQ(f.y, 0);
        EXPECT_EQ(f.width, w);
        EXPECT_EQ(f.height, h);
        // Clicks at the patients still choose them.
        advance(1.0);
        clickNode("character2Sprite");
        advance(0.6);
        EXPECT_EQ(scene(), "Level_Screen");
    }
}

TEST_F(WindowedGameTest, NoPlacardByDefaultSoTheFirstClickOnALevelOpensIt) {
    start();
    toLevelSelection();
    EXPECT_NE(game_->session().activity().calls().size(), 0u);
    bool asked = false;
    for (const std::string& c : game_->session().activity().calls()) asked |= c == "showInterstitial";
    EXPECT_TRUE(asked) << "the call is still recorded";
    EXPECT_FALSE(game_->placard().isShown());
    clickNode("levelButton1");
    advance(0.6);
    EXPECT_EQ(scene(), "Level_Screen_1");
}

TEST_F(WindowedGameTest, WithTheOptionThePlacardShowsAndTakesTheFirstClick) {
    start(/*adPlacard=*/true);
    toLevelSelection();
    EXPECT_TRUE(game_->placard().isShown());
    clickNode("levelButton1");
    EXPECT_FALSE(game_->placard().isShown());
    advance(0.6);
    EXPECT_EQ(scene(), "Level_Screen");
    clickNode("levelButton1");
    advance(0.6);
    EXPECT_EQ(scene(), "Level_Screen_1");
}

}  // namespace

#endif  // FOOTCLINIC_WINDOW
