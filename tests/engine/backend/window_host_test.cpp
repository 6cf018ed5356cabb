// The window host under SDL's offscreen video driver: synthetic SDL input must arrive at the director
// as touch 0 (one move a frame) and the back key, minimise and restore as background and foreground,
// ticks in fixed steps; the screen on view stays whole and centred through resizes.
#include "engine_sdl/window_host.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/application.h"
#include "engine/director.h"
#include "engine/node.h"
#include "engine_sdl/offscreen_renderer.h"
#include "engine_sdl/test_events.h"

namespace {

namespace t = eng::sdl::test;
using eng::sdl::HostInput;
using eng::sdl::WindowHost;

// Logs the order of the host's background and foreground calls, and stops or starts the director's
// animation in them. That gives the tests a second effect to check, through isAnimating(), beside
// the list of calls.
class StubApp : public eng::Application {
public:
    explicit StubApp(eng::Director& director) : director_(director) {}
    bool onLaunched() override { return true; }
    void onEnterBackground() override {
        calls.push_back("background");
        director_.stopAnimation();
    }
    void onEnterForeground() override {
        calls.push_back("foreground");
        director_.startAnimation();
    }
    std::vector<std::string> calls;

private:
    // Held by reference, so the director must outlive the app. The tests create the app inside the
    // test body, while the director is a fixture member that lives longer.
    eng::Director& director_;
};

// One touch callback as the layer received it. The location is in the director's design points
// with y upwards, not in window pixels, so expected values go through convertToGL first.
struct Seen {
    std::string what;
    eng::Vec2 location;
};

// Opens a hidden window around a real director and runs a scene with one listening layer. Tests
// push synthetic SDL events, run loop passes, and then read what arrived in seen_ and keys_.
class WindowHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        // SDL picks its video driver when video starts, so this has to come before open(). The
        // last argument overwrites a value already in the environment.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        eng::sdl::WindowOptions options;
        options.title = "host test";
        options.hidden = true;
        options.vsync = false;
        // The software renderer needs no GPU, and the tests that read pixels back or compare
        // renderer names count on this choice.
        options.renderDriver = "software";
        // The clock is handed over in the host's constructor, so onTestClock_ must have its final
        // value before this SetUp runs. The lambda reads now_ anew on each call, which lets a test
        // move time between passes.
        if (onTestClock_)
            options.clock = [this] { return now_; };
        host_ = std::make_unique<WindowHost>(director_, options);
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use host_
        // without checking it.
        ASSERT_TRUE(host_->open()) << "no offscreen window";
        // Comes after open(), which gives the director its 600x800 frame. The scale is then 800 /
        // 1024 = 0.78125, and the width 600 / 0.78125 = 768 shows the whole design area.
        director_.setDesignResolution({768, 1024}, eng::ResolutionPolicy::FixedHeight);

        auto scene = eng::Scene::create();
        auto* layer = scene->addChild(eng::Layer::create());
        eng::TouchListener touch;
        touch.began = [this](const eng::Touch& tc) {
            seen_.push_back({"began", tc.getLocation()});
            return true;
        };
        touch.moved = [this](const eng::Touch& tc) { seen_.push_back({"moved", tc.getLocation()}); };
        touch.ended = [this](const eng::Touch& tc) { seen_.push_back({"ended", tc.getLocation()}); };
        touch.cancelled = [this](const eng::Touch& tc) { seen_.push_back({"cancelled", tc.getLocation()}); };
        layer->addTouchListener(touch);
        eng::KeyListener keys;
        keys.pressed = [this](eng::KeyCode k) { keys_.push_back("pressed " + name(k)); };
        keys.released = [this](eng::KeyCode k) { keys_.push_back("released " + name(k)); };
        layer->addKeyListener(keys);
        // The director takes ownership of the scene here. The lambdas above hold this fixture, so
        // they write straight into its vectors.
        director_.runWithScene(std::move(scene));
    }
    // Closes the window while the whole fixture is still alive. Left to the destructors, seen_ and
    // keys_ would go before host_, because members are destroyed in reverse order of declaration.
    void TearDown() override { host_.reset(); }

    static std::string name(eng::KeyCode k) {
        switch (k) {
            case eng::KeyCode::Back:
                return "Back";
            case eng::KeyCode::Enter:
                return "Enter";
            case eng::KeyCode::Menu:
                return "Menu";
            case eng::KeyCode::Space:
                return "Space";
            default:
                return "Unknown";
        }
    }

    // Runs loop passes until `done` or a generous deadline.
    template <class F>
    void runUntil(F done) {
        // The deadline only stops a hang and reports nothing itself. Callers therefore check the
        // condition again afterwards. The steady clock keeps the limit unaffected by changes to
        // the system time.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done() && std::chrono::steady_clock::now() < deadline) host_->runFrame();
    }

    bool onTestClock_ = false;  // the loop's time is now_, moved by the test
    double now_ = 0.0;
    // Declared before host_, which is built on a reference to it, so that the director is
    // destroyed after the host.
    eng::Director director_;
    std::unique_ptr<WindowHost> host_;
    std::vector<Seen> seen_;
    std::vector<std::string> keys_;
};

// No size is set in the options, so 600x800 is the host's own default. The director must know the
// same size as soon as open() returns, before a pass has run.
TEST_F(WindowHostTest, OpenGivesTheDirectorThePortraitDrawableAndAView) {
    EXPECT_EQ(host_->drawableSize(), eng::Size(600, 800));
    EXPECT_EQ(director_.frameSize(), eng::Size(600, 800));
    ASSERT_NE(director_.view(), nullptr);
    EXPECT_EQ(director_.view()->title, "host test");
    EXPECT_FALSE(host_->rendererName().empty());
}

TEST(FitWindowSize, ShrinksToTheUsableAreaKeepingTheShape) {
    struct Case {
        eng::Size wanted, usable, fitted;
    };
    // The fitted sizes leave 32 pixels across and 64 down free. For 1366x728 the height is 728 -
    // 64 = 664 and the width 664 * 3 / 4 = 498. For 500x1000 the width is 500 - 32 = 468 and the
    // height 468 * 4 / 3 = 624. With 20x40 nothing is left after those margins, so the wanted size
    // stands.
    const Case cases[] = {
        {{600, 800}, {1920, 1040}, {600, 800}},  // fits: unchanged
        {{600, 800}, {1366, 728}, {498, 664}},   // a 768-pixel laptop with a panel
        {{600, 800}, {500, 1000}, {468, 624}},   // too narrow
        {{600, 800}, {0, 0}, {600, 800}},        // usable area unknown
        {{600, 800}, {20, 40}, {600, 800}},      // nonsense: leave it to the window manager
    };
    for (const Case& c : cases) {
        EXPECT_EQ(eng::sdl::fitWindowSize(c.wanted, c.usable), c.fitted)
            << c.usable.width << "x" << c.usable.height;
    }
}

TEST(ScreenLayout, ANewScreenTakesTheWindowsShapeWithinTheSupportedOnes) {
    struct Case {
        eng::Size window, frame;
    };
    // The frame keeps the window's shape between the two limits and otherwise gives up the excess
    // side. At 1000x600 the shape is too wide, so the width becomes 600 * 3 / 4 = 450. At 400x1000
    // it is too narrow, so the height becomes 400 * 16 / 9 = 711.1, stored as 711. An empty window
    // gives an empty frame.
    const Case cases[] = {
        {{600, 800}, {600, 800}},      // 3:4, the widest
        {{1080, 1920}, {1080, 1920}},  // 9:16, the narrowest
        {{450, 800}, {450, 800}},
        {{700, 1000}, {700, 1000}},  // in between: as it is
        {{1000, 600}, {450, 600}},   // landscape: 3:4, bars left and right
        {{800, 800}, {600, 800}},
        {{400, 1000}, {400, 711}},  // narrower than 9:16: bars above and below
        {{0, 0}, {0, 0}},
    };
    for (const Case& c : cases) {
        // Both limits are width over height, the narrowest first.
        EXPECT_EQ(eng::layoutFrame(c.window, 9.0f / 16.0f, 3.0f / 4.0f), c.frame)
            << c.window.width << "x" << c.window.height;
    }
}

TEST(ScreenLayout, TheScreenOnViewIsScaledUniformlyToFitAndCentred) {
    struct Case {
        eng::Size points, window;
        int x, y, width, height;
        float scale;
    };
    // The scale is the smaller of the two window-to-screen ratios, and the space left over is
    // halved. For 768x1024 in 450x800 it is 450 / 768, so the height is 600 and y is (800 - 600) /
    // 2 = 100. In a 601-pixel window the exact width would be 600; the fit takes the spare pixel
    // instead of leaving a bar, with the scale unchanged. An empty screen gives an empty fit at
    // scale 1.
    const Case cases[] = {
        {{768, 1024}, {600, 800}, 0, 0, 600, 800, 0.78125f},
        {{768, 1024}, {450, 800}, 0, 100, 450, 600, 450.0f / 768.0f},  // narrower: bars above and below
        {{768, 1024}, {1200, 800}, 300, 0, 600, 800, 0.78125f},        // wider: bars left and right
        {{576, 1024}, {450, 800}, 0, 0, 450, 800, 0.78125f},           // a 9:16 screen in its own window
        {{576, 1024}, {600, 800}, 75, 0, 450, 800, 0.78125f},
        {{768, 1024}, {601, 800}, 0, 0, 601, 800, 0.78125f},  // a pixel over: no bars
        {{768, 1024}, {1536, 2048}, 0, 0, 1536, 2048, 2.0f},
        {{0, 0}, {600, 800}, 0, 0, 0, 0, 1.0f},
    };
    for (const Case& c : cases) {
        const eng::ScreenFit f = eng::fitScreen(c.points, c.window);
        const std::string what = std::to_string(int(c.points.width)) + " points in " +
                                 std::to_string(int(c.window.width)) + "x" +
                                 std::to_string(int(c.window.height));
        EXPECT_EQ(f.x, c.x) << what;
        EXPECT_EQ(f.y, c.y) << what;
        EXPECT_EQ(f.width, c.width) << what;
        EXPECT_EQ(f.height, c.height) << what;
        // The scale comes from a division and is compared with float tolerance, while the pixel
        // rectangle must match exactly.
        EXPECT_FLOAT_EQ(f.scale, c.scale) << what;
    }
}

// Seven events go in and three touch callbacks come out: hovering and the right button leave no
// trace, even though they share the queue with the real press.
TEST_F(WindowHostTest, LeftMouseButtonIsTouchZero) {
    t::pushMouseMotion(10, 10, false);        // not held: no touch
    t::pushMouseButton(50, 50, true, false);  // right button: ignored
    t::pushMouseButton(50, 50, false, false);
    t::pushMouseButton(300, 400, true);
    t::pushMouseMotion(310, 420, true);
    t::pushMouseButton(320, 440, false);
    t::pushMouseMotion(330, 450, false);  // released again: no touch
    // runFrame() returns false once the host wants to quit, so true also shows that none of these
    // events was taken as a quit.
    ASSERT_TRUE(host_->runFrame());
    ASSERT_EQ(seen_.size(), 3u);
    const struct {
        const char* what;
        eng::Vec2 pixels;
    } expected[] = {{"began", {300, 400}}, {"moved", {310, 420}}, {"ended", {320, 440}}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(seen_[i].what, expected[i].what);
        // Pixels count down from the top left and design points up from the bottom left. In this
        // window (300, 400) becomes (300 / 0.78125, (800 - 400) / 0.78125) = (384, 512).
        const eng::Vec2 gl = director_.convertToGL(expected[i].pixels);
        EXPECT_NEAR(seen_[i].location.x, gl.x, 1e-3) << expected[i].what;
        EXPECT_NEAR(seen_[i].location.y, gl.y, 1e-3) << expected[i].what;
    }
}

// A white quad over the screen, so a frame read back tells the screen from the bars.
void paintScreen(WindowHost& host) {
    // The overlay asks for the screen's size on each draw rather than once here, so the quad still
    // covers the screen after a scene with another layout has come on view.
    host.setOverlay([&host](eng::DrawList& list) {
        const eng::Size p = host.screenPoints();
        eng::DrawCommand c;
        c.quad[0].position = {0, 0};
        c.quad[1].position = {p.width, 0};
        c.quad[2].position = {p.width, p.height};
        c.quad[3].position = {0, p.height};
        list.commands.push_back(c);
    });
}

// Pixels read back from the window, four bytes each, row by row from the top.
struct Frame {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    // Looks at the first byte of the pixel alone, which is enough to tell a white quad from dark
    // bars. At width 450, pixel (225, 50) starts at byte (50 * 450 + 225) * 4 = 90900. The
    // coordinates are not checked, so they must lie inside the frame. The cast makes the index
    // arithmetic size_t, not int.
    bool white(int x, int y) const { return rgba[(static_cast<size_t>(y) * width + x) * 4] > 200; }
};

TEST_F(WindowHostTest, MovesOfOneFrameReachTheGameAsItsLastPosition) {
    t::pushMouseButton(100, 100, true);
    for (int i = 1; i <= 8; ++i) t::pushMouseMotion(100 + i, 100 + 2 * i, true);
    // On the real clock a pass may come too early for a tick, and the merged move waits for one.
    // Hence the loop until it arrives instead of a single pass.
    runUntil([&] { return seen_.size() >= 2; });
    ASSERT_EQ(seen_.size(), 2u);
    EXPECT_EQ(seen_[1].what, "moved");
    // The eighth move went to (100 + 8, 100 + 2 * 8) = (108, 116); the seven positions before it
    // are dropped.
    const eng::Vec2 last = director_.convertToGL({108, 116});
    EXPECT_NEAR(seen_[1].location.x, last.x, 1e-3);
    EXPECT_NEAR(seen_[1].location.y, last.y, 1e-3);

    // The release comes after the frame's last move, which is not lost.
    t::pushMouseMotion(150, 150, true);
    t::pushMouseMotion(160, 160, true);
    t::pushMouseButton(170, 170, false);
    // One pass is enough here, ticking or not, because the release first pushes out the move that
    // is waiting. The game sees 160 as the last move and then the end, in that order.
    host_->runFrame();
    ASSERT_EQ(seen_.size(), 4u);
    EXPECT_EQ(seen_[2].what, "moved");
    EXPECT_NEAR(seen_[2].location.x, director_.convertToGL({160, 160}).x, 1e-3);
    EXPECT_EQ(seen_[3].what, "ended");
}

// Without runFrame() no tick follows that could hand over a waiting move, so pollEvents() must
// deliver it before it returns. The second call shows that a delivered move is not sent twice.
TEST_F(WindowHostTest, PollingAloneDeliversTheMovesOfTheCallAsOne) {
    t::pushMouseButton(100, 100, true);
    for (int i = 1; i <= 5; ++i) t::pushMouseMotion(100 + i, 100, true);
    host_->pollEvents();
    ASSERT_EQ(seen_.size(), 2u);
    EXPECT_EQ(seen_[1].what, "moved");
    EXPECT_NEAR(seen_[1].location.x, director_.convertToGL({105, 100}).x, 1e-3);
    host_->pollEvents();
    EXPECT_EQ(seen_.size(), 2u) << "nothing moved since";
}

// On a clock the test moves, each pass takes a known number of ticks: none, one, or several when
// the loop catches up. Moves pushed on every pass reach the game once in a pass that ticks, at its
// first tick, and not at all in a pass that does not.
class WindowHostOnTestClock : public WindowHostTest {
protected:
    void SetUp() override {
        // Must precede the base SetUp, which reads the flag while it builds the host.
        onTestClock_ = true;
        WindowHostTest::SetUp();
    }
};

TEST_F(WindowHostOnTestClock, NoMoreMovesThanFrames) {
    const double dt = 1.0 / 60.0;
    t::pushMouseButton(100, 100, true);
    // The clock still stands at zero, so this shows that a press is delivered without waiting for
    // a tick.
    host_->runFrame();
    ASSERT_EQ(seen_.size(), 1u);

    auto moves = [&] {
        return std::count_if(seen_.begin(), seen_.end(), [](const Seen& e) { return e.what == "moved"; });
    };
    // The clock's step before each pass, in ticks: a fraction leaves the rest for the next pass.
    const double steps[] = {1, 0.5, 0.5, 3, 0, 1, 0.25, 4, 1, 2, 0.75, 0.25, 1};
    int x = 100;
    uint64_t frames = 0;
    for (double step : steps) {
        SCOPED_TRACE(testing::Message() << "a pass after " << step << " steps");
        // x keeps growing across the passes, so each position is unique and the check below can
        // tell the newest move from one left over from an earlier pass.
        for (int i = 0; i < 20; ++i) t::pushMouseMotion(x++, 300, true);
        now_ += step * dt;
        const uint64_t framesBefore = director_.frames();
        const auto movesBefore = moves();
        host_->runFrame();
        // Ticks are counted from the director, not taken from the table, so rounding in the summed
        // clock cannot upset the expectation.
        const uint64_t ticked = director_.frames() - framesBefore;
        frames += ticked;
        EXPECT_EQ(moves() - movesBefore, ticked > 0 ? 1 : 0);
        if (ticked > 0) {
            // x was already advanced past the last pushed position, hence x - 1. After a pass
            // without a tick, the move expected is the newest one, not the one that had been
            // waiting.
            const float last = director_.convertToGL({static_cast<float>(x - 1), 300}).x;
            EXPECT_NEAR(seen_.back().location.x, last, 1e-3) << "the pass's last move";
        }
    }
    // Guards the test itself: had the loop hardly ticked, the checks above would have shown
    // little. Fewer moves than frames then proves that some passes caught up with several ticks on
    // one move.
    EXPECT_GE(frames, 10u);
    EXPECT_LT(static_cast<uint64_t>(moves()), frames);
}

TEST_F(WindowHostTest, ResizedTheScreenOnViewStaysWholeAndANewOneFillsTheWindow) {
    paintScreen(*host_);
    host_->setWindowSize(450, 800);
    host_->runFrame();
    // The next screen is laid out for 9:16; the one on view keeps its 3:4 layout, centred.
    EXPECT_EQ(director_.frameSize(), eng::Size(450, 800));
    // The new scale is 800 / 1024 = 0.78125, so 450 pixels are 576 points wide. That is the layout
    // for the next screen, while screenPoints() still reports the one on view.
    EXPECT_EQ(director_.visibleSize(), eng::Size(576, 1024));
    EXPECT_EQ(host_->screenPoints(), eng::Size(768, 1024));
    const eng::ScreenFit f = host_->screenFit();
    EXPECT_EQ(f.y, 100);
    EXPECT_EQ(f.height, 600);

    // A click lands on the design point drawn under it, to the very right edge.
    t::pushMouseButton(449, 100 + 150, true);
    t::pushMouseButton(449, 100 + 150, false);
    host_->runFrame();
    ASSERT_EQ(seen_.size(), 2u);
    // The screen on view is drawn at 450 / 768 from row 100 down. Pixel 449 is thus point 766.3,
    // and 150 pixels below its top edge is 1024 - 150 * 768 / 450 = 768.
    EXPECT_NEAR(seen_[0].location.x, 449 * 768.0f / 450.0f, 1.0f);
    EXPECT_NEAR(seen_[0].location.y, 768, 1.0f);

    Frame frame;
    ASSERT_TRUE(host_->readPixels(&frame.width, &frame.height, &frame.rgba));
    ASSERT_EQ(frame.width, 450);
    EXPECT_FALSE(frame.white(225, 50)) << "bar above";
    EXPECT_TRUE(frame.white(225, 400));
    // The screen covers rows 100 to 699, so these two points lie just inside opposite corners and
    // would catch a picture that is shifted or too small.
    EXPECT_TRUE(frame.white(2, 102));
    EXPECT_TRUE(frame.white(447, 697));
    EXPECT_FALSE(frame.white(225, 750)) << "bar below";

    // A fade time of 0 swaps the scenes without a transition. The new scene takes the 9:16 layout,
    // and the points tested below, close to all four edges, must now be white.
    director_.replaceScene(eng::Scene::create(), 0);
    host_->runFrame();
    EXPECT_EQ(host_->screenPoints(), eng::Size(576, 1024));
    ASSERT_TRUE(host_->readPixels(&frame.width, &frame.height, &frame.rgba));
    EXPECT_TRUE(frame.white(225, 1));
    EXPECT_TRUE(frame.white(225, 798));
    EXPECT_TRUE(frame.white(1, 400));
    EXPECT_TRUE(frame.white(448, 400));
}

TEST_F(WindowHostTest, ALandscapeWindowLaysOutNewScreensAtThreeByFourBetweenBars) {
    paintScreen(*host_);
    host_->setWindowSize(1000, 600);
    director_.replaceScene(eng::Scene::create(), 0);
    host_->runFrame();
    EXPECT_EQ(director_.frameSize(), eng::Size(450, 600));
    // Old and new screens are both 3:4 and so both 768x1024 points. The evidence of the new layout
    // is the frame size above, 600 * 3 / 4 = 450 wide.
    EXPECT_EQ(host_->screenPoints(), eng::Size(768, 1024));
    const eng::ScreenFit f = host_->screenFit();
    // The bars share the remainder: (1000 - 450) / 2 = 275, so the screen spans columns 275 to
    // 724. The three samples below fall in the left bar, the screen and the right bar.
    EXPECT_EQ(f.x, 275);
    EXPECT_EQ(f.width, 450);
    EXPECT_EQ(f.height, 600);
    Frame frame;
    ASSERT_TRUE(host_->readPixels(&frame.width, &frame.height, &frame.rgba));
    EXPECT_FALSE(frame.white(100, 300));
    EXPECT_TRUE(frame.white(500, 300));
    EXPECT_FALSE(frame.white(900, 300));
}

TEST_F(WindowHostTest, TheWindowKeepsAMinimumSize) {
    host_->setWindowSize(100, 120);
    host_->runFrame();
    // Checked as a lower bound, so a window that ends up larger than the minimum also passes.
    EXPECT_GE(host_->drawableSize().width, 270);
    EXPECT_GE(host_->drawableSize().height, 360);
}

TEST_F(WindowHostTest, F11AndAltEnterToggleFullScreenAndStayOutOfTheGame) {
    t::pushKey(t::Key::Return, true, false, /*alt=*/true);
    // The release no longer carries Alt, yet it belongs to a press the host kept for itself.
    // Passed on, it would reach the game as an Enter release without a press.
    t::pushKey(t::Key::Return, false, false, /*alt=*/false);  // Alt let go first
    host_->runFrame();
    EXPECT_TRUE(keys_.empty());
    // Remembers whether Alt+Enter changed the window, since a video driver may not support full
    // screen. If F11 has no effect either, the test is skipped; otherwise the first toggle must
    // have switched it on and the second off.
    const bool first = host_->isFullscreen();
    t::pushKey(t::Key::F11, true);
    t::pushKey(t::Key::F11, false);
    host_->runFrame();
    EXPECT_TRUE(keys_.empty());
    if (!first && !host_->isFullscreen())
        GTEST_SKIP() << "this video driver has no full screen";
    EXPECT_TRUE(first);
    EXPECT_FALSE(host_->isFullscreen());
}

TEST_F(WindowHostTest, EscapeBackspaceAndAndroidBackAreTheBackKey) {
    for (t::Key k : {t::Key::Escape, t::Key::Backspace, t::Key::AcBack}) {
        t::pushKey(k, true);
        // A held key repeats its press event. The expected list has one press per key, so repeats
        // must be dropped.
        t::pushKey(k, true, /*repeat=*/true);
        t::pushKey(k, false);
    }
    t::pushKey(t::Key::Return, true);
    // A key the host does not map must leave nothing behind; if it were delivered, name() would
    // add an "Unknown" entry to the list.
    t::pushKey(t::Key::Letter, true);
    t::pushKey(t::Key::Letter, false);
    host_->runFrame();
    const std::vector<std::string> expected = {"pressed Back",  "released Back", "pressed Back",
                                               "released Back", "pressed Back",  "released Back",
                                               "pressed Enter"};
    EXPECT_EQ(keys_, expected);
}

TEST_F(WindowHostTest, MinimiseAndRestoreAreBackgroundAndForeground) {
    StubApp app(director_);
    host_->setApplication(&app);
    t::pushWindowEvent(t::WindowChange::Minimized);
    t::pushWindowEvent(t::WindowChange::Minimized);  // once is enough
    host_->runFrame();
    EXPECT_TRUE(host_->inBackground());
    // The host itself is not what is checked here: the stub stops the animation when its
    // background call arrives.
    EXPECT_FALSE(director_.isAnimating());
    t::pushWindowEvent(t::WindowChange::Restored);
    host_->runFrame();
    // The application events of mobile systems must lead to the same two calls as the window
    // events above.
    t::pushAppEvent(t::AppChange::WillEnterBackground);
    host_->runFrame();
    t::pushAppEvent(t::AppChange::DidEnterForeground);
    host_->runFrame();
    const std::vector<std::string> expected = {"background", "foreground", "background", "foreground"};
    EXPECT_EQ(app.calls, expected);
    EXPECT_TRUE(director_.isAnimating());
}

TEST_F(WindowHostTest, TouchHeldWhileMinimisedIsCancelled) {
    StubApp app(director_);
    host_->setApplication(&app);
    t::pushMouseButton(100, 100, true);
    // The order in the queue matters: press, minimise, release, handled in one pass. Going to the
    // background ends the touch as cancelled, and the late release must not add an "ended".
    t::pushWindowEvent(t::WindowChange::Minimized);
    t::pushMouseButton(100, 100, false);  // the release belongs to the cancelled touch
    host_->runFrame();
    ASSERT_EQ(seen_.size(), 2u);
    EXPECT_EQ(seen_[0].what, "began");
    EXPECT_EQ(seen_[1].what, "cancelled");
}

TEST_F(WindowHostTest, TicksInFixedStepsOfTheFrameInterval) {
    director_.setFrameInterval(1.0 / 120.0);
    runUntil([&] { return director_.frames() >= 4; });
    ASSERT_GE(director_.frames(), 4u);
    // Time is frames times the interval, whatever the real time between passes was; four ticks
    // make 4 / 120 s. The frame count is read back because one pass may take several ticks.
    EXPECT_NEAR(director_.time(), director_.frames() * (1.0 / 120.0), 1e-9);
}

TEST_F(WindowHostTest, NoTicksWhileTheFrameLoopIsStopped) {
    director_.stopAnimation();
    // 80 ms has room for four ticks at 60 a second, so a loop that ignored the stop would show up
    // in the count.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(80);
    while (std::chrono::steady_clock::now() < until) host_->runFrame();
    EXPECT_EQ(director_.frames(), 0u);
    director_.startAnimation();
    runUntil([&] { return director_.frames() >= 1; });
    EXPECT_GE(director_.frames(), 1u);
}

TEST_F(WindowHostTest, InputFilterCanKeepEventsFromTheDirector) {
    std::vector<HostInput> filtered;
    host_->setInputFilter([&](const HostInput& e) {
        filtered.push_back(e);
        // True keeps the event from the director. The filter records all four events first, so the
        // test can compare what was offered with what got through.
        return e.type != HostInput::Type::KeyReleased;  // let only key releases through
    });
    t::pushMouseButton(30, 40, true);
    t::pushMouseButton(30, 40, false);
    t::pushKey(t::Key::Escape, true);
    t::pushKey(t::Key::Escape, false);
    host_->runFrame();
    EXPECT_TRUE(seen_.empty());
    // The release arrives although its press was held back: the filter decides event by event, not
    // for a press and release together.
    EXPECT_EQ(keys_, std::vector<std::string>{"released Back"});
    ASSERT_EQ(filtered.size(), 4u);
    EXPECT_EQ(filtered[0].type, HostInput::Type::TouchBegan);
    EXPECT_EQ(filtered[0].touchId, 0);
    const eng::Vec2 under = director_.convertToGL({30, 40});
    // The filter sees events already translated, with the point in design points and Escape as the
    // Back key.
    EXPECT_NEAR(filtered[0].point.x, under.x, 1e-3);
    EXPECT_NEAR(filtered[0].point.y, under.y, 1e-3);
    EXPECT_EQ(filtered[2].key, eng::KeyCode::Back);
}

TEST_F(WindowHostTest, OverlayAppendsAfterTheSceneEveryFrame) {
    int calls = 0;
    host_->setOverlay([&](eng::DrawList& list) {
        ++calls;
        eng::DrawCommand c;
        list.commands.push_back(c);
    });
    host_->runFrame();
    host_->draw();
    // runFrame() draws once and the direct draw() call once more, and the overlay is asked both
    // times.
    EXPECT_EQ(calls, 2);
}

TEST_F(WindowHostTest, QuitEventsEndTheLoop) {
    const struct {
        const char* what;
        void (*push)();
    } cases[] = {{"SDL_QUIT", [] { t::pushQuit(); }},
                 {"window close", [] { t::pushWindowEvent(t::WindowChange::Close); }}};
    // A fresh director and host per case, so a quit request left by the first cannot make the
    // second pass.
    for (const auto& c : cases) {
        eng::Director director;
        eng::sdl::WindowOptions options;
        options.hidden = true;
        options.renderDriver = "software";
        WindowHost host(director, options);
        ASSERT_TRUE(host.open());
        c.push();
        EXPECT_FALSE(host.runFrame()) << c.what;
        EXPECT_TRUE(host.quitRequested()) << c.what;
    }
}

TEST_F(WindowHostTest, RequestQuitEndsRun) {
    int frames = 0;
    host_->setFrameHook([&] {
        // The hook runs once a pass. The count stays at 3, so the request made in the third pass
        // lets no further one start, and run() returns 0 as its exit code.
        if (++frames == 3)
            host_->requestQuit();
    });
    EXPECT_EQ(host_->run(), 0);
    EXPECT_EQ(frames, 3);
}

TEST_F(WindowHostTest, ResizeUpdatesTheDirectorFrameSize) {
    host_->setWindowSize(300, 500);
    host_->runFrame();
    EXPECT_EQ(director_.frameSize(), eng::Size(300, 500));
    EXPECT_FLOAT_EQ(director_.visibleSize().height, 1024.0f);
    // 300x500 is a shape of 0.6, between 9:16 and 3:4, so the frame is the whole window. The width
    // is 300 / (500 / 1024) = 614.4 points, rounded up to 615.
    EXPECT_FLOAT_EQ(director_.visibleSize().width, std::ceil(300.0f / (500.0f / 1024.0f)));
}

TEST_F(WindowHostTest, OffscreenRendererLeavesARunningWindowAlone) {
    eng::sdl::Image img;
    {
        // The inner block destroys the renderer before the checks below, so its clean-up must
        // leave the window and the event queue working too.
        eng::sdl::OffscreenRenderer offscreen;
        ASSERT_TRUE(offscreen.renderFrame(director_, 60, 80, &img));
        EXPECT_EQ(offscreen.rendererName(), "software") << "video belongs to the window host";
    }
    EXPECT_EQ(img.width, 60);
    EXPECT_TRUE(host_->isOpen());
    t::pushKey(t::Key::Escape, false);
    EXPECT_TRUE(host_->runFrame());
    EXPECT_EQ(keys_, std::vector<std::string>{"released Back"});
}

TEST_F(WindowHostTest, ChosenRenderDriverDoesNotStickToTheNextWindow) {
    EXPECT_EQ(host_->rendererName(), "software");
    eng::Director director;
    eng::sdl::WindowOptions options;
    options.hidden = true;
    WindowHost other(director, options);
    ASSERT_TRUE(other.open());
    // With no driver named, the host picks one itself. If that is software anyway, the result
    // cannot show whether the fixture's choice carried over, so the test is skipped.
    if (other.rendererName() == "software")
        GTEST_SKIP() << "no GL renderer on this machine";
    EXPECT_NE(other.rendererName(), "software");
}

}  // namespace
