// Launch, saved progress and the audio rules of background and foreground, on the real application.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/FootClinicApp.h"
#include "app/GameState.h"
#include "levels/level1/Level_Screen_1.h"
#include "support/game_harness.h"
#include "support/scratch_dir.h"

namespace {

using fc::test::GameHarness;
using fc::test::HarnessOptions;

// Runs the real application in a GameHarness and checks what launch, saving, background and
// foreground leave in the director, the game state, the recorded audio and the save file.
// HarnessOptions set the screen, the save contents and the data directory before launch; a test
// then passes time with wait and touches the screen with tap. The take functions hand over what
// was recorded and empty the record, so a test calls them just before the step it measures. Calls
// are compared by their operation names in order.
std::vector<std::string> ops(const std::vector<eng::RecordingAudio::Call>& calls) {
    std::vector<std::string> out;
    for (const auto& c : calls) out.push_back(c.op);
    return out;
}

TEST(App, FirstLaunchSetsUpTheViewPlaysMusicAndShowsTheTitle) {
    GameHarness game;
    eng::Director& d = game.director();
    ASSERT_NE(d.view(), nullptr);
    EXPECT_EQ(d.view()->title, "My Game");
    EXPECT_FLOAT_EQ(static_cast<float>(d.frameInterval()), 0.016666668f);
    EXPECT_EQ(d.designResolution(), eng::Size(768, 1024));
    EXPECT_EQ(d.visibleSize(), eng::Size(768, 1024));
    EXPECT_EQ(game.sceneClass(), "HelloWorld");

    const auto calls = game.takeAudio();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].op, "playMusic");
    EXPECT_EQ(calls[0].file, "BG.mp3");
    EXPECT_TRUE(calls[0].loop);

    for (const UnlockKey& k : game.state().unlockKeys()) EXPECT_EQ(*k.flag, 0) << k.key;
    EXPECT_EQ(game.state().MUSIC, 1);
    EXPECT_EQ(game.state().CHAR_CHOOSE, 0);
}

TEST(App, SurfaceIsEightBitColourWithDepthAndStencil) {
    eng::Director director;
    // The application is built directly and never launched, so its surface attributes must be
    // available before any view or scene exists.
    FootClinicApp app(director, ScreenLayout::Fit);
    const eng::SurfaceAttributes a = app.surfaceAttributes();
    EXPECT_EQ(a.red, 8);
    EXPECT_EQ(a.green, 8);
    EXPECT_EQ(a.blue, 8);
    EXPECT_EQ(a.alpha, 8);
    EXPECT_EQ(a.depth, 24);
    EXPECT_EQ(a.stencil, 8);
}

// Each session owns its application: two games in one process keep their own state.
TEST(App, LibraryEntryLogsItsLineAndEachSessionOwnsItsApplication) {
    GameHarness game;  // its launch went through the entry
    const auto log = game.takeLog();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front(), "D/main: footclinic native library loaded");
    footclinic_library_init();
    EXPECT_EQ(game.takeLog(), std::vector<std::string>{"D/main: footclinic native library loaded"});
    GameHarness other;
    ASSERT_NE(game.session().app(), nullptr);
    EXPECT_NE(game.session().app(), other.session().app());
    // Written after both sessions are up, so state shared between them would show as 2 in the
    // other game.
    game.state().CHAR_CHOOSE = 2;
    EXPECT_EQ(other.state().CHAR_CHOOSE, 0);
}

TEST(App, LaunchKeepsTheHostsViewAndSetsItsOwnFrameRate) {
    HarnessOptions o;
    // Holding back the launch lets the test give the director a view first; the harness would
    // otherwise launch while being constructed.
    o.launch = false;
    GameHarness game(o);
    eng::Director& d = game.director();
    d.setView(std::make_unique<eng::View>(eng::View{"host window"}));
    d.setFrameInterval(1.0 / 30);
    game.launch();
    EXPECT_EQ(d.view()->title, "host window");
    // The comparison is exact: the expected value is a float widened to double, so setting 1.0 /
    // 60 in double precision would fail here.
    EXPECT_EQ(d.frameInterval(), static_cast<double>(0.016666668f));
}

TEST(App, WideScreenKeepsTheHeightAndWidensTheDesignSpace) {
    // The height always maps to 1024 points; the width follows the screen, rounded up.
    const struct {
        eng::Size screen;
        float width;
    } cases[] = {
        {{1080, 1920}, 576},   // 9:16
        {{1080, 2340}, 473},   // 472.6 points
        {{1536, 1024}, 1536},  // a landscape window
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        HarnessOptions o;
        o.screen = c.screen;
        o.layout = ScreenLayout::Stretch;
        GameHarness game(o);
        const eng::Director& d = game.director();
        // The width is 1024 * width / height, rounded up. For 1080 x 2340 that is 472.6, so 473
        // points at 2340 / 1024 = 2.285 pixels each give about 1080.9 pixels, which covers the
        // full width; 472 would fall short of it.
        EXPECT_EQ(d.designResolution(), eng::Size(c.width, 1024));
        EXPECT_EQ(d.visibleSize(), eng::Size(c.width, 1024));
        EXPECT_FLOAT_EQ(d.pointsToPixels(), c.screen.height / 1024);
        // Nodes follow the space: the background stays centred.
        EXPECT_FLOAT_EQ(game.node("bgSprite")->position().x, c.width / 2);
    }
}

// Each stored key goes to its own flag and no other.
TEST(App, EachStoredKeyOpensOnlyItsFlag) {
    for (int i = 0; i < kUnlockKeyCount; ++i) {
        // The temporary GameState is gone after this statement while the pointer is used on, so a
        // key's text must outlive the object, as a string literal does.
        const char* stored = GameState().unlockKeys()[i].key;
        SCOPED_TRACE(stored);
        HarnessOptions o;
        o.stored = {{stored, 1}};
        GameHarness game(o);
        const auto keys = game.state().unlockKeys();
        // With the third key stored, i is 2: flag 2 must be 1 and the others 0, so a key that sets
        // a second flag is caught too.
        for (int j = 0; j < kUnlockKeyCount; ++j) EXPECT_EQ(*keys[j].flag, i == j ? 1 : 0) << keys[j].key;
    }
}

TEST(App, OnlyTheSecondPatientsLevelThreeStored) {
    HarnessOptions o;
    o.stored = {{"CH2_UNLOCK_3_KEY", 1}};
    GameHarness game(o);
    const GameState& s = game.state();
    // The flags are read by name here. The test above takes both key and flag from the unlockKeys
    // table, so it would not notice a key paired with the wrong flag there.
    EXPECT_EQ(s.CH2_UNLOCK_3, 1);
    for (int f : {s.CH1_UNLOCK_2, s.CH1_UNLOCK_3, s.CH1_UNLOCK_4, s.CH1_UNLOCK_5, s.CH1_UNLOCK_6,
                  s.CH2_UNLOCK_2, s.CH2_UNLOCK_4, s.CH2_UNLOCK_5, s.CH2_UNLOCK_6})
        EXPECT_EQ(f, 0);
    // Reading changes nothing on disk.
    EXPECT_EQ(game.storeOnDisk(), (std::map<std::string, int>{{"CH2_UNLOCK_3_KEY", 1}}));
}

TEST(App, DamagedSaveFileKeepsItsGoodKeysSaysSoAndIsLeftAlone) {
    // One good line, then one with control bytes and no equals sign. The second escape ends before
    // the g, which is not a hex digit; a letter from a to f in its place would become part of the
    // escape.
    const std::string damaged = "CH1_UNLOCK_2_KEY=1\n\x01\x02garbage without equals\n";
    HarnessOptions o;
    o.storeText = damaged;
    GameHarness game(o);
    EXPECT_EQ(game.sceneClass(), "HelloWorld");
    EXPECT_EQ(game.state().CH1_UNLOCK_2, 1) << "the bad line costs only itself";
    EXPECT_EQ(game.state().CH1_UNLOCK_3, 0);
    bool warned = false;
    for (const auto& line : game.takeLog()) warned = warned || line.find("damaged") != std::string::npos;
    EXPECT_TRUE(warned);

    // The menus still work on it, and nothing rewrites the file behind the player's back.
    game.wait(2.1);
    game.tap(455.88f, 293.36f);
    game.wait(2.1);
    game.tap(187, 438);
    game.wait(0.6);
    EXPECT_EQ(game.sceneClass(), "Level_Screen");
    std::ifstream in(game.storePath(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // The raw text is compared, read in binary mode, because parsed values would not reveal a
    // rewrite that dropped the bad line.
    EXPECT_EQ(text.str(), damaged);
}

TEST(App, TheNextSaveOverADamagedFileKeepsACopyOfIt) {
    // The second line has a space where the equals sign belongs, so level 4 counts as unreadable
    // and level 3 as good.
    const std::string damaged = "CH2_UNLOCK_3_KEY=1\nCH2_UNLOCK_4_KEY one\n";
    HarnessOptions o;
    o.storeText = damaged;
    GameHarness game(o);
    bool told = false;
    for (const auto& line : game.takeLog())
        told = told || line.find("copy of the damaged save file") != std::string::npos;
    // The log is taken before anything is saved, so the message has to come at launch.
    EXPECT_TRUE(told);

    // The play button starts off screen at x 1655.88, so a tap at 455.88 needs this wait to hit
    // it.
    game.wait(2.1);
    game.tap(455.88f, 293.36f);
    game.wait(2.1);
    game.tap(187, 438);
    game.wait(0.6);
    game.tap(252.22f, 50.76f);
    game.wait(0.6);
    auto* level = game.layerAs<Level_Screen_1>();
    ASSERT_NE(level, nullptr);
    // Finishes the level without playing it. Patient 1 was chosen above, so the save gains
    // CH1_UNLOCK_2_KEY.
    level->GO_OK();
    game.wait(0.6);

    // The new key joins the good one from the damaged file; the unreadable level 4 line survives
    // only in the copy checked below.
    EXPECT_EQ(game.storeOnDisk(),
              (std::map<std::string, int>{{"CH1_UNLOCK_2_KEY", 1}, {"CH2_UNLOCK_3_KEY", 1}}));
    std::ifstream in(game.storePath() + ".damaged", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), damaged);
}

TEST(App, BackgroundPausesMusicThenEffectsAndForegroundResumesThem) {
    GameHarness game;
    // Drops the playMusic call of the launch, so that the lists below hold only what background
    // and foreground do.
    game.takeAudio();
    game.background();
    EXPECT_FALSE(game.director().isAnimating());
    EXPECT_EQ(ops(game.takeAudio()), (std::vector<std::string>{"pauseMusic", "pauseAllEffects"}));
    game.foreground();
    EXPECT_TRUE(game.director().isAnimating());
    EXPECT_EQ(ops(game.takeAudio()), (std::vector<std::string>{"resumeMusic", "resumeAllEffects"}));
}

TEST(App, WithMusicOffBackgroundAndForegroundLeaveAudioAlone) {
    GameHarness game;
    game.takeAudio();
    // Only the flag changes, and no audio call is made for it, so background and foreground must
    // read it themselves. Animation still stops and restarts.
    game.state().MUSIC = 0;
    game.background();
    EXPECT_FALSE(game.director().isAnimating());
    game.foreground();
    EXPECT_TRUE(game.director().isAnimating());
    EXPECT_TRUE(game.takeAudio().empty());
}

TEST(App, MusicSwitchedOffInALevelStaysOffThroughBackgroundAndResumesTheSameTrack) {
    GameHarness game;
    game.wait(2.2);
    game.tap(455.88f, 293.36f);  // play
    game.wait(2.3);
    game.tap(187, 438);  // patient 1
    game.wait(0.7);
    game.tap(252.22f, 50.76f);  // level 1
    game.wait(1.0);
    ASSERT_EQ(game.sceneClass(), "Level_Screen_1");
    game.tap(54, 812);  // settings: the pop-up opens
    game.wait(0.6);
    game.tap(54, 612);  // music off
    ASSERT_EQ(game.state().MUSIC, 0);
    game.takeAudio();

    game.background();
    game.foreground();
    // The switch has already paused the track, so background must not pause it again and, above
    // all, foreground must not resume it.
    EXPECT_TRUE(game.takeAudio().empty());

    game.tap(54, 612);  // music on: the paused track goes on, nothing starts anew
    EXPECT_EQ(game.state().MUSIC, 1);
    EXPECT_EQ(ops(game.takeAudio()), (std::vector<std::string>{"resumeMusic", "effectsVolume"}));
    game.background();
    game.foreground();
    EXPECT_EQ(ops(game.takeAudio()),
              (std::vector<std::string>{"pauseMusic", "pauseAllEffects", "resumeMusic", "resumeAllEffects"}));
}

TEST(App, TheTitleWaitsWhereItWasWhileInTheBackground) {
    GameHarness game;
    game.wait(0.5);
    game.background();
    game.wait(5.0);  // no frames run in the background
    game.foreground();
    // Half a second of frames has run so far. Had the five seconds in the background counted, the
    // button would have left its starting place by now.
    EXPECT_NEAR(game.designPosition(game.node("playButton")).x, 1655.88f, 0.01f);
    game.wait(0.5);
    EXPECT_NEAR(game.designPosition(game.node("playButton")).x, 1655.88f, 0.01f);
    game.wait(1.1);
    // About 2.1 seconds of frames have now run, and the slide is under way or finished.
    EXPECT_NE(game.designPosition(game.node("playButton")).x, 1655.88f);
}

TEST(App, MusicStartsAgainOnRelaunchAfterBeingSwitchedOff) {
    fc::test::ScratchDir dir;
    HarnessOptions o;
    o.dataDir = dir.path();
    {
        GameHarness game(o);
        game.state().MUSIC = 0;
    }
    GameHarness again(o);
    // The first game's switch was never stored, so the same data directory still starts with music
    // on.
    EXPECT_EQ(again.state().MUSIC, 1);
    EXPECT_EQ(ops(again.takeAudio()), std::vector<std::string>{"playMusic"});
}

// The application outlives a session in this process; what one run held only in memory is gone at
// the next launch, and only the save file carries over.
TEST(App, ALaunchStartsFromTheSaveAloneNotFromTheLastRunsMemory) {
    fc::test::ScratchDir dir;
    HarnessOptions o;
    o.dataDir = dir.path();
    o.stored = {{"CH1_UNLOCK_3_KEY", 1}};
    {
        GameHarness game(o);
        game.state().CHAR_CHOOSE = 2;
        game.state().CH2_UNLOCK_5 = 1;
    }
    // Cleared so that the second harness does not write the key itself; level 3 can then be open
    // only through the file the first run left.
    o.stored = {};
    GameHarness again(o);
    EXPECT_EQ(again.state().CHAR_CHOOSE, 0);
    EXPECT_EQ(again.state().CH2_UNLOCK_5, 0);
    EXPECT_EQ(again.state().CH1_UNLOCK_3, 1);
}

}  // namespace
