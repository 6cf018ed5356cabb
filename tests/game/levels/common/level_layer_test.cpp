// The shared level code: heads-up pop-up, music switch, home / restart / back key, logs, and the
// table-driven step flow on a small level shaped like the later ones (steps from 0, a tool held as
// 10, held tools at z 9, two columns of ticks, a looping sound, no unlock).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "../level1/level1_play_script.h"
#include "../level_rig.h"
#include "levels/common/LevelLayer.h"
#include "levels/level1/Level_Screen_1.h"
#include "support/scratch_dir.h"

namespace {

using levelrig::LevelRig;
using namespace level1;

// The buttons' positions are relative to hudMenu, while taps and the expected points are in world
// space, so the menu's own place has to be added before the two can be compared.
eng::Vec2 worldOf(LevelLayer* level, eng::MenuItemImage* b) {
    return level->hudMenu->convertToWorldSpace(b->position());
}

// Starts each test in a fresh Level_Screen_1 with the pop-up folded and nothing tapped yet. The
// rig is declared before the level pointer because the rig runs the scene the layer lives in; the
// pointer goes stale once a test leaves or restarts the level.
class LevelFramework : public ::testing::Test {
protected:
    void SetUp() override {
        rig.run(Level_Screen_1::createScene(rig.director(), rig.state()));
        level = rig.layer<Level_Screen_1>();
        // A fatal assertion here ends SetUp and also keeps the test body from running, so no test
        // dereferences a null level.
        ASSERT_NE(level, nullptr);
        rig.wait(0.6);
    }
    LevelRig rig;
    Level_Screen_1* level = nullptr;
};

TEST_F(LevelFramework, TheSettingsButtonOpensAndFoldsThePopUp) {
    rig.tap(kSettings);
    EXPECT_EQ(rig.effects("Button.mp3"), 1);
    EXPECT_FALSE(level->settingsClosed);
    for (auto* b : {level->homeButton, level->musicButton, level->restartButton}) EXPECT_TRUE(b->isEnabled());
    rig.wait(0.6);
    // The settings button is at (54, 812) and the others unfold in steps of 100 straight below it:
    // home at 812 - 100 = 712, music at 612, restart at 512. Folded, all three go back to 812.
    EXPECT_NEAR(worldOf(level, level->homeButton).y, 712, 0.01);
    EXPECT_NEAR(worldOf(level, level->musicButton).y, 612, 0.01);
    EXPECT_NEAR(worldOf(level, level->restartButton).y, 512, 0.01);
    EXPECT_NEAR(worldOf(level, level->restartButton).x, 54, 0.01);

    rig.tap(kSettings);
    EXPECT_EQ(rig.effects("Button.mp3"), 2);
    EXPECT_TRUE(level->settingsClosed);
    // The tag is what lets the button answer its next press, so folding must leave it at 1001.
    EXPECT_EQ(level->settingsButton->tag(), 1001);
    for (auto* b : {level->homeButton, level->musicButton, level->restartButton})
        EXPECT_FALSE(b->isEnabled());
    rig.wait(0.6);
    for (auto* b : {level->homeButton, level->musicButton, level->restartButton})
        EXPECT_NEAR(worldOf(level, b).y, 812, 0.01);
}

TEST_F(LevelFramework, TheSettingsButtonAnswersOnlyWhileTaggedTenOhOne) {
    rig.tap(kSettings);
    rig.wait(0.6);
    // Any value but 1001 will do here. The pop-up is open at this point, so a press that was
    // wrongly accepted would show twice: as a second Button.mp3 and as a folded pop-up.
    level->settingsButton->setTag(7);
    rig.tap(kSettings);  // ignored: no sound, the pop-up stays open
    EXPECT_EQ(rig.effects("Button.mp3"), 1);
    EXPECT_FALSE(level->settingsClosed);
    // A touch on the level folds the pop-up and puts the tag back.
    rig.tap({560, 700});
    EXPECT_TRUE(level->settingsClosed);
    EXPECT_EQ(level->settingsButton->tag(), 1001);
    rig.tap(kSettings);
    EXPECT_FALSE(level->settingsClosed);
}

TEST(LevelTouchPoint, FollowsEveryTouchInLayerPoints) {
    LevelRig rig({1080, 1920});
    rig.run(Level_Screen_1::createScene(rig.director(), rig.state()));
    auto* level = rig.layer<Level_Screen_1>();
    ASSERT_NE(level, nullptr);
    // Touches are given in design points but the level keeps them scaled to the screen. On 1080 by
    // 1920, with 0.75 across and 1 down, a touch at (100, 700) has to be stored as (75, 700).
    auto expectAt = [&](eng::Vec2 design) {
        EXPECT_NEAR(level->touchPoint.x, design.x * rig.sx(), 0.01);
        EXPECT_NEAR(level->touchPoint.y, design.y * rig.sy(), 0.01);
    };
    rig.down({100, 700});
    expectAt({100, 700});
    rig.move({410, 320});
    expectAt({410, 320});
    // The finger lifts at a point it never moved to, so this passes only if the release itself
    // updates touchPoint.
    rig.up({420, 330});
    expectAt({420, 330});
}

TEST_F(LevelFramework, MusicOffSilencesEverythingAndOnComesBackQuietly) {
    rig.tap(kSettings);
    rig.wait(0.6);
    // Drops the Button.mp3 of opening the pop-up. Every count further down starts from here, which
    // is why one Tap_Sound.mp3 is the whole total while the music is off.
    rig.audio().takeCalls();
    rig.tap(kMusic);
    EXPECT_EQ(rig.state().MUSIC, 0);
    EXPECT_EQ(level->musicButton->normalImage(), "music_off.png");
    EXPECT_TRUE(rig.audio().musicPaused());
    EXPECT_FLOAT_EQ(rig.audio().effectsVolume(), 0.0f);
    EXPECT_EQ(rig.effects("Tap_Sound.mp3"), 1);  // the click is heard when switching off

    rig.tap(kSettings);
    rig.drag({kTweezers, {500, 600}});
    EXPECT_EQ(rig.allEffects(), 1);  // nothing more: settings, pick-up silent

    rig.tap(kSettings);
    rig.wait(0.6);
    // The press is judged by the state before it. Switching off still sounds because music was on,
    // and switching back on is silent because it was off, so the total stays at 1.
    rig.tap(kMusic);
    EXPECT_EQ(rig.state().MUSIC, 1);
    EXPECT_EQ(level->musicButton->normalImage(), "music_on.png");
    EXPECT_FALSE(rig.audio().musicPaused());
    EXPECT_FLOAT_EQ(rig.audio().effectsVolume(), 1.0f);  // asked for 5, the audio takes at most 1
    EXPECT_EQ(rig.allEffects(), 1);                      // and this press is silent
    rig.tap(kSettings);
    // This is the first Button.mp3 since the calls were cleared: the two settings presses made
    // while the music was off left no call behind.
    EXPECT_EQ(rig.effects("Button.mp3"), 1);
}

// One way back into the level. It begins with the pop-up open and the music off, and must end with
// a newly created Level_Screen_1 on screen. The name becomes the test's suffix, so it may hold
// only letters, digits and underscores.
struct ComeBack {
    const char* name;
    void (*go)(LevelRig&);
};

// LevelFramework already derives from testing::Test, so the parameter comes in through
// WithParamInterface. TestWithParam would bring a second Test base and make the class ambiguous.
class MusicCarries : public LevelFramework, public ::testing::WithParamInterface<ComeBack> {};

TEST_P(MusicCarries, IntoTheNextLevelCreated) {
    rig.tap(kSettings);
    rig.wait(0.6);
    rig.tap(kMusic);
    ASSERT_EQ(rig.state().MUSIC, 0);
    level->setTag(4242);  // to tell the old layer from the new one
    GetParam().go(rig);
    ASSERT_EQ(rig.screen(), "Level_Screen_1");
    auto* next = rig.layer<Level_Screen_1>();
    ASSERT_NE(next->tag(), 4242);
    // Clears what was played on the way here, so that the zero at the end speaks for the new level
    // alone. Volume and pause are lasting state and are still readable after this.
    rig.audio().takeCalls();
    rig.wait(0.1);
    EXPECT_EQ(next->musicButton->normalImage(), "music_off.png");
    EXPECT_TRUE(rig.audio().musicPaused());
    EXPECT_FLOAT_EQ(rig.audio().effectsVolume(), 0.0f);
    rig.drag({kTweezers, tipFinger(kThorn1)});
    rig.wait(1.6);
    // Shows that the thorn really came out. Without it, the silence checked next could just mean
    // that nothing had happened.
    EXPECT_EQ(next->thorn1Done, 1);
    EXPECT_EQ(rig.allEffects(), 0);
}

// The lambdas capture nothing, so they convert to the plain function pointer in ComeBack. All they
// need must come through the rig argument.
INSTANTIATE_TEST_SUITE_P(Ways, MusicCarries,
                         ::testing::Values(ComeBack{"Restart",
                                                    [](LevelRig& r) {  // the pop-up is still open
                                                        r.tap(kRestart);
                                                        r.wait(0.6);
                                                    }},
                                           ComeBack{"BackKeyAndLevelSelection",
                                                    [](LevelRig& r) {
                                                        r.back();
                                                        r.wait(0.6);
                                                        r.tap(kLevelButton1);
                                                        r.wait(0.6);
                                                    }},
                                           ComeBack{"HomeAndThroughTheMenus",
                                                    [](LevelRig& r) {
                                                        r.tap(kHome);
                                                        r.wait(0.6);
                                                        r.toLevelSelection(1);
                                                        r.tap(kLevelButton1);
                                                        r.wait(0.6);
                                                    }}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelFramework, RestartWakesAPausedDirector) {
    rig.tap(kSettings);
    rig.wait(0.6);
    level->setTag(4242);
    // The tap has to get through although the director is paused, and the pause must be lifted by
    // the press itself: it is checked before any further time passes. A director left paused would
    // never run the new scene in.
    rig.director().pause();
    rig.tap(kRestart);
    EXPECT_FALSE(rig.director().isPaused());
    EXPECT_EQ(rig.effects("Tap_Sound.mp3"), 1);
    rig.wait(0.6);
    ASSERT_EQ(rig.screen(), "Level_Screen_1");
    // The screen name is the same before and after a restart, so only the missing 4242 tag proves
    // that the layer was replaced.
    EXPECT_NE(rig.layer<Level_Screen_1>()->tag(), 4242);
}

TEST_F(LevelFramework, OnlyTheBackKeyLeavesAndItLeavesSilently) {
    // Other keys are tried first and given the same 0.6 seconds that the back key gets, so a slow
    // reaction to them would show up too.
    rig.audio().takeCalls();
    rig.loop().keyReleased(eng::KeyCode::Menu);
    rig.loop().keyReleased(eng::KeyCode::Enter);
    rig.wait(0.6);
    EXPECT_EQ(rig.screen(), "Level_Screen_1");
    rig.back();
    rig.wait(0.6);
    EXPECT_EQ(rig.screen(), "Level_Screen");
    EXPECT_EQ(rig.allEffects(), 0);
    EXPECT_EQ(rig.storeText(), "");
}

TEST_F(LevelFramework, ThePanelsSwitchTheHeadsUpButtonsOff) {
    // Taking out both thorns finishes the step and brings the plan up, which clears inPlay. The
    // settings button must then be dead: no sound and no pop-up.
    rig.drag({kTweezers, tipFinger(kThorn1)});
    rig.wait(1.7);
    rig.drag({kTweezers, tipFinger(kThorn2)});
    rig.wait(2.8);
    ASSERT_FALSE(level->inPlay);
    rig.audio().takeCalls();
    rig.tap(kSettings);
    EXPECT_TRUE(level->settingsClosed);
    EXPECT_EQ(rig.allEffects(), 0);
    rig.tap(kListClose);
    rig.wait(1.5);
    // Closing the plan enables all four buttons, the three folded ones included, although folding
    // the pop-up had switched those off. They now lie enabled beneath the settings button, so the
    // next tap also checks which one takes the touch.
    for (auto* b : {level->settingsButton, level->homeButton, level->musicButton, level->restartButton})
        EXPECT_TRUE(b->isEnabled());
    // Folded under the settings button, that one still takes the touch.
    rig.tap(kSettings);
    EXPECT_FALSE(level->settingsClosed);
    EXPECT_EQ(rig.screen(), "Level_Screen_1");
}

// A desk tool rises a little under the finger at once, drawn only: its box stays, the icon stays
// until the first drag, and it settles when the tool goes back.
TEST_F(LevelFramework, ADeskToolLiftsOnTouchDownAndSettlesWhenItGoesBack) {
    eng::Sprite* desk = level->deskTweezers;
    const eng::Rect box = desk->boundingBox();
    rig.down(kTweezers);
    rig.frame();
    EXPECT_EQ(level->activeTool, 1);
    EXPECT_TRUE(desk->isVisible());
    // The lift lives in drawnPose, apart from the node's own position and scale. Touch and hit
    // tests go by boundingBox, so a lift that changed the real pose would shift what the finger
    // can grab.
    EXPECT_GT(desk->drawnPose().shift.y, 0);
    EXPECT_GT(desk->drawnPose().scale, 1.0f);
    EXPECT_EQ(desk->boundingBox(), box);
    rig.up(kTweezers);  // a tap: straight back
    rig.frame();
    EXPECT_EQ(level->activeTool, 0);
    EXPECT_EQ(desk->drawnPose().shift.y, 0);
    EXPECT_EQ(desk->drawnPose().scale, 1.0f);

    rig.drag({kTweezers, {600, 150}});  // dropped on nothing
    EXPECT_TRUE(desk->isVisible());
    EXPECT_EQ(desk->drawnPose().shift.y, 0);
    EXPECT_EQ(desk->boundingBox(), box);
}

// A germ under the brush wobbles while it still shows, in its drawn pose only: the opacity goes down
// by 3 a move as ever, its box and rotation stay, and it settles once the brush has gone.
TEST(LevelFeedback, AGermBeingRubbedWobblesAndKeepsItsStepsAndBox) {
    LevelRig rig;
    rig.run(Level_Screen_1::createScene(rig.director(), rig.state()));
    auto* level = rig.layer<Level_Screen_1>();
    ASSERT_NE(level, nullptr);
    rig.wait(0.6);
    levelrig::playUpTo(rig, playScript(), 3);
    ASSERT_EQ(level->currentStep, 3);
    eng::Sprite* germ = level->germ[0];
    const eng::Rect box = germ->boundingBox();
    const eng::Vec2 on = tipFinger(kGerms[0]);
    rig.down(kGermRemover);
    rig.frame();
    rig.move(on);
    rig.frame();
    float widest = 0;
    // The finger swings 4 points to either side so that every pass is a real move with the brush
    // still on the germ. Each move must cost exactly 3 of opacity, whatever the wobble is doing.
    for (int k = 0; k < 20; ++k) {
        const int before = germ->opacity();
        rig.move({on.x + ((k % 2) ? 4.0f : -4.0f), on.y});
        EXPECT_EQ(germ->opacity(), before - 3);
        rig.frame();
        // The turn swings both ways and passes through zero, so a single frame could catch it
        // upright. The widest swing over all frames is kept and judged after the loop.
        widest = std::max(widest, std::abs(germ->drawnTurn()));
        EXPECT_EQ(germ->boundingBox(), box);
        EXPECT_EQ(germ->rotation(), 0);
    }
    EXPECT_GT(widest, 2.0f);
    rig.up(on);
    rig.wait(0.4);
    EXPECT_EQ(germ->drawnTurn(), 0);
    // The move that first brought the brush onto the germ counts as well: 1 + 20 moves at 3 each
    // leave 255 - 63 = 192. Neither the release nor the settling changes the opacity.
    EXPECT_EQ(germ->opacity(), 255 - 3 * 21);
}

// The level-complete panel comes in to a fanfare, heard in the automation's audio answer when the
// last plan is closed, and only with music on.
class CompleteFanfare : public ::testing::TestWithParam<bool> {};

// The script stops just short of the last close of the plan, so the sounds before and after that
// one tap can be read apart. The first `audio` answer takes the earlier calls with it; the second
// holds only what the close brought.
TEST_P(CompleteFanfare, PlaysOnceAsThePanelComesInWithMusicOn) {
    const bool musicOn = GetParam();
    std::string demo = levelrig::demoScript("level1.txt");
    // Up to the last close of the plan; the music switched off once the level is in.
    demo = demo.substr(0, demo.rfind("tap 618 865"));
    if (!musicOn) {
        const size_t in = demo.find("wait", demo.find("tap 252.22 50.76"));
        // The lines go in right after the wait that follows the level's button, when the level is
        // up. Settings at (54, 812) is tapped first, and 0.6 seconds later music has unfolded to
        // 812 - 200 = 612.
        demo.insert(demo.find('\n', in) + 1, "tap 54 812\nwait 0.6\ntap 54 612\nwait 0.6\n");
    }
    fc::test::GameHarness game;
    const std::vector<std::string> played = game.script(demo + "audio\n");
    ASSERT_FALSE(played.empty());
    EXPECT_EQ(played.back().find("Fanfare.mp3"), std::string::npos) << "before the panel: " << played.back();
    const std::vector<std::string> shown = game.script("tap 618 865\nwait 1.5\nstate\naudio\n");
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_NE(shown[0].find("\"currentStep\":6"), std::string::npos) << shown[0];
    // Left without its closing brace, so the text still matches if the entry has more fields after
    // `loop`.
    const std::string fanfare = R"({"op":"effect","file":"Fanfare.mp3","loop":false)";
    const size_t at = shown[1].find(fanfare);
    if (musicOn) {
        ASSERT_NE(at, std::string::npos) << shown[1];
        // The search starts one character past the first hit, so it finds a second fanfare if
        // there is one and not the same one again.
        EXPECT_EQ(shown[1].find(fanfare, at + 1), std::string::npos) << "twice: " << shown[1];
    } else {
        EXPECT_EQ(shown[1], R"({"audio":[]})");
    }
}

INSTANTIATE_TEST_SUITE_P(Music, CompleteFanfare, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "On" : "Off"; });

// --- a level shaped like the later ones ---------------------------------------------------------

// Step 0: a magnifier held as 10 at z 9. Step 1: a sponge whose loop plays while its tip is on the
// dirt, three wipes. Step 2: a picker with a timed hit on two pimples that lie on top of each other,
// its step's list a second late; its held node has a spinning follower that keeps turning and a
// running action that parking must stop.
class FixtureLevel : public LevelLayer {
public:
// The flags are listed once and expanded twice: here into the members, and in the constructor into
// the entries given to exposeFlags. The order matters, since the snapshot test expects four flags
// with wiped first.
#define FIXTURE_FLAGS(X) X(wiped) X(picked) X(pickResumes) X(completions)
    FIXTURE_FLAGS(LEVEL_FLAG_MEMBER)
    FixtureLevel();
    static std::unique_ptr<eng::Scene> createScene(eng::Director& director, GameState& state) {
        auto scene = eng::Scene::create(director.visibleSize());
        // If the screen cannot be made, the scene comes back empty instead of null. Callers find
        // out when they look the layer up, hence their null checks.
        if (auto layer = createScreen<FixtureLevel>(director, state))
            scene->addChild(std::move(layer));
        return scene;
    }
    std::unique_ptr<eng::Scene> remade() const override {
        return createScene(director(), state());
    }

    LEVEL_NODE(eng::Sprite, dirt);
    // A group's handles are bound by numbered row names counting from 1, so the row pimple1 fills
    // pimple[0] and pimple2 fills pimple[1]. Each handle needs its row, or the level stops the
    // program while it is being built.
    LEVEL_NODES(eng::Sprite, 2, pimple);
    LEVEL_NODE(eng::Sprite, deskMagnifier);
    LEVEL_NODE(eng::Sprite, magnifierTool);
    LEVEL_NODE(eng::Sprite, deskSponge);
    LEVEL_NODE(eng::Sprite, spongeTool);
    LEVEL_NODE(eng::Sprite, spongeTip);
    LEVEL_NODE(eng::Sprite, deskPicker);
    LEVEL_NODE(eng::Sprite, pickerTool);
    LEVEL_NODE(eng::Sprite, pickerTip);
    LEVEL_NODE(eng::Sprite, spinner);
    LoopSound spongeSound{"Shower.mp3"};
    float listDelay = 0.0f;  // level 6 waits a second before some of its lists

protected:
    // Runs once the handles are bound to their nodes, which the tool rows below depend on: they
    // copy the node pointers. The spinner starts turning here, long before the picker that it
    // follows is picked up.
    void sceneBuilt() override {
        spinner->runAction(eng::act::repeatForever(eng::act::rotateBy(1.0f, 360)));

        setTools({
            {.step = 0,
             .holdValue = 10,
             .deskIcon = deskMagnifier,
             .heldTool = magnifierTool,
             .heldOffset = {0, 100},
             .handPoint = {384, 250},
             .hintImage = "L1_hint_01.png",
             .moved =
                 [this] {
                     // This tool has no hit marker, so its own box is tested. Held 100 points
                     // above the finger, it reaches the dirt at (400, 500) when the finger is at
                     // (400, 400). The step then completes during the move, with the finger still
                     // down.
                     if (magnifierTool->boundingBox().intersectsRect(dirt->boundingBox())) {
                         resetTool(0);
                         stepCompleted(0);
                     }
                 }},
            {.step = 1,
             .deskIcon = deskSponge,
             .heldTool = spongeTool,
             .hitMarker = spongeTip,
             .markerOffset = {-30, 80},
             .handPoint = {600, 250},
             .hintImage = "L1_hint_02.png",
             .moved =
                 [this] {
                     const bool over = spongeTip->boundingBox().intersectsRect(dirt->boundingBox());
                     // Runs on every move, so starting must do nothing while the loop already
                     // plays. Two moves in a row over the dirt are expected to give a single
                     // effect call.
                     if (over)
                         loopStart(spongeSound);
                     else
                         loopStop(spongeSound);
                     // wiped goes up only for moves over the dirt, because the test for `over`
                     // comes first. Comparing with exactly 3 lets the step complete once, and not
                     // again at a fourth wipe. The count is kept when the sponge is put down
                     // halfway.
                     if (over && ++wiped == 3) {
                         releaseTool(1);
                         stepCompleted(1, listDelay);
                     }
                 },
             .released =
                 [this] {
                     // A sponge lifted while still on the dirt gets no further move that could
                     // find it off the dirt, so the loop has to be stopped here as well.
                     loopStop(spongeSound);
                     resetTool(1);
                 }},
            {.step = 2,
             .deskIcon = deskPicker,
             .heldTool = pickerTool,
             .hitMarker = pickerTip,
             .handPoint = {150, 250},
             .hintImage = "L1_hint_03.png",
             .followers = {{.node = spinner, .offset = {50, 0}, .zOrder = 9, .keepActions = true}},
             .pickedUp = [this] { pickerTool->runAction(eng::act::moveTo(30.0f, dp(0, 0))); },
             .moved =
                 [this] {
                     for (eng::Sprite* p : pimple) {
                         // A picked pimple is only hidden and its box stays where it was. Without
                         // the visibility test the tip would hit it again and count it twice.
                         if (!p->isVisible() || !pickerTip->boundingBox().intersectsRect(p->boundingBox()))
                             continue;
                         // An accepted hit runs the first callback at once, so the pimple is gone
                         // and counted within the same move; the second callback follows a second
                         // later. The break then leaves the other pimple for a later move. With
                         // the finger at x 202, between pimples at 200 and 204, one move would
                         // otherwise try both.
                         if (!timedHit(
                                 1.0f,
                                 [this, p] {
                                     p->setVisible(false);
                                     ++picked;
                                 },
                                 [this] { pickResumed(); }))
                             continue;
                         break;
                     }
                 }},
        });
    }

private:
    // Called when a hit's second is over. After the first pimple one is still visible, so only
    // pickResumes goes up; after the second both are hidden and the step completes, with its list
    // held back one more second. completions is there to show that this happens once.
    void pickResumed() {
        ++pickResumes;
        if (!pimple[0]->isVisible() && !pimple[1]->isVisible()) {
            ++completions;
            stepCompleted(2, 1.0f);
        }
    }
};

// clang-format off
const SceneRow kFixtureScene[] = {
    {.name = "bgSprite", .image = "L1_bg.png", .at = {384, 512}},
    {.name = "dirt", .image = "L1_jams_01.png", .at = {400, 500}},
    {.name = "pimple1", .image = "L1_red_dot.png", .at = {200, 700}},
    {.name = "pimple2", .image = "L1_red_dot.png", .at = {204, 700}},
    {.name = "deskMagnifier", .image = "L1_twezer_desk.png", .at = {384, 100}, .z = 3},
    {.name = "magnifierTool", .image = "L4_twezer_open.png", .at = {2000, 2000}},
    {.name = "deskSponge", .image = "L1_jams_remove.png", .at = {600, 100}, .z = 3},
    {.name = "spongeTool", .image = "L1_jams_remove.png", .at = {5000, 5000}},
    {.name = "spongeTip", .image = "dott_sprite.png", .at = {5000, 5000}, .z = -1},
    {.name = "deskPicker", .image = "L1_twezer_desk.png", .at = {150, 100}, .z = 3},
    {.name = "pickerTool", .image = "L4_twezer_open.png", .at = {5000, 5000}},
    {.name = "pickerTip", .image = "dott_sprite.png", .at = {5000, 5000}, .z = -1},
    {.name = "spinner", .image = "dott_sprite.png", .at = {5000, 5000}},
};
// clang-format on

const LevelTable kFixture{
    .number = 0,
    .firstStep = 0,
    .heldZOrder = 9,
    .toolListImage = "L1_tools_list.png",
    .tickPoints = {{350, 1779}, {565, 1779}, {350, 1640}},
    .scene = kFixtureScene,
};

// Defined down here because it needs kFixture, which in turn needs the scene rows above it.
FixtureLevel::FixtureLevel() : LevelLayer(kFixture) {
    exposeFlags({FIXTURE_FLAGS(LEVEL_FLAG_ENTRY)});
}

TEST(LevelTableShape, StepsFromZeroHeldAsTenTwoColumnsALoopAndNoUnlock) {
    LevelRig rig;
    rig.run(FixtureLevel::createScene(rig.director(), rig.state()));
    auto* level = rig.layer<FixtureLevel>();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(rig.screen(), "Level_Screen_0");
    EXPECT_EQ(level->currentStep, 0);
    EXPECT_AT(rig, "handPointer", 384, 250);
    EXPECT_EQ(rig.sprite("hintSprite")->imageName(), "L1_hint_01.png");
    EXPECT_AT(rig, "listTick2", 565, 1779);

    // The step-1 tool does nothing yet.
    rig.down({600, 100});
    EXPECT_EQ(level->activeTool, 0);
    rig.up({600, 100});

    rig.down({384, 100});
    // An activeTool of 0 means that no tool is held, so the tool of step 0 cannot be marked by its
    // step number. Its row gives 10 as the value to hold instead.
    EXPECT_EQ(level->activeTool, 10);
    EXPECT_EQ(rig.find("magnifierTool")->localZOrder(), 9);
    rig.move({300, 300});
    EXPECT_AT(rig, "magnifierTool", 300, 400);  // held 100 above the finger
    rig.move({400, 400});
    EXPECT_EQ(level->activeTool, 0);
    rig.up({400, 400});
    rig.wait(1.2);
    EXPECT_FALSE(level->inPlay);
    EXPECT_FALSE(rig.find("listTick1")->isVisible());  // step 0 has no tick
    // The list starts above the screen with its ticks on it. The tick came from y 1779 to 755, so
    // the list slid down by 1024, the height of the design area.
    EXPECT_AT(rig, "listTick2", 565, 755);
    rig.tap(kListClose);
    rig.wait(1.5);
    EXPECT_EQ(level->currentStep, 1);
    EXPECT_EQ(rig.sprite("hintSprite")->imageName(), "L1_hint_02.png");
    // Only x is compared, because the hand bobs up and down at the tool and its height depends on
    // the moment.
    EXPECT_NEAR(rig.at("handPointer").x, 600, 0.05);

    // With music off the looping sound still starts, at volume 0, and stops when the sponge leaves.
    rig.state().MUSIC = 0;
    rig.audio().setEffectsVolume(0.0f);
    rig.audio().takeCalls();
    rig.down({600, 100});
    // The tip is held at (-30, 80) from the finger, so a finger at (430, 420) puts it at (400,
    // 500), the middle of the dirt.
    rig.move({430, 420});  // marker on the dirt
    rig.move({431, 420});  // still on it: no second start
    ASSERT_TRUE(level->spongeSound.on);
    ASSERT_EQ(rig.audio().calls().size(), 1u);
    EXPECT_EQ(rig.audio().calls()[0].op, "effect");
    EXPECT_EQ(rig.audio().calls()[0].file, "Shower.mp3");
    EXPECT_TRUE(rig.audio().calls()[0].loop);
    EXPECT_FLOAT_EQ(rig.audio().effectsVolume(), 0.0f);
    EXPECT_EQ(rig.audio().activeLoops().size(), 1u);
    rig.up({430, 420});
    EXPECT_TRUE(rig.audio().activeLoops().empty());
    // Both moves over the dirt counted and the release did not. The next drag therefore needs one
    // more wipe to reach 3.
    EXPECT_EQ(level->wiped, 2);

    const LevelSnapshot mid = level->levelSnapshot();
    EXPECT_EQ(mid.currentStep, 1);
    ASSERT_EQ(mid.flags.size(), 4u);
    EXPECT_EQ(mid.flags[0], (std::pair<std::string, int>{"wiped", 2}));

    rig.drag({{600, 100}, {430, 420}}, 1);
    EXPECT_EQ(level->wiped, 3);
    EXPECT_TRUE(rig.audio().activeLoops().empty());
    rig.wait(1.2);
    EXPECT_TRUE(rig.find("listTick1")->isVisible());
    rig.tap(kListClose);
    rig.wait(1.5);
    EXPECT_EQ(level->currentStep, 2);
}

// Gets the fixture to `step` with the list closed.
FixtureLevel* fixtureAt(LevelRig& rig, int step) {
    // Plays the real steps instead of setting currentStep, so the ticks, the lists and the tools
    // are in the state a player would have. Step 0 is always played, so only 1 and 2 can be asked
    // for.
    rig.run(FixtureLevel::createScene(rig.director(), rig.state()));
    auto* level = rig.layer<FixtureLevel>();
    rig.drag({{384, 100}, {300, 300}, {400, 400}}, 1);
    rig.wait(1.2);
    rig.tap(kListClose);
    rig.wait(1.5);
    if (step >= 2) {
        // With one move to each leg, these four points give three moves with the tip on the dirt,
        // just the three wipes the step asks for.
        rig.drag({{600, 100}, {430, 420}, {432, 420}, {430, 420}}, 1);
        rig.wait(1.2);
        rig.tap(kListClose);
        rig.wait(1.5);
    }
    // Null means that the steps did not play through. Callers must assert on it before they use
    // the level.
    return level->currentStep == step ? level : nullptr;
}

TEST(LevelTableShape, AToolPickedUpAgainBeforeTheListComesDownGoesBackToTheDesk) {
    LevelRig rig;
    FixtureLevel* level = fixtureAt(rig, 1);
    ASSERT_NE(level, nullptr);
    // Set only now, with step 0 already over, so it delays the list of the sponge step alone.
    level->listDelay = 1.0f;
    rig.drag({{600, 100}, {430, 420}, {432, 420}, {430, 420}}, 1);
    ASSERT_EQ(level->wiped, 3);
    ASSERT_TRUE(level->inPlay);

    // The step is done and the list waits a second: its tool cannot be taken up again.
    rig.down({600, 100});
    rig.move({430, 420});
    EXPECT_EQ(level->activeTool, 0);
    EXPECT_FALSE(level->spongeSound.on);
    EXPECT_EQ(level->wiped, 3);
    rig.up({430, 420});
    // Covers the one-second delay and then the 1.2 seconds that the list is given elsewhere to
    // come down.
    rig.wait(2.2);
    rig.tap(kListClose);
    rig.wait(1.5);
    EXPECT_EQ(level->currentStep, 2);
    EXPECT_AT(rig, "spongeTool", 5000, 5000);
}

TEST(LevelTableShape, TwoTargetsInOneMoveTakeOneTimedHitAndTheStepCompletesOnce) {
    LevelRig rig;
    FixtureLevel* level = fixtureAt(rig, 2);
    ASSERT_NE(level, nullptr);
    rig.down({150, 100});
    rig.move({202, 700});  // the tip over both pimples
    EXPECT_EQ(level->picked, 1);
    EXPECT_TRUE(level->hitPending());
    // One pending call for one accepted hit. A second one would mean that the other pimple was hit
    // in the same move as well.
    EXPECT_EQ(level->pendingCalls(), 1u);
    rig.move({202, 702});  // input is paused: nothing reaches the level
    rig.up({202, 702});
    rig.wait(1.05);
    EXPECT_EQ(level->pickResumes, 1);
    EXPECT_FALSE(level->hitPending());
    // The finger was lifted while input was paused, so the level never saw the release. The tool
    // must still go back when the hit is over, or it would stay held with no finger on it.
    EXPECT_EQ(level->activeTool, 0);

    // The second pimple, then a re-pick in the second before the list: refused.
    rig.drag({{150, 100}, {202, 700}}, 1);
    rig.wait(1.05);
    EXPECT_EQ(level->picked, 2);
    // The second hit has resumed, but the list is not due for another second. The step already
    // counts as done, so the picker must refuse to be taken up and complete it again.
    EXPECT_EQ(level->completions, 1);
    rig.down({150, 100});
    EXPECT_EQ(level->activeTool, 0);
    rig.up({150, 100});
    rig.wait(1.2);
    EXPECT_FALSE(level->inPlay);
    EXPECT_TRUE(level->stepDone(2));
    EXPECT_EQ(rig.effects("Complete.mp3"), 3);  // one burst a step
}

TEST(LevelTableShape, ParkingStopsARunningActionButAFollowerMayKeepTurning) {
    LevelRig rig;
    FixtureLevel* level = fixtureAt(rig, 2);
    ASSERT_NE(level, nullptr);
    rig.down({150, 100});
    EXPECT_EQ(level->spinner->localZOrder(), 9);
    rig.move({500, 300});
    EXPECT_AT(rig, "spinner", 550, 300);
    // This is the 30-second move to the corner that pickedUp starts. If it outlived the parking,
    // it would pull the tool back on screen; the two seconds waited below are well within its run,
    // so any drift would show.
    ASSERT_EQ(level->pickerTool->numberOfRunningActions(), 1u);  // the long drift set at pick-up
    rig.up({500, 300});
    EXPECT_EQ(level->pickerTool->numberOfRunningActions(), 0u);
    EXPECT_AT(rig, "pickerTool", 5000, 5000);
    rig.wait(2.0);
    EXPECT_AT(rig, "pickerTool", 5000, 5000);  // nothing carries it back
    EXPECT_AT(rig, "spinner", 5000, 5000);
    // The spinner went back to its parking place with the tool but kept its action, because its
    // follower entry sets keepActions.
    EXPECT_EQ(level->spinner->numberOfRunningActions(), 1u);
}

// However the scene ends with the sponge on the dirt, its loop stops.
struct Ending {
    // One way for the scene or the touch to end while the sponge's loop is playing. It gets both
    // the rig and the level, so that it can use a key, a cancelled touch or the level's own
    // handler.
    const char* name;
    void (*end)(LevelRig&, FixtureLevel*);
};

class LoopEndings : public ::testing::TestWithParam<Ending> {};

TEST_P(LoopEndings, StopTheLoopAtOnce) {
    LevelRig rig;
    FixtureLevel* level = fixtureAt(rig, 1);
    ASSERT_NE(level, nullptr);
    rig.down({600, 100});
    rig.move({430, 420});
    ASSERT_EQ(rig.audio().activeLoops().size(), 1u);
    // The level may have lost its scene after this call, so from here on only the rig is asked.
    // The loops are checked right away, and again after 0.6 seconds in case the change of scene
    // starts one anew.
    GetParam().end(rig, level);
    EXPECT_TRUE(rig.audio().activeLoops().empty());
    rig.wait(0.6);
    EXPECT_TRUE(rig.audio().activeLoops().empty());
}

// Home and Restart call the handlers directly, since the rig's finger is still down holding the
// sponge. The replaced scene gets a short wait of its own, to give the change some frames to run
// in.
INSTANTIATE_TEST_SUITE_P(
    Ways, LoopEndings,
    ::testing::Values(Ending{"BackKey", [](LevelRig& rig, FixtureLevel*) { rig.back(); }},
                      Ending{"Home", [](LevelRig&, FixtureLevel* l) { l->HomeMethod(l->homeButton); }},
                      Ending{"Restart", [](LevelRig&, FixtureLevel* l) { l->restartgame(l->restartButton); }},
                      Ending{"CancelledTouch",
                             [](LevelRig& rig, FixtureLevel* l) {
                                 rig.cancel({430, 420});
                                 EXPECT_EQ(l->activeTool, 0);
                                 EXPECT_AT(rig, "spongeTool", 5000, 5000);
                             }},
                      Ending{"SceneReplaced",
                             [](LevelRig& rig, FixtureLevel*) {
                                 rig.director().replaceScene(eng::Scene::create(), 0.0f);
                                 rig.wait(0.1);
                             }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LevelTableShape, TheHandBobsAtTheFirstToolAndTheHintPulsesFromCreation) {
    LevelRig rig({1080, 1920});
    rig.run(FixtureLevel::createScene(rig.director(), rig.state()));
    auto* hint = rig.find("hintSprite");
    rig.wait(0.45);  // 0.5 s after creation: the hand is down at its point
    EXPECT_NEAR(rig.at("handPointer").y, 250, 0.05);
    // The hand is low at 0.5 seconds and high at 1 and 2, so it bobs once a second. The hint is
    // smallest at 1 second and back to full size at 2, so its pulse takes twice as long.
    rig.wait(0.5);
    EXPECT_NEAR(rig.at("handPointer").y, 260, 0.05);
    EXPECT_NEAR(rig.at("handPointer").x, 384, 0.05);
    EXPECT_NEAR(hint->scaleX(), 0.9f * rig.sx(), 0.001);
    EXPECT_NEAR(hint->scaleY(), 0.9f * rig.sy(), 0.001);
    rig.wait(1.0);
    EXPECT_NEAR(hint->scaleX(), rig.sx(), 0.001);
    EXPECT_NEAR(rig.at("handPointer").y, 260, 0.05);
}

TEST(LevelTableShape, StarsBurstAtTheCentreAtTheHeightScaleAndEarlierOnesStay) {
    LevelRig rig({1080, 1920});  // designScaleX 0.75, designScaleY 1
    FixtureLevel* level = fixtureAt(rig, 1);
    ASSERT_NE(level, nullptr);
    ASSERT_NE(level->starsEffect, nullptr);
    eng::ParticleSystem* first = level->starsEffect;
    EXPECT_EQ(first->displayName(), "Clean_Stars_part.plist");
    EXPECT_EQ(first->localZOrder(), 100);
    // Both axes take the height scale. Using the width scale of 0.75 across would squeeze the
    // burst on this narrow screen.
    EXPECT_FLOAT_EQ(first->scaleX(), rig.sy());
    EXPECT_FLOAT_EQ(first->scaleY(), rig.sy());
    EXPECT_NEAR(rig.toDesign(first->position()).x, 384, 0.05);
    EXPECT_NEAR(rig.toDesign(first->position()).y, 512, 0.05);
    EXPECT_EQ(rig.effects("Complete.mp3"), 1);

    rig.drag({{600, 100}, {430, 420}, {432, 420}, {430, 420}}, 1);
    EXPECT_EQ(rig.effects("Complete.mp3"), 2);
    // starsEffect points at the newest burst only. The earlier one must remain a child of the
    // level, so that it can play out instead of being cut off by the next step.
    EXPECT_NE(level->starsEffect, first);
    EXPECT_EQ(first->parent(), level);
}

// A scene table that does not fit the level's handles, or a tool row naming a node the level never
// built, is the level's own bug: it stops at once, saying so.
class BrokenLevel : public LevelLayer {
public:
    // What the next one is made with (made as every screen is, with no arguments).
    static inline std::vector<SceneRow> rows;
    // Static, like the rows, because the screen is made without arguments. The values outlast a
    // test, so each test must set both before it makes the level.
    static inline bool toolWithoutIcon = false;

    BrokenLevel()
        : LevelLayer(LevelTable{.number = 0, .toolListImage = "L1_tools_list.png", .scene = rows}) {}
    LEVEL_NODE(eng::Sprite, one);
    LEVEL_NODES(eng::Sprite, 2, two);

protected:
    void sceneBuilt() override {
        // With toolWithoutIcon set, the scene itself is sound and only this row is wrong, so the
        // stop can come from nothing but the check on the tools.
        setTools({{.step = 1,
                   .deskIcon = toolWithoutIcon ? nullptr : one.get(),
                   .handPoint = {60, 250},
                   .hintImage = "L1_hint_01.png"}});
    }
};

const SceneRow kOne{.name = "one", .image = "dott_sprite.png"};
const SceneRow kTwo0{.name = "two1", .image = "dott_sprite.png"};
const SceneRow kTwo1{.name = "two2", .image = "dott_sprite.png"};

// `says` is matched as a regular expression against what the dying process writes to its error
// output, so it needs only a part of the message that no other case would produce.
struct BrokenCase {
    std::vector<SceneRow> rows;
    bool toolWithoutIcon;
    const char* says;
};

TEST(LevelTableShapeDeathTest, ASceneOrToolTableThatDoesNotFitTheLevelStopsTheProgram) {
    // Each case has one thing wrong. The first lacks two2, so two[1] stays unbound; the second
    // adds two3 to a group of two; in the fifth the child comes before two1, its parent, and a
    // parent must be an earlier row.
    const BrokenCase cases[] = {
        {{kOne, kTwo0}, false, "a handle that no row of the scene binds"},
        {{kOne, kTwo0, kTwo1, {.name = "two3", .image = "dott_sprite.png"}},
         false,
         "row two3 binds past the end of its group"},
        {{{.name = "one", .image = "lc_back_part.plist"}, kTwo0, kTwo1},
         false,
         "row one binds a handle of another node type"},
        {{kOne, kTwo0, kTwo1, {.name = "one", .image = "dott_sprite.png"}},
         false,
         "a scene row named twice: one"},
        {{{.name = "child", .image = "dott_sprite.png", .parent = "two1"}, kOne, kTwo0, kTwo1},
         false,
         "a row whose parent is no earlier row: child"},
        {{kOne, kTwo0, kTwo1}, true, "a tool without its desk icon"},
        {{}, false, "a level without its scene table"},
    };
    // The dying child never removes its game's save folder: it makes it in one this test removes.
    fc::test::ScratchDir scratch;
    const char* tmp = std::getenv("TMPDIR");
    // Copied into a string before the variable is changed, because setenv may invalidate the text
    // that getenv pointed to. Afterwards the pointer only tells whether the variable was set at
    // all.
    const std::string oldTmp = tmp ? tmp : "";
    ::setenv("TMPDIR", scratch.path().c_str(), 1);
    for (const BrokenCase& c : cases) {
        SCOPED_TRACE(c.says);
        BrokenLevel::rows = c.rows;
        BrokenLevel::toolWithoutIcon = c.toolWithoutIcon;
        // The block runs in a child process, which sees the statics set just above. The rig is
        // made inside it, so the test's own process never holds a half-built level.
        EXPECT_DEATH(
            {
                LevelRig rig;
                createScreen<BrokenLevel>(rig.director(), rig.state());
            },
            c.says);
    }
    // A variable that was not set before is removed again. Setting it to an empty text would be a
    // different state for the tests that follow.
    if (tmp)
        ::setenv("TMPDIR", oldTmp.c_str(), 1);
    else
        ::unsetenv("TMPDIR");
}

TEST(LevelTableShape, AChildRowSitsInItsParentAndTheRowsFitTheHandles) {
    const std::vector<SceneRow> rows = {
        kOne, kTwo0, kTwo1, {.name = "child", .image = "dott_sprite.png", .at = {3, 4}, .parent = "two1"}};
    LevelRig rig({1080, 1920});
    BrokenLevel::rows = rows;
    BrokenLevel::toolWithoutIcon = false;
    auto layer = createScreen<BrokenLevel>(rig.director(), rig.state());
    ASSERT_NE(layer, nullptr);
    auto* child = layer->findByName("child");
    ASSERT_NE(child, nullptr);
    // The row two1 fills two[0], so the child named after it must hang under that node and not
    // directly under the layer.
    EXPECT_EQ(child->parent(), layer->two[0]);
    // Its parent already stretches it with the screen.
    EXPECT_FLOAT_EQ(child->position().x, 3);
    // Position and scale stay as the row gives them. Scaled by the width factor of 0.75 as well, x
    // would be 2.25 instead of 3, and the child would be shrunk twice.
    EXPECT_FLOAT_EQ(child->scaleX(), 1);
    EXPECT_EQ(layer->one->name(), "one");
    EXPECT_EQ(layer->two[1]->name(), "two2");
}

}  // namespace
