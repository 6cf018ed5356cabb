// The title screen: layout, the play button's slide-in and touch, the blink, the back key.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/GameState.h"
#include "engine/sprite.h"
#include "menus/HelloWorld.h"
#include "support/game_harness.h"

namespace {

using fc::test::GameHarness;
using fc::test::HarnessOptions;
using fc::test::wideScreen;

// The play button's resting place in design coordinates. It starts 1200 units further right, at x
// = 1655.88.
const eng::Vec2 kPlayFinal{455.88f, 293.36f};

// True if some recorded call matches both the operation and the file. This suits moments when
// other calls, such as those from the launch, may stand in the same recording.
bool hasOp(const std::vector<eng::RecordingAudio::Call>& calls, const std::string& op,
           const std::string& file) {
    for (const auto& c : calls)
        if (c.op == op && c.file == file)
            return true;
    return false;
}

// Nothing is waited for, so these are the places before any movement: the title 1000 units above
// its resting height of 802.52, the play button off screen to the right.
TEST(Title, NodesStartWhereTheLayoutPutsThem) {
    GameHarness game;
    // Rows are looked up by name, so their order does not matter; the drawing order is checked
    // separately.
    struct Row {
        const char* name;
        const char* image;
        eng::Vec2 at;
        int z;
    };
    const Row rows[] = {
        {"bgSprite", "mainscreen_bg.png", {384, 512}, 0},
        {"starParticles", "bg_star_flow.plist", {384, 512}, 0},
        {"eyeSprite", "mainscreen_eye_1.png", {518.78f, 573.90f}, 0},
        {"titleSprite", "mainscreen_title.png", {384, 1802.52f}, 3},
        {"playButton", "mainscreen_play_btn.png", {1655.88f, 293.36f}, 0},
    };
    auto* layer = game.layerAs<HelloWorld>();
    ASSERT_NE(layer, nullptr);
    // Drawing order: the title over everything, the play button over the eye, the eye over the stars.
    std::vector<std::string> order;
    for (const eng::Node* n : layer->children()) order.push_back(n->name());
    // The title comes last because its z order is 3 and the others have 0, whatever the order in
    // which they were added.
    EXPECT_EQ(order, (std::vector<std::string>{"bgSprite", "starParticles", "eyeSprite", "playButton",
                                               "titleSprite"}));
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        eng::Node* n = game.node(r.name);
        ASSERT_NE(n, nullptr);
        EXPECT_EQ(n->displayName(), r.image);
        EXPECT_NEAR(game.designPosition(n).x, r.at.x, 0.01f);
        EXPECT_NEAR(game.designPosition(n).y, r.at.y, 0.01f);
        EXPECT_EQ(n->localZOrder(), r.z);
    }
    EXPECT_EQ(layer->bgSprite, game.node("bgSprite"));
    EXPECT_EQ(layer->playButton, game.node("playButton"));
}

TEST(Title, TitleDropsInAndThePlayButtonSlidesInOnAWideScreen) {
    GameHarness game(wideScreen());
    auto* layer = game.layerAs<HelloWorld>();
    ASSERT_NE(layer, nullptr);
    // The visible width over the design width, 0.75. Heights are not scaled on this screen.
    const float sx = 576.0f / 768.0f;
    EXPECT_FLOAT_EQ(layer->designScaleX, sx);
    EXPECT_FLOAT_EQ(layer->designScaleY, 1.0f);
    for (const eng::Node* n : std::vector<eng::Node*>{layer->bgSprite, layer->starParticles, layer->eyeSprite,
                                                      layer->titleSprite}) {
        SCOPED_TRACE(n->name());
        EXPECT_FLOAT_EQ(n->scaleX(), sx);
        EXPECT_FLOAT_EQ(n->scaleY(), 1.0f);
    }
    // The mean of both scales, (0.75 + 1) / 2 = 0.875, on both axes. Once the pulse has run, the
    // button follows the separate design scales instead, as the next test shows.
    EXPECT_FLOAT_EQ(layer->playButton->scaleX(), (sx + 1.0f) / 2);  // uniform until the first pulse
    EXPECT_FLOAT_EQ(layer->playButton->scaleY(), (sx + 1.0f) / 2);
    // Both movements have ended by 2 s.
    game.wait(2.0);
    EXPECT_NEAR(game.designPosition(layer->titleSprite).y, 802.52f, 0.01f);
    EXPECT_NEAR(game.designPosition(layer->playButton).x, kPlayFinal.x, 0.01f);
    EXPECT_NEAR(game.designPosition(layer->playButton).y, kPlayFinal.y, 0.01f);
    // The raw position is in screen units, not design units: 384 * 0.75 = 288.
    EXPECT_NEAR(layer->titleSprite->position().x, 384 * sx, 0.01f);
}

TEST(Title, TitleRocksAndBreathesAndThePlayButtonPulsesOnTheDesignScales) {
    GameHarness game(wideScreen());
    auto* layer = game.layerAs<HelloWorld>();
    ASSERT_NE(layer, nullptr);
    const float sx = 576.0f / 768.0f;
    // Title: 2 and -2 degrees every half second, 0.9 of its scale at 2 s and back at 4 s. Play
    // button: 1.1 of the design scales at 1 s and 3 s, back at 2 s and 4 s. NAN: not a turning point.
    const struct {
        // Frames last 1/60 s, so frame 30 is 0.5 s and frame 120 is 2 s. At frame 120 the title's
        // x scale is 0.9 * 0.75 = 0.675 while the play button is back at 0.75.
        long frame;
        float titleRotation, titleFactor, playFactor;
    } timeline[] = {
        {30, 2, NAN, NAN},     {60, -2, NAN, 1.1f},  {90, 2, NAN, NAN},
        {120, -2, 0.9f, 1.0f}, {180, -2, NAN, 1.1f}, {240, -2, 1.0f, 1.0f},
    };
    long now = 0;
    for (const auto& step : timeline) {
        // The table holds absolute frames, so only the difference is run; from 120 to 180 that is
        // 60 frames.
        game.frames(step.frame - now);
        now = step.frame;
        SCOPED_TRACE(step.frame);
        EXPECT_NEAR(layer->titleSprite->rotation(), step.titleRotation, 1e-3);
        // NAN compares unequal to everything, so such an entry has to be skipped rather than
        // compared.
        if (!std::isnan(step.titleFactor)) {
            EXPECT_NEAR(layer->titleSprite->scaleX(), step.titleFactor * sx, 1e-4);
            EXPECT_NEAR(layer->titleSprite->scaleY(), step.titleFactor, 1e-4);
        }
        if (!std::isnan(step.playFactor)) {
            EXPECT_NEAR(layer->playButton->scaleX(), step.playFactor * sx, 1e-4);
            EXPECT_NEAR(layer->playButton->scaleY(), step.playFactor, 1e-4);
        }
    }
}

TEST(Title, PlayButtonFinalPlaceFindsNothingDuringTheFirstSecond) {
    GameHarness game;
    double now = 0;
    // Times since launch, not pauses. The loop waits only for the difference, and all three lie
    // before the button comes near its place.
    for (double t : {0.0, 0.5, 0.95}) {
        SCOPED_TRACE(t);
        game.wait(t - now);
        now = t;
        game.tap(kPlayFinal.x, kPlayFinal.y);
        EXPECT_EQ(game.sceneClass(), "HelloWorld");
        EXPECT_FALSE(game.fading());
    }
    // The recording is not emptied after the launch, so the test looks for the button sound alone
    // and does not ask for silence.
    EXPECT_FALSE(hasOp(game.takeAudio(), "effect", "Button.mp3"));
}

TEST(Title, PlayButtonWorksWhileSlidingIn) {
    GameHarness game;
    // Late enough for the button to be on screen, but 0.25 s before it comes to rest.
    game.wait(1.75);
    eng::Node* play = game.node("playButton");
    ASSERT_GT(play->numberOfRunningActions(), 1u);  // the pulse and the slide
    // Taps the button where it is now, since its final place may not be under it yet.
    const eng::Vec2 at = game.designCentre(play);
    ASSERT_GT(std::fabs(at.x - kPlayFinal.x), 10);  // not at rest yet (it overshoots and comes back)
    ASSERT_LT(at.x, 768);                           // but on screen
    game.takeAudio();
    game.tap(at.x, at.y);
    EXPECT_EQ(game.sceneClass(), "Select_Charactor");
    EXPECT_TRUE(game.fading());
    EXPECT_TRUE(hasOp(game.takeAudio(), "effect", "Button.mp3"));
    // The fade takes 0.5 s; the second check shows that the new screen stays after it.
    game.wait(0.5);
    EXPECT_FALSE(game.fading());
    EXPECT_EQ(game.sceneClass(), "Select_Charactor");
}

TEST(Title, PlayButtonPulsesWhenTouchedAtItsPlace) {
    GameHarness game;
    game.wait(2.0);
    auto* layer = game.layerAs<HelloWorld>();
    // The button's endless pulse is already running, so the press is recognised by exactly one
    // more action and not by a fixed number.
    const size_t before = layer->playButton->numberOfRunningActions();
    game.tap(kPlayFinal.x, kPlayFinal.y);
    // The press pulse goes on the old layer, which stays on screen for the first half of the fade.
    EXPECT_EQ(layer->playButton->numberOfRunningActions(), before + 1);
    EXPECT_EQ(game.sceneClass(), "Select_Charactor");
}

TEST(Title, WithMusicOffThePlayButtonIsSilent) {
    GameHarness game;
    game.state().MUSIC = 0;
    game.wait(2.0);
    game.takeAudio();
    game.tap(kPlayFinal.x, kPlayFinal.y);
    EXPECT_EQ(game.sceneClass(), "Select_Charactor");
    EXPECT_TRUE(game.takeAudio().empty());
}

TEST(Title, TouchElsewhereIsClaimedAndItsEndLogged) {
    GameHarness game;
    game.wait(2.0);
    game.takeLog();
    // Start, move and end are at three different points, so the log line shows which of them was
    // used.
    game.down(100, 900);
    game.move(120, 880);
    game.up(130, 870);
    EXPECT_EQ(game.sceneClass(), "HelloWorld");
    EXPECT_EQ(game.takeLog(), std::vector<std::string>{"x==>130.000000,y==>870.000000"});
    // The layer keeps the last point of the touch, 130, and not the 100 where it began.
    EXPECT_FLOAT_EQ(game.layerAs<HelloWorld>()->touchPoint.x, 130);
}

TEST(Title, EyeBlinksAtTwoSecondsForATenthInEverySixteenTenths) {
    GameHarness game;
    // One sprite is followed throughout, as the blink swaps its image and does not replace the
    // node.
    eng::Sprite* eye = game.sprite("eyeSprite");
    // In frames of 1/60 s: closed from 2.0 s to 2.1 s, then again from 3.6 s to 3.7 s.
    const struct {
        long frame;
        const char* image;
    } timeline[] = {
        {119, "mainscreen_eye_1.png"}, {120, "mainscreen_eye_2.png"}, {125, "mainscreen_eye_2.png"},
        {126, "mainscreen_eye_1.png"}, {215, "mainscreen_eye_1.png"}, {216, "mainscreen_eye_2.png"},
        {222, "mainscreen_eye_1.png"}, {311, "mainscreen_eye_1.png"}, {312, "mainscreen_eye_2.png"},
    };
    long now = 0;
    for (const auto& step : timeline) {
        game.frames(step.frame - now);
        now = step.frame;
        EXPECT_EQ(eye->imageName(), step.image) << "at frame " << step.frame;
    }
}

TEST(Title, BackKeyGoesToTheActivityAndStays) {
    GameHarness game;
    game.wait(1.0);
    game.takeBridge();
    game.keyBack();
    // The title does not leave by itself on the back key. It passes the key on to the activity,
    // and the scene stays without a fade.
    EXPECT_EQ(game.takeBridge(), std::vector<std::string>{"BackButtonClicked"});
    game.wait(1.0);
    EXPECT_EQ(game.sceneClass(), "HelloWorld");
    EXPECT_FALSE(game.fading());
}

TEST(Title, BackKeyDoesNothingWhenTheActivityLacksTheMethod) {
    HarnessOptions o;
    o.activityLacks = {"BackButtonClicked"};
    GameHarness game(o);
    game.takeLog();
    game.keyBack();
    EXPECT_TRUE(game.takeBridge().empty());
    // Unlike the request for an advertisement, this call leaves no log line when the method is
    // missing.
    EXPECT_TRUE(game.takeLog().empty());
    EXPECT_EQ(game.sceneClass(), "HelloWorld");
    // The class reference must be released on this path too, where the method is not found.
    EXPECT_EQ(game.activity().standIn().liveClassRefs(), 0);
}

}  // namespace
