// A session recorded in the real window (SDL's offscreen driver, SDL mouse and key events) replays
// headless to the window's own answers; the `wait` of a recording runs exactly its frames; a
// recording cut short replays up to its last whole line.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "host/headless.h"
#include "host/options.h"
#include "host/recorder.h"
#include "host/runner.h"
#include "support/scratch_dir.h"

#ifdef FOOTCLINIC_WINDOW
#include "engine/node.h"
#include "engine_sdl/test_events.h"
#include "offscreen_window.h"
#include "window/windowed_game.h"
#endif

namespace {

struct Replay {
    int status = -1;
    std::vector<std::string> out;
    std::string err;
};

Replay replay(const std::string& script) {
    fc::HostOptions o;
    std::string error;
    EXPECT_TRUE(fc::parseOptions({"--headless", "--script", "-", "--assets", ASSETS_DIR}, &o, &error))
        << error;
    std::istringstream in(script);
    std::ostringstream out, err;
    Replay r;
    r.status = fc::runHeadless(o, in, out, err);
    std::istringstream lines(out.str());
    for (std::string l; std::getline(lines, l);) r.out.push_back(l);
    r.err = err.str();
    return r;
}

TEST(Recording, EachWaitRunsExactlyItsFrames) {
    for (long frames = 0; frames <= fc::kMaxFrames; ++frames) {
        const std::string s = fc::SessionRecorder::waitSeconds(frames);
        ASSERT_EQ(fc::AutomationRunner::framesFor(std::strtod(s.c_str(), nullptr)), frames) << s;
    }
    EXPECT_EQ(fc::SessionRecorder::waitSeconds(90), "1.5");
}

TEST(Recording, ACoordinateReadsBackAsTheSameFloat) {
    for (float v : {0.0f, 455.88f, -12.5f, 1.0f / 3.0f, 767.999939f, 99999.9922f}) {
        const std::string s = fc::SessionRecorder::coordinate(v);
        EXPECT_EQ(static_cast<float>(std::strtod(s.c_str(), nullptr)), v) << s;
    }
    EXPECT_EQ(fc::SessionRecorder::coordinate(455.88f), "455.88");
}

TEST(Recording, ACutRecordingReplaysUpToItsLastWholeLine) {
    const std::string head =
        std::string(fc::kRecordingMark) + ", recorded in the window.\nscreen 600x800\nsave\n";
    const Replay cut = replay(head + "wait 2\nstate\nwait 1\nsta");
    EXPECT_EQ(cut.status, 0) << cut.err;
    ASSERT_EQ(cut.out.size(), 1u);
    EXPECT_NE(cut.out[0].find("\"scene\":\"HelloWorld\""), std::string::npos);
    EXPECT_NE(cut.err.find("line 7 is cut short"), std::string::npos) << cut.err;
    // Any other script's last line counts without its line end.
    const Replay plain = replay("wait 1\nstate");
    EXPECT_EQ(plain.out.size(), 1u);
    EXPECT_EQ(plain.err, "");
}

// The save a recording began with is where its replay begins, and never overwrites a player's own.
TEST(Recording, TheSaveAtTheHeadIsWhereTheReplayBegins) {
    const std::string script = "save CH2_UNLOCK_4_KEY=1\nstate\nstore\n";
    const Replay fresh = replay(script);
    ASSERT_EQ(fresh.out.size(), 2u) << fresh.err;
    EXPECT_NE(fresh.out[0].find("\"CH2_UNLOCK_4\":1"), std::string::npos) << fresh.out[0];
    EXPECT_EQ(fresh.out[1], "{\"store\":{\"CH2_UNLOCK_4_KEY\":1}}");

    fc::test::ScratchDir dir;
    const std::string path = dir.path() + "/progress.txt";
    std::ofstream(path) << "CH1_UNLOCK_2_KEY=1\n";
    fc::HostOptions o;
    std::string error;
    ASSERT_TRUE(fc::parseOptions(
        {"--headless", "--script", "-", "--assets", ASSETS_DIR, "--data-dir", dir.path()}, &o, &error));
    std::istringstream in(script);
    std::ostringstream out, err;
    EXPECT_EQ(fc::runHeadless(o, in, out, err), 1);
    EXPECT_NE(err.str().find("replay it without --data-dir"), std::string::npos) << err.str();
    std::ifstream kept(path);
    std::string line;
    std::getline(kept, line);
    EXPECT_EQ(line, "CH1_UNLOCK_2_KEY=1");
}

#ifdef FOOTCLINIC_WINDOW

namespace t = eng::sdl::test;

class RecordedWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        record_ = dir_.path() + "/session.txt";
        // A save to begin from: the replay must start from it too.
        std::ofstream(dir_.path() + "/progress.txt") << "CH1_UNLOCK_3_KEY=1\n";
        fc::HostOptions options = fc::test::offscreenOptions(dir_.path());
        options.record = record_;
        fc::WindowTweaks tweaks = fc::test::offscreenTweaks();
        tweaks.clock = [this] { return now_; };
        tweaks.tickSeconds = fc::AutomationRunner::kFrameSeconds;
        game_ = std::make_unique<fc::WindowedGame>(options, tweaks);
        std::string why;
        ASSERT_TRUE(game_->open(&why)) << why;
    }

    eng::Director& director() { return game_->session().director(); }

    // The window's own loop on the test's clock: the events waiting, then a pass a frame, some with
    // no event at all.
    void advance(double seconds) {
        game_->window().runFrame();
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) {
            now_ += fc::AutomationRunner::kFrameSeconds;
            game_->window().runFrame();
        }
    }
    // Where the window shows a node of the screen on view, in window pixels.
    eng::Vec2 at(const std::string& name) {
        eng::Scene* s = director().runningScene();
        eng::Node* n = s ? s->findByName(name) : nullptr;
        EXPECT_NE(n, nullptr) << name;
        const eng::ScreenFit f = game_->window().screenFit();
        const eng::Vec2 gl = n ? n->position() : eng::Vec2{};
        return {f.x + gl.x * f.scale, f.y + f.height - gl.y * f.scale};
    }
    void click(const std::string& name) {
        const eng::Vec2 p = at(name);
        t::pushMouseButton(static_cast<int>(p.x + 0.5f), static_cast<int>(p.y + 0.5f), true);
        t::pushMouseButton(static_cast<int>(p.x + 0.5f), static_cast<int>(p.y + 0.5f), false);
        advance(1.0 / 60.0);
    }

    fc::test::ScratchDir dir_;
    double now_ = 0.0;
    std::string record_;
    std::unique_ptr<fc::WindowedGame> game_;
};

TEST_F(RecordedWindowTest, APlayedSessionReplaysToTheWindowsOwnAnswers) {
    advance(2.0);
    click("playButton");
    advance(1.5);
    click("character1Sprite");
    advance(1.6);
    click("levelButton1");
    advance(1.2);
    // The tweezers dragged towards a thorn, many mouse moves a frame, then minimised while held.
    const eng::Vec2 from = at("deskTweezers");
    t::pushMouseButton(static_cast<int>(from.x), static_cast<int>(from.y), true);
    for (int i = 1; i <= 30; ++i) {
        for (int j = 0; j < 3; ++j)
            t::pushMouseMotion(static_cast<int>(from.x) + 3 * i + j, static_cast<int>(from.y) - 5 * i, true);
        advance(1.0 / 60.0);
    }
    t::pushWindowEvent(t::WindowChange::Minimized);
    advance(0.5);
    t::pushWindowEvent(t::WindowChange::Restored);
    advance(0.5);
    game_->window().setWindowSize(450, 800);  // the next screen is laid out at 9:16
    advance(0.2);
    t::pushKey(t::Key::Escape, true);
    advance(0.1);
    t::pushKey(t::Key::Escape, false);
    advance(1.0);
    game_.reset();  // the window closes: the recording ends with its closing queries

    std::ifstream in(record_);
    std::stringstream text;
    text << in.rdbuf();
    const std::string script = text.str();
    for (const char* line :
         {"\nscreen 600x800\nsave CH1_UNLOCK_3_KEY=1\n", "\ncancel ", "\nbackground\nforeground\n",
          "\nscreen 450x800\n", "\nkey back\n", "\nstate\n# window: {\"scene\":\"Level_Screen\""})
        EXPECT_NE(script.find(line), std::string::npos) << line << " in\n" << script;

    std::vector<std::string> expected;
    std::istringstream lines(script);
    for (std::string l; std::getline(lines, l);)
        if (l.rfind("# window: ", 0) == 0)
            expected.push_back(l.substr(10));
    ASSERT_GT(expected.size(), 3u);
    const Replay r = replay(script);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, expected);
}

// Whatever the save held when the recording began, the recording replays from it: every int a save
// file takes, written as the script's `save` takes it.
TEST(RecordedWindow, ARecordingReplaysFromAnySaveItBeganWith) {
    fc::test::ScratchDir dir;
    std::ofstream(dir.path() + "/progress.txt")
        << "EXTRA_KEY=2000000000\nLOW_KEY=-2147483648\nPLUS_KEY=+7\nCH1_UNLOCK_2_KEY=007\n";
    fc::HostOptions options = fc::test::offscreenOptions(dir.path());
    options.record = dir.path() + "/session.txt";
    fc::WindowTweaks tweaks = fc::test::offscreenTweaks();
    double now = 0;
    tweaks.clock = [&now] { return now; };
    tweaks.tickSeconds = fc::AutomationRunner::kFrameSeconds;
    {
        fc::WindowedGame game(options, tweaks);
        std::string why;
        ASSERT_TRUE(game.open(&why)) << why;
        for (int i = 0; i < 30; ++i) {
            now += fc::AutomationRunner::kFrameSeconds;
            game.window().runFrame();
        }
    }
    std::ifstream in(options.record);
    std::stringstream text;
    text << in.rdbuf();
    const std::string script = text.str();
    EXPECT_NE(script.find("\nsave CH1_UNLOCK_2_KEY=7 EXTRA_KEY=2000000000 LOW_KEY=-2147483648 PLUS_KEY=7\n"),
              std::string::npos)
        << script;
    std::vector<std::string> expected;
    std::istringstream lines(script);
    for (std::string l; std::getline(lines, l);)
        if (l.rfind("# window: ", 0) == 0)
            expected.push_back(l.substr(10));
    ASSERT_FALSE(expected.empty());
    EXPECT_NE(expected.back().find("\"EXTRA_KEY\":2000000000"), std::string::npos) << expected.back();
    const Replay r = replay(script);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, expected);
}

#endif

}  // namespace
