// Level selection: open and locked levels by the chosen patient's flags, the marker and sparkle,
// the advertisement on every visit, home, back, and what the level buttons open.
#include "menus/Level_Screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "app/GameState.h"
#include "engine/input.h"
#include "support/game_harness.h"
#include "support/staged_arrival.h"

namespace {

using fc::test::GameHarness;
using fc::test::HarnessOptions;
using fc::test::litDots;
using fc::test::StagedArrival;
using fc::test::wideScreen;

// Level button centres in design coordinates, indexed by level number. Entry 0 is an empty
// placeholder, so kButtons[4] is level 4 and loops can run from 2 to 6 without an offset.
const eng::Vec2 kButtons[7] = {{},
                               {252.22f, 50.76f},
                               {514.78f, 179.55f},
                               {219.27f, 336.29f},
                               {507.80f, 487.04f},
                               {265.19f, 616.83f},
                               {496.81f, 743.62f}};
// Where the patient marker stands for each level, indexed like kButtons. Each spot lies a little
// over 100 units higher than its button: level 1 has its button at y 50.76 and its marker at 155.
const eng::Vec2 kMarkers[7] = {{}, {253, 155}, {510, 285}, {220, 445}, {505, 593}, {265, 722}, {492, 850}};

// Title -> character selection -> patient `which` -> a settled level selection.
void toLevels(GameHarness& game, int which) {
    // The play button needs 2 s to reach the place tapped next; an earlier tap there finds
    // nothing.
    game.wait(2.0);
    game.tap(455.88f, 293.36f);
    // The patients arrive 1.5 s after their screen is built, and the 0.5 s fade runs within that
    // time.
    game.wait(1.5);
    // Any value other than 1 picks patient 2, so a test that needs an invalid patient has to set
    // CHAR_CHOOSE itself.
    if (which == 1)
        game.tap(187, 438);
    else
        game.tap(596, 467);
    // This lets the fade into the level selection end. Callers therefore start 0.5 s after the
    // screen was built, and their own waits add to that.
    game.wait(0.5);
    // A failing ASSERT returns from this helper only, not from the calling test, so the test goes
    // on and may report further failures.
    ASSERT_EQ(game.sceneClass(), "Level_Screen");
    ASSERT_FALSE(game.fading());
}

// Gives the image file a node shows now, which is how the tests tell an open level button from a
// locked one.
std::string image(GameHarness& game, const std::string& name) {
    return game.node(name)->displayName();
}

// Compares in design coordinates, so the same expected numbers hold on the wide screen, where the
// x scale is 0.75. The name is added to the message because callers check several nodes in a row.
void expectAt(GameHarness& game, const std::string& name, eng::Vec2 p) {
    const eng::Vec2 at = game.designPosition(game.node(name));
    EXPECT_NEAR(at.x, p.x, 0.01f) << name;
    EXPECT_NEAR(at.y, p.y, 0.01f) << name;
}

// The first checks must come before 0.6 s, when the home button starts to move. The later waits
// add up from 0.5 s: 1.0 s, 1.6 s and 2.0 s after the screen was built.
TEST(LevelScreen, LayoutInItsOrder) {
    GameHarness game(wideScreen());
    toLevels(game, 1);  // built 0.5 s ago, patient 1, nothing unlocked
    auto* layer = game.layerAs<Level_Screen>();
    ASSERT_NE(layer, nullptr);
    EXPECT_FLOAT_EQ(layer->designScaleX, 0.75f);
    EXPECT_FLOAT_EQ(layer->designScaleY, 1.0f);
    // One row per child in drawing order. Adding, removing or moving a node in the layout means
    // changing this table in the same place. The sparkle and the marker come last, so they are
    // drawn over the buttons.
    const struct {
        const char* name;
        eng::Node* member;
        const char* image;
        eng::Vec2 at;
    } rows[] = {
        {"bgSprite", layer->bgSprite, "levelscreen_bg.png", {384, 512}},
        {"backStars", layer->backStars, "Back_Stars.plist", {384, 512}},
        {"homeSprite", layer->homeSprite, "home.png", {-447, 830}},  // slides at 0.6 s
        {"levelPreview1", layer->levelPreview1, "levelscreen_show_1.png", {136.41f, 125.63f}},
        {"levelPreview2", layer->levelPreview2, "levelscreen_show_2.png", {631.59f, 299.35f}},
        {"levelPreview3", layer->levelPreview3, "levelscreen_show_3.png", {119.43f, 440.12f}},
        {"levelPreview4", layer->levelPreview4, "levelscreen_show_4.png", {628.60f, 572.90f}},
        {"levelPreview5", layer->levelPreview5, "levelscreen_show_5.png", {156.37f, 710.67f}},
        {"levelPreview6", layer->levelPreview6, "levelscreen_show_6.png", {601.64f, 820.49f}},
        {"levelButton1", layer->levelButton1, "levelscreen_level_1.png", kButtons[1]},
        {"levelButton2", layer->levelButton2, "levelscreen_level_off_2.png", kButtons[2]},
        {"levelButton3", layer->levelButton3, "levelscreen_level_off_3.png", kButtons[3]},
        {"levelButton4", layer->levelButton4, "levelscreen_level_off_4.png", kButtons[4]},
        {"levelButton5", layer->levelButton5, "levelscreen_level_off_5.png", kButtons[5]},
        {"levelButton6", layer->levelButton6, "levelscreen_level_off_6.png", kButtons[6]},
        {"levelSparkle", layer->levelSparkle, "levelSparkle2.plist", kButtons[1]},
        {"charMarker", layer->charMarker, "levelscreen_char_1.png", kMarkers[1]},
    };
    const auto& kids = layer->children();
    // This has to be an ASSERT: the loop indexes rows by the child's position and would run past
    // the table if the layer had more children than rows.
    ASSERT_EQ(kids.size(), std::size(rows));
    for (size_t i = 0; i < kids.size(); ++i) {
        SCOPED_TRACE(rows[i].name);
        EXPECT_EQ(kids[i]->name(), rows[i].name);  // drawn in the layout's order
        // The name and the member pointer are checked separately, as a member could be bound to
        // another node while the names still match.
        EXPECT_EQ(kids[i], rows[i].member);
        EXPECT_EQ(kids[i]->displayName(), rows[i].image);
        EXPECT_NEAR(game.designPosition(kids[i]).x, rows[i].at.x, 0.01f);
        EXPECT_NEAR(game.designPosition(kids[i]).y, rows[i].at.y, 0.01f);
        EXPECT_EQ(kids[i]->localZOrder(), 0);
        EXPECT_TRUE(kids[i]->isVisible());
        // At 0.5 s the marker is halfway through its first swelling, so it has neither the design
        // scales nor the full 1.1 times.
        if (kids[i] != layer->charMarker) {  // that one is pulsing
            EXPECT_FLOAT_EQ(kids[i]->scaleX(), 0.75f);
            EXPECT_FLOAT_EQ(kids[i]->scaleY(), 1.0f);
        }
    }

    // The marker swells to 1.1 times the design scales at 1 s and is back at 2 s; the home button
    // is in place at 1.6 s.
    game.wait(0.5);
    // The pulse multiplies each axis by its own design scale: 1.1 * 0.75 = 0.825 across and 1.1
    // upright. A pulse to a plain 1.1 on both axes would fail here.
    EXPECT_NEAR(layer->charMarker->scaleX(), 1.1f * 0.75f, 0.005f);
    EXPECT_NEAR(layer->charMarker->scaleY(), 1.1f, 0.005f);
    game.wait(0.6);
    expectAt(game, "homeSprite", {65, 830});
    game.wait(0.4);
    EXPECT_NEAR(layer->charMarker->scaleX(), 0.75f, 0.005f);
    EXPECT_NEAR(layer->charMarker->scaleY(), 1.0f, 0.005f);
}

TEST(LevelScreen, FreshInstallShowsOnlyLevelOneOpen) {
    GameHarness game;
    toLevels(game, 1);
    EXPECT_EQ(image(game, "levelButton1"), "levelscreen_level_1.png");
    for (int n = 2; n <= 6; ++n)
        EXPECT_EQ(image(game, "levelButton" + std::to_string(n)),
                  "levelscreen_level_off_" + std::to_string(n) + ".png");
    EXPECT_EQ(image(game, "charMarker"), "levelscreen_char_1.png");
    expectAt(game, "charMarker", kMarkers[1]);
    expectAt(game, "levelSparkle", kButtons[1]);
    EXPECT_EQ(game.node("charMarker")->numberOfRunningActions(), 1u);  // the pulse

    // Locked levels do nothing: no sound, no pulse, no scene.
    game.wait(1.2);
    game.takeAudio();
    game.takeLog();
    for (int n = 2; n <= 6; ++n) {
        game.tap(kButtons[n].x, kButtons[n].y);
        EXPECT_EQ(game.node("levelButton" + std::to_string(n))->numberOfRunningActions(), 0u);
    }
    EXPECT_EQ(game.sceneClass(), "Level_Screen");
    EXPECT_FALSE(game.fading());
    EXPECT_TRUE(game.takeAudio().empty());
    // Still claimed: each touch's end is logged.
    const auto log = game.takeLog();
    ASSERT_EQ(log.size(), 5u);
    for (const auto& line : log) EXPECT_EQ(line.rfind("x==>", 0), 0u) << line;
}

// Flags 2 and 4 set, 3 not: 2 and 4 open, 3 locked, marker and sparkle at 4; each patient's own.
TEST(LevelScreen, StoredFlagsDecideOpenLevelsAndTheMarkerStandsAtTheHighest) {
    const struct {
        int patient;
        std::map<std::string, int> stored;
        std::vector<int> open;
        int highest;
    } cases[] = {
        {1, {{"CH1_UNLOCK_2_KEY", 1}, {"CH1_UNLOCK_4_KEY", 1}}, {2, 4}, 4},
        {2, {{"CH2_UNLOCK_2_KEY", 1}, {"CH2_UNLOCK_4_KEY", 1}}, {2, 4}, 4},
        {2, {{"CH1_UNLOCK_2_KEY", 1}, {"CH1_UNLOCK_4_KEY", 1}}, {}, 1},  // the other patient's progress
        {1, {{"CH1_UNLOCK_6_KEY", 1}}, {6}, 6},
        {2,
         {{"CH2_UNLOCK_2_KEY", 1}, {"CH2_UNLOCK_3_KEY", 1}, {"CH2_UNLOCK_4_KEY", 1}, {"CH2_UNLOCK_5_KEY", 1}},
         {2, 3, 4, 5},
         5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("patient " + std::to_string(c.patient) + ", highest " + std::to_string(c.highest));
        HarnessOptions o = wideScreen();
        o.stored = c.stored;
        GameHarness game(o);
        toLevels(game, c.patient);
        for (int n = 2; n <= 6; ++n) {
            const bool open = std::find(c.open.begin(), c.open.end(), n) != c.open.end();
            const std::string want = open ? "levelscreen_level_" + std::to_string(n) + ".png"
                                          : "levelscreen_level_off_" + std::to_string(n) + ".png";
            EXPECT_EQ(image(game, "levelButton" + std::to_string(n)), want);
            EXPECT_EQ(game.layerAs<Level_Screen>()->isLevelOpen(n), open) << n;
        }
        EXPECT_EQ(image(game, "charMarker"),
                  c.patient == 1 ? "levelscreen_char_1.png" : "levelscreen_char_2.png");
        expectAt(game, "charMarker", kMarkers[c.highest]);
        expectAt(game, "levelSparkle", kButtons[c.highest]);
    }
}

// Another window on the same save opened level 2 while this one ran: the level selection shows it
// open, and this instance's next save keeps it.
TEST(LevelScreen, LevelsOpenedByAnotherInstanceShowAtTheNextVisit) {
    GameHarness game;
    game.launch();
    fc::test::writeStoreFile(game.storePath(), {{"CH1_UNLOCK_2_KEY", 1}});
    toLevels(game, 1);
    EXPECT_EQ(game.state().CH1_UNLOCK_2, 1);
    EXPECT_EQ(image(game, "levelButton2"), "levelscreen_level_2.png");
    EXPECT_EQ(game.state().CH2_UNLOCK_2, 0);
}

TEST(LevelScreen, LockedLevelThreeBetweenOpenOnesCannotBeEntered) {
    HarnessOptions o;
    o.stored = {{"CH1_UNLOCK_2_KEY", 1}, {"CH1_UNLOCK_4_KEY", 1}};
    GameHarness game(o);
    toLevels(game, 1);
    game.wait(1.2);
    game.takeAudio();
    game.tap(kButtons[3].x, kButtons[3].y);
    EXPECT_TRUE(game.takeAudio().empty());
    EXPECT_EQ(game.node("levelButton3")->numberOfRunningActions(), 0u);
}

TEST(LevelScreen, NoValidPatientKeepsEverythingLocked) {
    HarnessOptions o;
    o.stored = {{"CH1_UNLOCK_2_KEY", 1}, {"CH2_UNLOCK_2_KEY", 1}};
    GameHarness game(o);
    game.state().CHAR_CHOOSE = 3;
    game.director().replaceScene(Level_Screen::createScene(game.director(), game.state()), 0.5f);
    game.wait(1.7);
    EXPECT_EQ(image(game, "charMarker"), "levelscreen_char_1.png");
    expectAt(game, "charMarker", kMarkers[1]);
    EXPECT_EQ(image(game, "levelButton2"), "levelscreen_level_off_2.png");
    game.takeAudio();
    game.tap(kButtons[2].x, kButtons[2].y);
    EXPECT_TRUE(game.takeAudio().empty());
    EXPECT_EQ(game.sceneClass(), "Level_Screen");
}

TEST(LevelScreen, OpenRuleIsReadAgainAtEveryTouch) {
    GameHarness game;
    toLevels(game, 1);
    game.wait(1.2);
    game.state().CH1_UNLOCK_2 = 1;  // opened after the screen was built: still shows locked, but opens
    EXPECT_EQ(image(game, "levelButton2"), "levelscreen_level_off_2.png");
    game.takeAudio();
    game.tap(kButtons[2].x, kButtons[2].y);
    const auto audio = game.takeAudio();
    ASSERT_FALSE(audio.empty());
    EXPECT_EQ(audio[0].file, "Tap_Sound.mp3");
    EXPECT_EQ(game.sceneClass(), "Level_Screen_2");
}

// Level 1 opens for patient 2 without any stored flag.
TEST(LevelScreen, LevelOneOpensItsScene) {
    GameHarness game;
    toLevels(game, 2);
    // The layer is fetched before the tap because the current scene changes at the touch itself.
    // The old layer stays alive as the outgoing scene, so its button can still be inspected
    // afterwards.
    auto* layer = game.layerAs<Level_Screen>();
    ASSERT_NE(layer, nullptr);
    game.takeAudio();
    game.tap(kButtons[1].x, kButtons[1].y);
    EXPECT_EQ(game.sceneClass(), "Level_Screen_1");
    EXPECT_TRUE(game.fading());
    EXPECT_EQ(layer->levelButton1->numberOfRunningActions(), 1u);  // its pulse
    const auto audio = game.takeAudio();
    ASSERT_FALSE(audio.empty());
    EXPECT_EQ(audio[0].op, "effect");
    EXPECT_EQ(audio[0].file, "Tap_Sound.mp3");
}

// Every level is in the game: an open one leads to its own scene, never to the "coming soon" placard.
TEST(LevelScreen, EveryOpenLevelOpensItsScene) {
    for (int n = 2; n <= 6; ++n) {
        SCOPED_TRACE(n);
        HarnessOptions o;
        o.stored = {{"CH1_UNLOCK_" + std::to_string(n) + "_KEY", 1}};
        GameHarness game(o);
        toLevels(game, 1);
        game.takeAudio();
        game.tap(kButtons[n].x, kButtons[n].y);
        EXPECT_EQ(game.sceneClass(), "Level_Screen_" + std::to_string(n));
        EXPECT_TRUE(game.fading());
        game.wait(0.6);
        EXPECT_EQ(game.sceneClass(), "Level_Screen_" + std::to_string(n));
    }
}

// On the page's first visit a level's files may still be on their way: its button gets a ring of
// dots lit as they come, the map stays, and the level opens by itself once all are there. Another
// level tapped meanwhile takes the ring; home leaves and forgets it.

TEST(LevelScreen, ALevelTappedBeforeItsFilesArriveShowsItsRingAndOpensWhenTheyDo) {
    HarnessOptions o;
    o.stored = {{"CH1_UNLOCK_2_KEY", 1}, {"CH1_UNLOCK_3_KEY", 1}};
    StagedArrival arrival;  // outlives the game that asks it
    arrival.parts = {{"level2", 0.25f}, {"level3", 0.0f}};
    GameHarness game(o);
    game.director().setAssetArrival(&arrival);
    toLevels(game, 1);
    EXPECT_EQ(game.node("arrivalRing"), nullptr) << "no ring before a level waits";

    game.tap(kButtons[2].x, kButtons[2].y);
    game.wait(0.2);
    EXPECT_EQ(game.sceneClass(), "Level_Screen");
    ASSERT_NE(game.node("arrivalRing"), nullptr);
    EXPECT_TRUE(game.node("arrivalRing")->isVisible());
    expectAt(game, "arrivalRing", kButtons[2]);
    EXPECT_EQ(game.node("arrivalRing")->children().size(), 12u);
    EXPECT_EQ(litDots(game), 3);
    arrival.parts["level2"] = 0.5f;
    game.wait(0.2);
    EXPECT_EQ(litDots(game), 6);

    game.tap(kButtons[3].x, kButtons[3].y);  // changed their mind: level 3's ring now
    game.wait(0.2);
    expectAt(game, "arrivalRing", kButtons[3]);
    EXPECT_EQ(litDots(game), 0);
    arrival.parts["level2"] = 1.0f;
    game.wait(0.5);
    EXPECT_EQ(game.sceneClass(), "Level_Screen") << "level 2 is no longer the one waited for";
    arrival.parts["level3"] = 1.0f;
    game.wait(0.2);
    EXPECT_EQ(game.sceneClass(), "Level_Screen_3");
    EXPECT_TRUE(game.fading());
    game.director().setAssetArrival(nullptr);
}

TEST(LevelScreen, HomeForgetsTheLevelWaitedFor) {
    StagedArrival arrival;
    arrival.parts = {{"level1", 0.0f}};
    GameHarness game;
    game.director().setAssetArrival(&arrival);
    toLevels(game, 1);
    game.wait(1.2);  // home is in
    game.tap(kButtons[1].x, kButtons[1].y);
    game.wait(0.2);
    game.tap(65, 830);
    EXPECT_EQ(game.sceneClass(), "HelloWorld");
    arrival.parts["level1"] = 1.0f;
    game.wait(1.0);
    EXPECT_EQ(game.sceneClass(), "HelloWorld");
    game.director().setAssetArrival(nullptr);
}

// Should two boxes ever overlap, one touch still changes the screen once: the first hit wins.
TEST(LevelScreen, OneTouchLeavesForOneScreenOnly) {
    GameHarness game;
    toLevels(game, 1);
    // The home button must have finished its slide, which ends 1.6 s after the build; a slide
    // still running would move it away from the place set below.
    game.wait(1.2);
    auto* layer = game.layerAs<Level_Screen>();
    ASSERT_NE(layer, nullptr);
    // Both nodes are children of the same layer, so the raw position can be copied without
    // converting it.
    layer->homeSprite->setPosition(layer->levelButton1->position());
    game.takeAudio();
    game.tap(kButtons[1].x, kButtons[1].y);
    // Home is tested before the levels, and its hit ends the search: the title opens, only the
    // button sound plays, and level 1 gets no pulse.
    EXPECT_EQ(game.sceneClass(), "HelloWorld");
    const auto audio = game.takeAudio();
    ASSERT_EQ(audio.size(), 1u);
    EXPECT_EQ(audio[0].file, "Button.mp3");
    EXPECT_EQ(layer->levelButton1->numberOfRunningActions(), 0u);
}

// Off screen to the left until 0.6 s; touchable while it slides in and once it is in place.
TEST(LevelScreen, HomeSlidesInAndLeadsToTheTitle) {
    // With the 0.5 s already passed, the rows fall at 0.5, 1.25 and 1.6 s after the build: before
    // the slide, during it and at its end. The atItsCentre column says whether to tap where the
    // button is at that moment or at its final place.
    const struct {
        double after;  // seconds after the screen settled (built 0.5 s before)
        bool atItsCentre;
        bool leaves;
    } cases[] = {
        {0.0, false, false},  // its final place, before the slide
        {0.75, true, true},   // still sliding
        {1.1, false, true},   // in place
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.after);
        GameHarness game;
        toLevels(game, 1);
        game.wait(c.after);
        auto* layer = game.layerAs<Level_Screen>();
        ASSERT_NE(layer, nullptr);
        // The final place is the default touch point. In the first row the button is still at x =
        // -447, so the tap hits nothing.
        eng::Vec2 at{65, 830};
        if (c.atItsCentre) {
            at = game.designCentre(layer->homeSprite);
            // Makes sure that the row really tests a moving button. If the slide were made
            // shorter, this would fail instead of quietly repeating the last row.
            ASSERT_GT(std::fabs(at.x - 65), 5);  // not at rest yet
            ASSERT_GT(at.x, 0);                  // but on screen
        } else if (c.leaves) {
            expectAt(game, "homeSprite", at);
        }
        game.takeAudio();
        game.tap(at.x, at.y);
        EXPECT_EQ(game.sceneClass(), c.leaves ? "HelloWorld" : "Level_Screen");
        EXPECT_EQ(game.fading(), c.leaves);
        const auto audio = game.takeAudio();
        if (!c.leaves) {
            EXPECT_TRUE(audio.empty());
            continue;
        }
        ASSERT_EQ(audio.size(), 1u);
        EXPECT_EQ(audio[0].file, "Button.mp3");
        EXPECT_FALSE(audio[0].loop);
        // At least one rather than exactly one, since during the slide its action is counted
        // together with the pulse.
        EXPECT_GE(layer->homeSprite->numberOfRunningActions(), 1u);  // its pulse
    }
}

TEST(LevelScreen, WithMusicOffHomeAndLevelsAreSilent) {
    for (bool home : {true, false}) {
        GameHarness game;
        toLevels(game, 1);
        game.wait(1.1);
        game.state().MUSIC = 0;
        game.takeAudio();
        if (home)
            game.tap(65, 830);
        else
            game.tap(kButtons[1].x, kButtons[1].y);
        EXPECT_EQ(game.sceneClass(), home ? "HelloWorld" : "Level_Screen_1");
        for (const auto& c : game.takeAudio()) EXPECT_NE(c.op, "effect") << c.file;
    }
}

TEST(LevelScreen, BackKeyReturnsToTheCharacterSelection) {
    GameHarness game;
    toLevels(game, 1);
    for (eng::KeyCode key :
         {eng::KeyCode::Menu, eng::KeyCode::Enter, eng::KeyCode::Space, eng::KeyCode::Unknown})
        game.runner().loop().keyReleased(key);
    EXPECT_EQ(game.sceneClass(), "Level_Screen");  // other keys do nothing
    EXPECT_FALSE(game.fading());
    game.keyBack();
    EXPECT_EQ(game.sceneClass(), "Select_Charactor");
    EXPECT_EQ(game.state().CHAR_CHOOSE, 1);
}

TEST(LevelScreen, EveryVisitAsksForOneFullScreenAd) {
    GameHarness game;
    // Empties what the launch itself may have sent, so the first comparison counts this visit
    // alone.
    game.takeBridge();
    toLevels(game, 1);
    EXPECT_EQ(game.takeBridge(), std::vector<std::string>{"showInterstitial"});
    // The call is made as the choice is made, before the fade: the same log line each visit.
    game.keyBack();
    // Covers the 0.5 s fade and the patients' slide, which ends 1.5 s after their screen is built.
    game.wait(2.0);
    game.tap(596, 467);
    // Compared before any wait, which shows that the request is sent at the touch and not when the
    // fade ends.
    EXPECT_EQ(game.takeBridge(), std::vector<std::string>{"showInterstitial"});
    game.wait(0.5);
    // Into level 1 and back with its back key.
    game.tap(kButtons[1].x, kButtons[1].y);
    game.wait(0.6);
    ASSERT_EQ(game.sceneClass(), "Level_Screen_1");
    // Entering a level asks for no advertisement; the next request comes only when the level
    // selection is built again.
    EXPECT_TRUE(game.takeBridge().empty());
    game.keyBack();
    game.wait(0.6);
    EXPECT_EQ(game.sceneClass(), "Level_Screen");
    EXPECT_EQ(game.takeBridge(), std::vector<std::string>{"showInterstitial"});
    // After three visits no class reference is left live, so repeated calls do not pile them up.
    EXPECT_EQ(game.activity().standIn().liveClassRefs(), 0);
}

TEST(LevelScreen, ActivityWithoutInterstitialsStillOpensTheScreen) {
    HarnessOptions o;
    o.activityLacks = {"showInterstitial"};
    GameHarness game(o);
    // The steps of toLevels are spelled out here, because the log has to be emptied right before
    // the patient is touched.
    game.wait(2.0);
    game.tap(455.88f, 293.36f);
    game.wait(1.5);
    game.takeLog();
    game.tap(187, 438);
    EXPECT_EQ(game.sceneClass(), "Level_Screen");
    // The line is logged even though the activity has no such method and no call reaches it. It is
    // also the only line: a touch that chooses a patient does not log its coordinates.
    EXPECT_EQ(game.takeLog(), std::vector<std::string>{"show admob interstitial"});
    EXPECT_TRUE(game.takeBridge().empty());
    game.wait(0.5);
    EXPECT_EQ(image(game, "charMarker"), "levelscreen_char_1.png");
}

}  // namespace
