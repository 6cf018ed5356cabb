// The director: visible size per screen, scene replacement through a fade and what each frame draws,
// the frame clock and its switches, and the registries of the live director and application.
#include "engine/director.h"

#include <gtest/gtest.h>

#include "core_fixture.h"
#include "engine/action.h"
#include "engine/application.h"
#include "engine/sprite.h"

namespace {

using coretest::CoreTest;
namespace act = eng::act;

// The scale is the screen height over 1024, and the visible width is the screen width divided by
// it, rounded up. For 801x1600 that is 1600 / 1024 = 1.5625 and 801 / 1.5625 = 512.64, so 513.
TEST_F(CoreTest, FixedHeightVisibleSizeFollowsTheScreen) {
    struct Case {
        eng::Size frame, visible;
        float scale;
    } cases[] = {
        {{768, 1024}, {768, 1024}, 1.0f},    {{600, 800}, {768, 1024}, 0.78125f},
        {{1080, 1920}, {576, 1024}, 1.875f}, {{1536, 2048}, {768, 1024}, 2.0f},
        {{720, 1280}, {576, 1024}, 1.25f},   {{1000, 1024}, {1000, 1024}, 1.0f},
        {{801, 1600}, {513, 1024}, 1.5625f},  // 512.64 rounds up
    };
    for (const auto& c : cases) {
        director.setFrameSize(c.frame);
        // Set again after each change of frame size, so that the layout is worked out for the new
        // screen.
        director.setDesignResolution({768, 1024}, eng::ResolutionPolicy::FixedHeight);
        EXPECT_EQ(director.visibleSize(), c.visible) << c.frame.width << "x" << c.frame.height;
        // Under this policy the design resolution reported is the visible size, not the 768x1024
        // that was asked for: a 9:16 screen reports 576x1024.
        EXPECT_EQ(director.designResolution(), c.visible);
        EXPECT_FLOAT_EQ(director.pointsToPixels(), c.scale);
        EXPECT_EQ(director.visibleOrigin(), eng::Vec2(0, 0));
    }
}

TEST_F(CoreTest, LayersAndScenesCoverTheAreaTheyAreMadeForFromTheOrigin) {
    director.setFrameSize({1080, 1920});
    director.setDesignResolution({768, 1024}, eng::ResolutionPolicy::FixedHeight);
    auto layer = eng::Layer::create(director.visibleSize());
    EXPECT_EQ(layer->contentSize(), eng::Size(576, 1024));
    EXPECT_EQ(layer->anchorPoint(), eng::Vec2(0, 0));
    // With the anchor at the origin and no position set, the box starts at (0, 0) and node space
    // equals its parent's. An anchor in the middle would shift both by half the size.
    EXPECT_EQ(layer->boundingBox(), eng::Rect(0, 0, 576, 1024));
    EXPECT_EQ(layer->convertToNodeSpace({10, 20}), eng::Vec2(10, 20));
    EXPECT_EQ(eng::Scene::create(director.visibleSize())->contentSize(), eng::Size(576, 1024));
    EXPECT_EQ(eng::Layer::create()->contentSize(), eng::Size(0, 0)) << "no screen of its own";
}

TEST_F(CoreTest, OtherPoliciesGiveSensibleAreas) {
    director.setFrameSize({1080, 1920});
    director.setDesignResolution({768, 1024}, eng::ResolutionPolicy::FixedWidth);
    // The scale is 1080 / 768 = 1.40625, and the height 1920 / 1.40625 gives the fraction that is
    // rounded up.
    EXPECT_EQ(director.visibleSize(), eng::Size(768, 1366));  // 1365.33 rounded up
    director.setDesignResolution({768, 1024}, eng::ResolutionPolicy::ShowAll);
    EXPECT_EQ(director.visibleSize(), eng::Size(768, 1024));
    // Letterboxed: the design area's bottom-left corner sits above the bottom border.
    const eng::Vec2 corner = director.convertToView({0, 0});
    EXPECT_NEAR(corner.x, 0, 1e-3);
    // The design area is 1024 * 1.40625 = 1440 pixels high, which leaves 240 above and below. View
    // y counts downwards, so the bottom edge is at 1920 - 240 = 1680.
    EXPECT_NEAR(corner.y, 1920 - (1920 - 1024 * 1.40625f) / 2, 1e-2);
    director.setDesignResolution({768, 1024}, eng::ResolutionPolicy::ExactFit);
    EXPECT_EQ(director.visibleSize(), eng::Size(768, 1024));
    // ExactFit scales the axes separately, 1.40625 across and 1.875 up, so the screen's top right
    // pixel corner is exactly the design area's corner.
    const eng::Vec2 topRight = director.convertToGL({1080, 0});
    EXPECT_NEAR(topRight.x, 768, 1e-3);
    EXPECT_NEAR(topRight.y, 1024, 1e-3);
    director.setDesignResolution({768, 1024}, eng::ResolutionPolicy::NoBorder);
    // NoBorder takes the larger scale, 1.875, and crops the sides: 1080 / 1.875 = 576 points stay
    // visible, starting (768 - 576) / 2 = 96 points in.
    EXPECT_NEAR(director.visibleSize().width, 576, 1e-3);
    EXPECT_NEAR(director.visibleOrigin().x, 96, 1e-3);
}

// Fit: one scale on both axes, the design area centred, the rest of the screen the bleed around it,
// from tall phones to landscape windows. Design points map through that one transform.
TEST_F(CoreTest, FitScalesTheDesignAreaUniformlyAndCentresIt) {
    // The scale is the smaller of the two axis ratios. For 1080x1920 it is 1080 / 768 = 1.40625;
    // the screen is then 1365.333 points high, and the bleed is (1365.333 - 1024) / 2 = 170.667
    // below and above.
    const struct {
        const char* shape;
        eng::Size frame;
        float scale;
        float bleedX, bleedY;  // design points of bleed left and right, below and above
    } cases[] = {
        {"3:4", {768, 1024}, 1.0f, 0, 0},
        {"9:16", {1080, 1920}, 1.40625f, 0, 170.667f},
        {"9:19.5", {1179, 2556}, 1.53516f, 0, 320.489f},
        {"9:21", {1080, 2520}, 1.40625f, 0, 384},
        {"4:3", {1024, 768}, 0.75f, 298.667f, 0},
        {"16:9", {1920, 1080}, 1.05469f, 526.222f, 0},
    };
    auto box = eng::Sprite::create(director.textures(), "box_40x20.png");  // at the design area's bottom left
    // With its anchor at the bottom left the sprite's first corner is the design origin itself, so
    // the draw list check can read the bleed straight from it.
    box->setAnchorPoint({0, 0});
    auto scene = eng::Scene::create();
    scene->addChild(std::move(box));
    // The same scene stays on through all the shapes; the director's layout is what changes
    // between them.
    director.runWithScene(std::move(scene));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shape);
        director.setFrameSize(c.frame);
        director.setDesignResolution({768, 1024}, eng::ResolutionPolicy::Fit);
        EXPECT_NEAR(director.pointsToPixels(), c.scale, 1e-4);
        EXPECT_EQ(director.layoutSize(), eng::Size(768, 1024));  // design scales 1 and 1
        EXPECT_EQ(director.designResolution(), eng::Size(768, 1024));
        // The visible area is the whole screen: the design area and its bleed on every side.
        EXPECT_NEAR(director.visibleOrigin().x, -c.bleedX, 1e-3);
        EXPECT_NEAR(director.visibleOrigin().y, -c.bleedY, 1e-3);
        EXPECT_NEAR(director.visibleSize().width, 768 + 2 * c.bleedX, 1e-2);
        EXPECT_NEAR(director.visibleSize().height, 1024 + 2 * c.bleedY, 1e-2);
        // Back in pixels the visible area must be the full screen. The tolerance is wider here
        // because the scales in the table are rounded.
        EXPECT_NEAR(director.visibleSize().width * c.scale, c.frame.width, 0.1);
        EXPECT_NEAR(director.visibleSize().height * c.scale, c.frame.height, 0.1);
        // The design corners land on the box's corners on the screen, and back.
        const eng::Vec2 bottomLeft = director.convertToView({0, 0});
        const eng::Vec2 topRight = director.convertToView({768, 1024});
        EXPECT_NEAR(bottomLeft.x, c.bleedX * c.scale, 0.05);
        EXPECT_NEAR(bottomLeft.y, c.frame.height - c.bleedY * c.scale, 0.05);
        EXPECT_NEAR(topRight.x, c.frame.width - c.bleedX * c.scale, 0.05);
        EXPECT_NEAR(topRight.y, c.bleedY * c.scale, 0.05);
        // A round trip through both conversions must return the same point, which also holds the
        // flipped y and the bleed offset to one another.
        const eng::Vec2 back = director.convertToGL(director.convertToView({123, 456}));
        EXPECT_NEAR(back.x, 123, 1e-3);
        EXPECT_NEAR(back.y, 456, 1e-3);
        // Layout points equal design points under Fit, as there is no stretch between them.
        // FixedHeight differs, as the layout test at the end shows.
        EXPECT_EQ(director.layoutToGL({123, 456}), eng::Vec2(123, 456));
        // The draw list starts at the screen's bottom left: the design area sits past the bleed.
        eng::DrawList list;
        director.buildDrawList(list);
        ASSERT_EQ(list.commands.size(), 1u);
        // The list has no negative coordinates for the bleed: design point 0 is drawn at bleedX,
        // for instance 298.667 on the 4:3 screen.
        EXPECT_NEAR(list.commands[0].quad[0].position.x, c.bleedX, 1e-3);
        EXPECT_NEAR(list.commands[0].quad[0].position.y, c.bleedY, 1e-3);
    }
}

TEST_F(CoreTest, BadDesignResolutionIsRefusedWithALogLine) {
    coretest::LogLines log;
    director.setDesignResolution({0, 1024}, eng::ResolutionPolicy::FixedHeight);
    // The fixture has already set 768x1024, and a refused call must leave that in force instead of
    // a zero-width layout.
    EXPECT_EQ(director.visibleSize(), eng::Size(768, 1024));
    EXPECT_EQ(log.count("design resolution"), 1);
}

TEST_F(CoreTest, FadeDrawsTheOldSceneDarkeningThenTheNewOneBrightening) {
    auto first = eng::Scene::create();
    first->addChild(eng::Sprite::create(director.textures(), "frame_a.png"));
    director.runWithScene(std::move(first));
    auto second = eng::Scene::create();
    second->addChild(eng::Sprite::create(director.textures(), "frame_b.png"));

    eng::DrawList list;
    // The baseline without a fade is the sprite alone. The same list is reused below, so the
    // command counts also rely on buildDrawList() starting it afresh.
    director.buildDrawList(list);
    ASSERT_EQ(list.commands.size(), 1u);
    EXPECT_EQ(list.commands[0].texture->name, "frame_a.png");

    director.replaceScene(std::move(second), 1.0f);
    // The fade lasts 60 frames, half for each scene. At frame 15 the overlay is at 15 / 30 of 255,
    // about 128, and at 29 at 246.5. From 30 on it clears again: frame 59 has 1 / 30 of 255 left,
    // which is 8.5.
    struct Sample {
        int frame;
        const char* image;
        int alpha;
    } samples[] = {
        {15, "frame_a.png", 128}, {29, "frame_a.png", 247}, {45, "frame_b.png", 128}, {59, "frame_b.png", 8}};
    int at = 0;
    for (const Sample& s : samples) {
        // Sample frames count from the start of the fade, so only the difference to the previous
        // sample is ticked.
        frames(s.frame - at);
        at = s.frame;
        director.buildDrawList(list);
        ASSERT_EQ(list.commands.size(), 2u) << "frame " << s.frame;
        EXPECT_EQ(list.commands[0].texture->name, s.image) << "frame " << s.frame;
        const eng::DrawCommand& overlay = list.commands[1];
        // The darkening is an untextured quad over the whole screen, drawn after the scene, with
        // the fade in its alpha.
        EXPECT_EQ(overlay.texture, nullptr);
        EXPECT_NEAR(overlay.quad[0].color.a, s.alpha, 1) << "frame " << s.frame;
        EXPECT_EQ(overlay.quad[2].position, eng::Vec2(768, 1024));
    }
    // Frame 60 ends the fade, and the overlay leaves the list altogether instead of staying at
    // alpha 0.
    frames(1);
    director.buildDrawList(list);
    ASSERT_EQ(list.commands.size(), 1u);
    EXPECT_EQ(list.commands[0].texture->name, "frame_b.png");
}

TEST_F(CoreTest, ReplacingDuringAFadeDestroysTheSceneFadingOutAtOnce) {
    // Reports its own destruction through a flag outside it, since a destroyed scene can no longer
    // be asked.
    struct Watched : eng::Scene {
        bool* gone;
        explicit Watched(bool* g) : gone(g) {}
        ~Watched() override { *gone = true; }
    };
    bool firstGone = false, secondGone = false;
    director.runWithScene(std::make_unique<Watched>(&firstGone));
    director.replaceScene(std::make_unique<Watched>(&secondGone), 0.5f);
    // Five of the 30 frames, so the first scene is still fading out when the next replace comes.
    frames(5);
    EXPECT_FALSE(firstGone);
    eng::Scene* third = nullptr;
    {
        auto s = eng::Scene::create();
        // The pointer is taken before the move gives the scene away, and serves to recognise it
        // later.
        third = s.get();
        director.replaceScene(std::move(s), 0.5f);
    }
    // No tick lies between the replace and this check: the first scene is destroyed inside the
    // call. At most two scenes are therefore held, the running one and the one going out.
    EXPECT_TRUE(firstGone);
    EXPECT_FALSE(secondGone) << "the scene it replaced is the one now fading out";
    EXPECT_EQ(director.runningScene(), third);
    // The new fade counts its full 0.5 s, 30 frames, from the second replace.
    frames(30);
    EXPECT_TRUE(secondGone);
}

// A button pressed on the way out keeps pulsing while the old screen is still drawn; its screen's
// pending calls never come, and everything of it goes when the fade ends.
TEST_F(CoreTest, OutgoingSceneActionsRunOnThroughTheFadeAndEndWithIt) {
    // Writes its scale out as it is destroyed. The node goes with the old scene at the end of the
    // fade, so the last value could not be read from it afterwards.
    struct Probe : eng::Node {
        float* lastScale;
        explicit Probe(float* s) : lastScale(s) {}
        ~Probe() override { *lastScale = scaleX(); }
    };
    // Per-frame updates (particle effects) are drawing too: the old screen's stars keep flowing.
    struct Ticker : eng::Node {
        // Points at a counter in the test, which stays readable after the node has gone.
        int* updates;
        explicit Ticker(int* u) : updates(u) {}
        void update(double) override { ++*updates; }
    };
    float slowScaleAtTheEnd = 0;
    int updates = 0;
    auto first = eng::Scene::create();
    auto* layer = first->addChild(eng::Layer::create());
    auto* button = layer->addChild(eng::Sprite::create(director.textures(), "frame_a.png"));
    auto* slow = layer->addChild(std::make_unique<Probe>(&slowScaleAtTheEnd));
    layer->addChild(std::make_unique<Ticker>(&updates));
    int calls = 0;
    // Due at frame 6, well inside the 30-frame fade that the tap starts, so it would fire if the
    // outgoing scene's scheduled calls still ran.
    layer->scheduleOnce([&](float) { ++calls; }, 0.1f);
    eng::Director* d = &director;
    eng::TouchListener press;
    press.began = [&](const eng::Touch&) {
        // The pulse takes 12 frames up and 12 down and so finishes inside the fade. The other
        // action lasts 60 frames and is still running when the fade ends.
        button->runAction(act::sequence(act::scaleTo(0.2f, 1.1f), act::scaleTo(0.2f, 1.0f)));
        slow->runAction(act::scaleTo(1.0f, 2.0f));
        // The replace is called from a listener of the scene being replaced. That scene must
        // survive the call, since its own handler is still on the stack.
        d->replaceScene(eng::Scene::create(), 0.5f);
        return true;
    };
    layer->addTouchListener(press);
    director.runWithScene(std::move(first));
    tap(1, 10, 10);
    ASSERT_TRUE(director.isFading());
    const int updatesBeforeTheFade = updates;

    const struct {
        // The button is halfway up at frame 6 (1.05), at its peak at 12, halfway back at 18 and at
        // rest from 24. The slow node gains 1 / 60 a frame, so frame 29 gives 1 + 29 / 60 =
        // 1.4833.
        int frame;
        float button, slow;
    } samples[] = {
        {6, 1.05f, 1.1f}, {12, 1.1f, 1.2f}, {18, 1.05f, 1.3f}, {24, 1.0f, 1.4f}, {29, 1.0f, 1.4833f}};
    int at = 0;
    for (const auto& s : samples) {
        frames(s.frame - at);
        at = s.frame;
        // Fatal on purpose: button and slow are owned by this scene, and reading them after it has
        // gone would use freed memory.
        ASSERT_EQ(director.outgoingScene(), layer->parent()) << "frame " << s.frame;
        EXPECT_NEAR(button->scaleX(), s.button, 1e-3) << "frame " << s.frame;
        EXPECT_NEAR(slow->scaleY(), s.slow, 1e-3) << "frame " << s.frame;
    }
    EXPECT_EQ(calls, 0) << "a call due during the fade never comes";
    // One update per tick, for each of the 29 frames of the fade so far.
    EXPECT_EQ(updates - updatesBeforeTheFade, 29);
    // The 30th frame completes the fade. The actions are stepped before the scene goes, hence 1 +
    // 30 / 60 = 1.5 in the probe and not the value from frame 29.
    frames(1);
    EXPECT_FALSE(director.isFading());
    EXPECT_EQ(director.outgoingScene(), nullptr);
    EXPECT_NEAR(slowScaleAtTheEnd, 1.5f, 1e-3) << "stepped through the last frame of the fade, then gone";
    // Another second, to show that the call was dropped with its scene and not merely put off
    // until the fade was over.
    frames(60);
    EXPECT_EQ(calls, 0);
}

// Code of a replaced scene cannot change the screen; the newest scene can, also during a fade.
TEST_F(CoreTest, OnlyTheNewestSceneMayReplaceTheScreen) {
    struct Watched : eng::Scene {
        bool* gone;
        explicit Watched(bool* g) : gone(g) {}
        ~Watched() override { *gone = true; }
    };
    coretest::LogLines log;
    eng::Director* d = &director;
    bool firstGone = false, secondGone = false, strayGone = false, strayAsked = false;
    auto first = std::make_unique<Watched>(&firstGone);
    // Runs as an action of the scene that is on its way out by then. The flag separates a callback
    // that did not run from one whose replace was refused.
    first->runAction(act::sequence(act::delay(0.1f), act::callFunc([&] {
                                       strayAsked = true;
                                       d->replaceScene(std::make_unique<Watched>(&strayGone), 0.5f);
                                   })));
    director.runWithScene(std::move(first));
    auto second = std::make_unique<Watched>(&secondGone);
    eng::Scene* secondScene = second.get();
    eng::Scene* third = nullptr;
    // The second scene's actions run from the start of its fade-in, so its 0.2 s are up at frame
    // 12, before it has been drawn for the first time.
    second->runAction(act::sequence(act::delay(0.2f), act::callFunc([&] {
                                        auto next = eng::Scene::create();
                                        third = next.get();
                                        d->replaceScene(std::move(next), 0.5f);
                                    })));
    director.replaceScene(std::move(second), 0.5f);

    frames(6);  // 0.1 s: the outgoing scene's callFunc runs, its replace does not
    EXPECT_TRUE(strayAsked);
    // The refused scene was handed over with the call, so the director destroys it rather than
    // giving it back.
    EXPECT_TRUE(strayGone);
    EXPECT_EQ(director.runningScene(), secondScene);
    EXPECT_FALSE(firstGone);
    EXPECT_EQ(log.count("replaceScene from a scene that has been replaced ignored"), 1) << log.all();

    frames(6);  // 0.2 s: the newest scene's own replace takes; the first goes at once
    // Set by the second scene's callback, so a null pointer means that the callback has not run.
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(director.runningScene(), third);
    // The roles move up by one: the second scene, just now the newest, becomes the outgoing one,
    // and the first is dropped to make room.
    EXPECT_EQ(director.outgoingScene(), secondScene);
    EXPECT_TRUE(firstGone);
    EXPECT_FALSE(secondGone);
    // 29 of the 30 frames since the second replace. Counted from the first replace the fade would
    // have ended long before.
    frames(29);
    EXPECT_TRUE(director.isFading()) << "the fade starts over from the second replace";
    frames(1);
    EXPECT_FALSE(director.isFading());
    EXPECT_TRUE(secondGone);
    EXPECT_EQ(director.runningScene(), third);
}

TEST_F(CoreTest, NewSceneRunsFromTheMomentItReplacesTheOld) {
    director.runWithScene(eng::Scene::create());
    auto next = eng::Scene::create();
    auto* sprite = next->addChild(eng::Sprite::create(director.textures(), "frame_a.png"));
    sprite->runAction(eng::act::moveTo(0.5f, {100, 0}));
    director.replaceScene(std::move(next), 0.5f);
    frames(15);
    // Half of the 0.5 s move after 15 frames, at the midpoint of the fade, when the new scene has
    // not yet been shown. A scene started only once visible would still be at 0.
    EXPECT_NEAR(sprite->position().x, 50, 1e-3);
    frames(15);
    // Compared exactly, because a finished move must rest on its target and not on a rounded sum
    // of steps.
    EXPECT_EQ(sprite->position(), eng::Vec2(100, 0));
}

TEST_F(CoreTest, FrameLoopSwitchesAndServices) {
    EXPECT_TRUE(director.isAnimating());
    director.stopAnimation();
    EXPECT_FALSE(director.isAnimating());
    director.startAnimation();
    EXPECT_TRUE(director.isAnimating());
    director.setFrameInterval(0.016666668f);
    // The interval is given as a float and kept in a wider type, so it is compared after going
    // back to float.
    EXPECT_FLOAT_EQ(float(director.frameInterval()), 0.016666668f);

    auto* rec = dynamic_cast<eng::RecordingAudio*>(&director.audio());
    ASSERT_NE(rec, nullptr) << "headless runs record audio by default";
    director.setAudio(nullptr);
    // Passing null does not leave the director without audio: a recording one is put in place, so
    // audio() can still return a reference.
    EXPECT_NE(dynamic_cast<eng::RecordingAudio*>(&director.audio()), nullptr);
    // Neither exists until somebody sets it, so code running without a window has to expect null
    // from both.
    EXPECT_EQ(director.store(), nullptr);
    EXPECT_EQ(director.view(), nullptr);
    director.setView(std::make_unique<eng::View>(eng::View{"My Game"}));
    EXPECT_EQ(director.view()->title, "My Game");
}

TEST(ApplicationTest, TheDefaultSurfaceHasDepthAndStencil) {
    // Overrides what the test needs to create an application and leaves surfaceAttributes() alone,
    // so the values below are the base class's defaults.
    struct App : eng::Application {
        bool onLaunched() override { return true; }
        void onEnterBackground() override {}
        void onEnterForeground() override {}
    };
    App app;
    const eng::SurfaceAttributes a = app.surfaceAttributes();
    EXPECT_EQ(a.depth, 24);
    EXPECT_EQ(a.stencil, 8);
}

TEST(LogTest, FormatsPrintfStyleOneSinkCallPerLine) {
    coretest::LogLines log;
    eng::log("x==>%f,y==>%f", 1.5, -2.0);
    eng::log("tag=%d", 1);
    // One call with two lines reaches the sink as two, without the line breaks, and the final
    // break does not add an empty third line.
    eng::log("two\nlines\n");
    EXPECT_EQ(log.lines, (std::vector<std::string>{"x==>1.500000,y==>-2.000000", "tag=1", "two", "lines"}));
}

// Trace lines always reach a sink; on stderr they show only when verbose, warnings always do.
TEST(LogTest, TraceLinesArePrintedOnlyWhenVerbose) {
    // The sink receives both lines whatever the verbose setting. On stderr the result depends on
    // both switches: without a sink the warning is printed even when not verbose, while with a
    // sink nothing is printed unless verbose is on.
    struct Case {
        bool sink, verbose;
        const char* sunk;
        const char* printed;
    } cases[] = {
        {false, false, "", "store: bad\n"},
        {false, true, "", "x==>1\nstore: bad\n"},
        {true, false, "x==>1|store: bad|", ""},
        {true, true, "x==>1|store: bad|", "x==>1\nstore: bad\n"},
    };
    for (const Case& c : cases) {
        std::string sunk;
        if (c.sink)
            eng::setLogSink([&](const std::string& line) { sunk += line + "|"; });
        eng::setVerbose(c.verbose);
        // Starts after the sink and the verbose switch are set, so that the captured text holds
        // the two log calls alone.
        testing::internal::CaptureStderr();
        eng::debug("x==>%d", 1);
        eng::log("store: %s", "bad");
        const std::string printed = testing::internal::GetCapturedStderr();
        eng::setVerbose(false);
        // Sink and verbosity are global. They are put back before the checks, and before sunk,
        // which the sink refers to, goes out of scope.
        eng::setLogSink({});
        EXPECT_EQ(sunk, c.sunk) << c.sink << c.verbose;
        EXPECT_EQ(printed, c.printed) << c.sink << c.verbose;
    }
}

TEST(RecordingAudioTest, KeepsCallsWithTheirSettingsLoopsAndClampsTheVolume) {
    eng::RecordingAudio audio;
    audio.playBackgroundMusic("BG.mp3", true);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.pauseBackgroundMusic();
    EXPECT_TRUE(audio.musicPaused());
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.resumeBackgroundMusic();
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    // An effect's id is non-zero and distinct from the other one's, and it is what stopEffect()
    // takes later.
    const unsigned towel = audio.playEffect("towel.mp3", true, 1, 0, 1);
    const unsigned tap = audio.playEffect("Tap_Sound.mp3", false, 1, 0, 1);
    EXPECT_NE(towel, 0u);
    EXPECT_NE(towel, tap);
    // The second effect was started without looping, so it is not listed even though it was not
    // stopped.
    EXPECT_EQ(audio.activeLoops(), (std::vector<unsigned>{towel}));
    audio.stopEffect(towel);
    EXPECT_TRUE(audio.activeLoops().empty());
    // The volume is held between 0 and 1, and both ends are tried.
    audio.setEffectsVolume(5.0f);
    EXPECT_EQ(audio.effectsVolume(), 1.0f);
    audio.setEffectsVolume(-1.0f);
    EXPECT_EQ(audio.effectsVolume(), 0.0f);
    audio.playEffect("Shower.mp3", false, 1.5f, -0.5f, 0.25f);
    // Hands over the log and empties it, as the check of calls() further down shows. The nine
    // entries are play, pause, resume, two effects, stop, two volumes and the last effect; the
    // indices below rely on that order.
    const auto calls = audio.takeCalls();
    ASSERT_EQ(calls.size(), 9u);
    EXPECT_EQ(calls[0].op, "playMusic");
    EXPECT_TRUE(calls[0].loop);
    EXPECT_EQ(calls[3].op, "effect");
    EXPECT_EQ(calls[3].file, "towel.mp3");
    EXPECT_TRUE(calls[3].loop);
    EXPECT_EQ(calls[3].pitch, 1.0f);
    EXPECT_EQ(calls[3].pan, 0.0f);
    EXPECT_EQ(calls[3].gain, 1.0f);
    EXPECT_EQ(calls[8].file, "Shower.mp3");
    EXPECT_FALSE(calls[8].loop);
    EXPECT_EQ(calls[8].pitch, 1.5f);
    EXPECT_EQ(calls[8].pan, -0.5f);
    EXPECT_EQ(calls[8].gain, 0.25f);
    EXPECT_EQ(calls[5].op, "stopEffect");
    EXPECT_EQ(calls[5].id, towel);
    // The volume is recorded after clamping: 1 and not the 5 that was asked for.
    EXPECT_EQ(calls[6].value, 1.0f);
    EXPECT_TRUE(audio.calls().empty());
    audio.stopBackgroundMusic();
    // Resume works after a pause, as above, but a stop forgets the track.
    audio.resumeBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying()) << "nothing to resume after a stop";
}

TEST(DirectorLayoutTest, LayoutPointsStretchTheDesignAreaOverTheVisibleOne) {
    // x is multiplied by the visible width over 768 and y stays, as the height is 1024 in all
    // cases. On the 1024x1024 screen 384 * 1024 / 768 = 512, and on 9:16 the right edge 768 lands
    // on 576.
    const struct {
        eng::Size frame;
        eng::Vec2 layout, gl;
    } cases[] = {
        {{768, 1024}, {384, 512}, {384, 512}},
        {{1080, 1920}, {768, 1024}, {576, 1024}},  // 9:16: 576 points wide
        {{600, 800}, {100, 200}, {100, 200}},
        {{1024, 1024}, {384, 0}, {512, 0}},
    };
    for (const auto& c : cases) {
        eng::Director d;
        d.setFrameSize(c.frame);
        d.setDesignResolution({768, 1024}, eng::ResolutionPolicy::FixedHeight);
        const eng::Vec2 gl = d.layoutToGL(c.layout);
        EXPECT_NEAR(gl.x, c.gl.x, 1e-3) << c.frame.width;
        EXPECT_NEAR(gl.y, c.gl.y, 1e-3) << c.frame.width;
        // glToLayout() must undo the stretch, so each point is also sent back to where it came
        // from.
        const eng::Vec2 back = d.glToLayout(gl);
        EXPECT_NEAR(back.x, c.layout.x, 1e-3);
        EXPECT_NEAR(back.y, c.layout.y, 1e-3);
    }
}

}  // namespace
