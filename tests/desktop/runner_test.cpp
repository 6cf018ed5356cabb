// The automation runner's input path and clock, on a stand-in layer that records what reaches it.
#include "host/runner.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "engine/node.h"
#include "host/script.h"
#include "levels/level1/Level_Screen_1.h"
#include "support/game_harness.h"
#include "support/scratch_dir.h"

namespace {

// The phase is 'd' for a began touch, 'm' for a moved one and 'u' for an ended one, so a test can
// read the order of a gesture straight from the vector.
struct Seen {
    char phase;
    eng::Vec2 at;  // GL point
};

// Swaps the title for a layer that records every touch as the director delivers it.
std::vector<Seen>* recordTouches(fc::test::GameHarness& game) {
    // The three lambdas and the static list below share this vector. That keeps the raw pointer
    // returned at the end valid after the scene, or the whole harness, is gone. The list is not
    // emptied, so the vectors live until the process ends.
    auto seen = std::make_shared<std::vector<Seen>>();
    auto scene = eng::Scene::create();
    auto* layer = scene->addChild(eng::Layer::create());
    layer->setName("Recorder");
    eng::TouchListener l;
    l.began = [seen](const eng::Touch& t) {
        seen->push_back({'d', t.getLocation()});
        return true;
    };
    l.moved = [seen](const eng::Touch& t) { seen->push_back({'m', t.getLocation()}); };
    l.ended = [seen](const eng::Touch& t) { seen->push_back({'u', t.getLocation()}); };
    layer->addTouchListener(std::move(l));
    static std::vector<std::shared_ptr<std::vector<Seen>>> keep;
    keep.push_back(seen);
    game.director().replaceScene(std::move(scene), 0.0f);
    return seen.get();
}

TEST(Runner, DesignPointsReachTheGameAsTheSamePointsOnEveryScreen) {
    // Three of these screens are 3:4 and leave x unscaled; 1080x1920 is the one that shows a
    // missing scale. With a visible height of 1024 it is 576 wide, so sx is 0.75 and design x 100
    // arrives as 75.
    for (eng::Size screen :
         {eng::Size(768, 1024), eng::Size(1080, 1920), eng::Size(1536, 2048), eng::Size(600, 800)}) {
        SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height));
        fc::test::HarnessOptions o;
        o.screen = screen;
        o.layout = ScreenLayout::Stretch;
        fc::test::GameHarness game(o);
        auto* seen = recordTouches(game);
        game.tap(100, 200);
        // The game places design x at designScaleX * x; the fixed height keeps y as it is.
        const float sx = game.director().visibleSize().width / 768.0f;
        // A tap is one down and one up with no move between, hence two entries.
        ASSERT_EQ(seen->size(), 2u);
        EXPECT_NEAR((*seen)[0].at.x, 100 * sx, 0.01f);
        EXPECT_NEAR((*seen)[0].at.y, 200, 0.01f);
        EXPECT_EQ((*seen)[1].phase, 'u');
        // The runner's own conversion must agree with the point the touch arrived at.
        const eng::Vec2 at = game.runner().toPoint({100, 200});
        EXPECT_NEAR(at.x, 100 * sx, 0.01f);
        EXPECT_NEAR(at.y, 200, 0.01f);
    }
}

// What `node` reports is where a tap lands, on every screen.
TEST(Runner, TappingWhereNodeSaysHitsItOnANarrowScreen) {
    fc::test::HarnessOptions o;
    o.screen = {540, 960};
    fc::test::GameHarness game(o);
    // The tap uses the very numbers the node answer prints, unconverted. `wait` and `tap` answer
    // nothing, so four commands give two lines, and the state is already the next scene with no
    // wait after the tap.
    const auto lines = game.script("wait 2\nnode playButton\ntap 455.88 293.36\nstate");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].rfind("{\"node\":\"playButton\",\"x\":455.88,\"y\":293.36,", 0), 0u) << lines[0];
    EXPECT_EQ(lines[1].rfind("{\"scene\":\"Select_Charactor\"", 0), 0u) << lines[1];
}

TEST(Runner, DragMovesInEqualStepsEndingOnTheSecondPointAndMoveRepeats) {
    fc::test::GameHarness game;
    auto* seen = recordTouches(game);
    // `drag` sends moves alone, so the script supplies the down and the up around it. Entry 0 is
    // the down, 1 to 4 the drag, 5 to 7 the repeated move and 8 the up. The drag's start point is
    // not sent: its first move is a quarter of the way to (100, 50), at (25, 12.5).
    game.script("down 0 0\ndrag 0 0 100 50 4\nmove 7 8 3\nup 7 8\n");
    ASSERT_EQ(seen->size(), 9u);
    const float xs[] = {25, 50, 75, 100};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ((*seen)[1 + i].phase, 'm');
        EXPECT_NEAR((*seen)[1 + i].at.x, xs[i], 0.01f);
        EXPECT_NEAR((*seen)[1 + i].at.y, xs[i] / 2, 0.01f);
    }
    for (int i = 5; i < 8; ++i) EXPECT_NEAR((*seen)[i].at.x, 7, 0.01f);
    EXPECT_EQ((*seen)[8].phase, 'u');
}

TEST(Runner, WaitRunsWholeFramesOfOneSixtieth) {
    // Part frames become whole ones: 0.01 s is 0.6 of a frame and runs one, 0.025 s is 1.5 frames
    // and runs two.
    const struct {
        double seconds;
        long frames;
    } cases[] = {{0, 0}, {1.0 / 60, 1}, {0.5, 30}, {1.5, 90}, {0.01, 1}, {0.025, 2}, {2, 120}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(fc::AutomationRunner::framesFor(c.seconds), c.frames);
        // A new game for each case, because time() is compared with this case's frames counted
        // from zero. The expected time follows the frames run, not the seconds asked for: 0.01 s
        // moves the clock by 1/60.
        fc::test::GameHarness game;
        const uint64_t before = game.director().frames();
        game.wait(c.seconds);
        EXPECT_EQ(game.director().frames() - before, static_cast<uint64_t>(c.frames));
        EXPECT_NEAR(game.director().time(), c.frames / 60.0, 1e-9);
    }
}

TEST(Runner, NoFramesRunInTheBackground) {
    fc::test::GameHarness game;
    game.background();
    game.frames(30);
    EXPECT_EQ(game.director().frames(), 0u);
    game.foreground();
    // Frames asked for in the background are dropped, not saved up: the counter ends at 30, not
    // 60.
    game.frames(30);
    EXPECT_EQ(game.director().frames(), 30u);
}

TEST(Runner, NodeAnswerInDesignPointsOnAWideScreen) {
    fc::test::HarnessOptions o;
    o.screen = {1080, 1920};
    o.layout = ScreenLayout::Stretch;
    fc::test::GameHarness game(o);
    const auto lines = game.script("node eyeSprite");
    ASSERT_EQ(lines.size(), 1u);
    // The whole answer is compared, so the order of the fields and the number format (573.9, no
    // trailing zeros) are fixed too. scaleX shows the sprite squeezed to 0.75 on this screen,
    // while x stays in design points.
    EXPECT_EQ(lines[0],
              "{\"node\":\"eyeSprite\",\"x\":518.78,\"y\":573.9,\"visible\":true,\"image\":\"mainscreen_eye_"
              "1.png\","
              "\"opacity\":255,\"scaleX\":0.75,\"scaleY\":1,\"rotation\":0,\"z\":0,\"actions\":0}");
}

}  // namespace

namespace {

// `store` reads the file as it is now, not what the game read at launch.
TEST(Runner, StoreAnswerIsTheFileOnDiskNow) {
    fc::test::HarnessOptions o;
    o.stored = {{"CH1_UNLOCK_2_KEY", 1}};
    fc::test::GameHarness game(o);
    EXPECT_EQ(game.script("store"), std::vector<std::string>{"{\"store\":{\"CH1_UNLOCK_2_KEY\":1}}"});
    // Written behind the running game's back, with the CH2 key first; the answer lists the keys
    // sorted.
    fc::test::writeStoreFile(game.storePath(), {{"CH2_UNLOCK_5_KEY", 1}, {"CH1_UNLOCK_3_KEY", 0}});
    EXPECT_EQ(game.script("store"),
              std::vector<std::string>{"{\"store\":{\"CH1_UNLOCK_3_KEY\":0,\"CH2_UNLOCK_5_KEY\":1}}"});
    // A missing file is an empty store, with no error field.
    std::remove(game.storePath().c_str());
    EXPECT_EQ(game.script("store"), std::vector<std::string>{"{\"store\":{}}"});
}

}  // namespace

namespace {

// Runs a script straight on the runner to get what the tests need besides the answers: whether the
// run succeeded, and its error text. A script that does not parse fails the test but does not stop
// this function.
std::string runCommands(fc::test::GameHarness& game, const std::string& text, bool* fine, std::string* err) {
    std::vector<fc::Command> commands;
    fc::ScriptError bad;
    EXPECT_TRUE(fc::parseScript(text, &commands, &bad)) << bad.text();
    std::ostringstream out, errors;
    *fine = game.runner().run(commands, out, errors);
    *err = errors.str();
    return out.str();
}

// Needs the level selection on view and leaves the game where the same tap works again, so a test
// can call it twice. The ASSERT returns from this helper alone; the calling test goes on.
void completeLevelOne(fc::test::GameHarness& game) {
    game.tap(252.22f, 50.76f);  // level 1
    game.wait(0.6);
    auto* level = game.layerAs<Level_Screen_1>();
    ASSERT_NE(level, nullptr) << game.sceneClass();
    level->GO_OK();
    game.wait(0.6);
}

// A save that cannot be written shows in the `store` answer and fails the run; the next save retries.
TEST(Runner, AFailedSaveIsReportedAndTheNextSaveTriesAgain) {
    // Declared before the harness, so it is destroyed after it and the directory outlives the game
    // saving there.
    fc::test::ScratchDir dir;
    const std::string file = dir.path() + "/progress.txt";
    ASSERT_EQ(::mkdir(file.c_str(), 0755), 0);  // in the way, for any user
    fc::test::HarnessOptions o;
    o.dataDir = dir.path();
    fc::test::GameHarness game(o);
    game.wait(2.1);
    game.tap(455.88f, 293.36f);
    game.wait(2.1);
    game.tap(187, 438);
    game.wait(0.6);
    completeLevelOne(game);

    bool fine = true;
    std::string err;
    // One `store` shows the failure three ways: an error field beside the empty store, a failed
    // run, and a message naming the file.
    std::string out = runCommands(game, "store\n", &fine, &err);
    EXPECT_FALSE(fine);
    EXPECT_EQ(out.rfind("{\"store\":{},\"error\":", 0), 0u) << out;
    EXPECT_NE(out.find("cannot save: replacing the old file"), std::string::npos) << out;
    EXPECT_NE(err.find("saving progress to " + file + " failed"), std::string::npos) << err;

    // rmdir takes only an empty directory, so this also checks that the failed save left nothing
    // inside.
    ASSERT_EQ(::rmdir(file.c_str()), 0);
    completeLevelOne(game);
    // Same game and runner as before: once a save succeeds, the earlier failure no longer fails
    // the run or adds an error field.
    out = runCommands(game, "store\n", &fine, &err);
    EXPECT_TRUE(fine) << err;
    EXPECT_EQ(out, "{\"store\":{\"CH1_UNLOCK_2_KEY\":1}}\n");
}

// The query reads the file the way the store does: never blocking, never more than a save can hold.
TEST(Runner, StoreAnswerNeverReadsAFifoOrADevice) {
    fc::test::GameHarness game;
    const std::string file = game.storePath();
    // Opening a FIFO for reading normally blocks until a writer comes, so a plain read would hang
    // the test here. mkfifo fails if the path exists, so the harness must not have written a save
    // yet.
    ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0);
    auto lines = game.script("store");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "{\"store\":{},\"error\":\"it is not a regular file\"}");
    ::unlink(file.c_str());
    // Reading /dev/zero never reaches an end. The path is a link, and the answer is the same as
    // for the FIFO.
    ASSERT_EQ(::symlink("/dev/zero", file.c_str()), 0);
    lines = game.script("store");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "{\"store\":{},\"error\":\"it is not a regular file\"}");
    ::unlink(file.c_str());
}

}  // namespace
