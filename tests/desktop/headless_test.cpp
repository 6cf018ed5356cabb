// `footclinic --headless` in this process: whole scripts, their JSON answers, and bad scripts.
#include "host/headless.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "host/options.h"
#include "support/game_harness.h"
#include "support/scratch_dir.h"

namespace {

// Runs fc::runHeadless inside the test process and checks its exit status, its JSON lines and its
// error text. Most tests go through runScript, which parses a real argument list, feeds the script
// in through a stream and splits the output, so out[i] is the answer numbered i from zero. Tests
// about the script's source or the assets folder call parseOptions and runHeadless themselves.
// Queries answer in lines while plain taps and waits print none, so tests check how many lines
// came before they index them. A run ends with 0 when all went well, 1 when something failed and 2
// when a script line is bad.
struct RunResult {
    // No test expects -1, so a result that was never filled in cannot pass for a finished run.
    int status = -1;
    std::vector<std::string> out;
    std::string err;
};

// `--script -` makes the run read its script from `in`. The extra arguments go last, after the
// fixed ones.
RunResult runScript(const std::string& script, std::vector<std::string> extra = {}) {
    std::vector<std::string> args = {"--headless", "--script", "-", "--assets", ASSETS_DIR};
    args.insert(args.end(), extra.begin(), extra.end());
    fc::HostOptions o;
    std::string error;
    // EXPECT, since gtest's ASSERT macros return without a value and do not compile in a function
    // that returns one.
    EXPECT_TRUE(fc::parseOptions(args, &o, &error)) << error;
    std::istringstream in(script);
    std::ostringstream out, err;
    RunResult r;
    r.status = fc::runHeadless(o, in, out, err);
    std::istringstream lines(out.str());
    // getline drops the newline and yields no empty entry after the last one, so three answers
    // give three entries.
    for (std::string l; std::getline(lines, l);) r.out.push_back(l);
    r.err = err.str();
    return r;
}

// A file that cannot be opened reads as an empty string, so comparing with non-empty text also
// fails when the file has gone.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Goes from the title to the level selection and asks nothing, so it adds no answers and leaves
// the indexes of the queries around it alone. The last line ends in a newline, so commands can be
// appended directly.
const char* kToLevels =
    "wait 2\n"
    "tap 455.88 293.36   # play\n"
    "wait 1.5\n"
    "tap 187 438         # patient 1\n"
    "wait 0.5\n";

TEST(Headless, TitleToLevelSelectionAnswersEveryQuery) {
    const RunResult r = runScript(std::string("state\naudio\nbridge\n") + kToLevels +
                                  "state\nbridge\nnode charMarker nothingHere\nlog\naudio\nstore\n");
    ASSERT_EQ(r.status, 0) << r.err;
    // Three answers before the walk and seven after it: `node` is one command but answers with a
    // line for each of its two names. Adding a query shifts the indexes below.
    ASSERT_EQ(r.out.size(), 10u);
    EXPECT_EQ(
        r.out[0],
        "{\"scene\":\"HelloWorld\",\"fading\":false,\"MUSIC\":1,\"CHAR_CHOOSE\":0,\"CH1_UNLOCK_2\":0,"
        "\"CH1_UNLOCK_3\":0,\"CH1_UNLOCK_4\":0,\"CH1_UNLOCK_5\":0,\"CH1_UNLOCK_6\":0,\"CH2_UNLOCK_2\":0,"
        "\"CH2_UNLOCK_3\":0,\"CH2_UNLOCK_4\":0,\"CH2_UNLOCK_5\":0,\"CH2_UNLOCK_6\":0}");
    EXPECT_EQ(r.out[1], "{\"audio\":[{\"op\":\"playMusic\",\"file\":\"BG.mp3\",\"loop\":true}]}");
    EXPECT_EQ(r.out[2], "{\"bridge\":[]}");
    // rfind with position 0 can match only at the start of the string, so this is a prefix test;
    // the unlock flags after CHAR_CHOOSE are left open.
    EXPECT_EQ(
        r.out[3].rfind("{\"scene\":\"Level_Screen\",\"fading\":false,\"MUSIC\":1,\"CHAR_CHOOSE\":1,", 0), 0u)
        << r.out[3];
    EXPECT_EQ(r.out[4], "{\"bridge\":[\"showInterstitial\"]}");
    EXPECT_EQ(r.out[5].rfind("{\"node\":\"charMarker\",\"x\":253,\"y\":155,\"visible\":true,"
                             "\"image\":\"levelscreen_char_1.png\",\"opacity\":255,",
                             0),
              0u)
        << r.out[5];
    // The fields between opacity and z are not pinned, so the end of the answer is looked for
    // separately.
    EXPECT_NE(r.out[5].find("\"z\":0,\"actions\":1}"), std::string::npos) << r.out[5];
    EXPECT_EQ(r.out[6], "{\"node\":\"nothingHere\",\"missing\":true}");
    EXPECT_EQ(r.out[7],
              "{\"log\":[\"D/main: footclinic native library loaded\",\"show admob interstitial\"]}");
    // The answer holds what happened since the previous `audio`: the playMusic already given in
    // r.out[1] is not repeated, and the two taps on the way give effects 1 and 2.
    EXPECT_EQ(r.out[8],
              "{\"audio\":[{\"op\":\"effect\",\"file\":\"Button.mp3\",\"loop\":false,\"id\":1},"
              "{\"op\":\"effect\",\"file\":\"Button.mp3\",\"loop\":false,\"id\":2}]}");
    EXPECT_EQ(r.out[9], "{\"store\":{}}");
}

TEST(Headless, StoreIsReadFromTheGivenFolderAndReadBackFromDisk) {
    fc::test::ScratchDir dir;
    fc::test::writeStoreFile(dir.path() + "/progress.txt", {{"CH2_UNLOCK_3_KEY", 1}});
    const RunResult r = runScript("state\nstore\n", {"--data-dir", dir.path()});
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.out.size(), 2u);
    // The file's key has a _KEY ending that the state's field lacks. The neighbours are checked as
    // 0 to show that the value reached its own flag and no other.
    EXPECT_NE(r.out[0].find("\"CH2_UNLOCK_2\":0,\"CH2_UNLOCK_3\":1,\"CH2_UNLOCK_4\":0"), std::string::npos);
    EXPECT_EQ(r.out[1], "{\"store\":{\"CH2_UNLOCK_3_KEY\":1}}");
}

TEST(Headless, DamagedStoreIsReportedAndLeftAsItWas) {
    fc::test::ScratchDir dir;
    const std::string path = dir.path() + "/progress.txt";
    // The value is no number. The game starts with the flag at 0 and the run still ends with 0;
    // only the `store` answer carries the error.
    fc::test::writeTextFile(path, "CH1_UNLOCK_2_KEY=yes please\n");
    const RunResult r = runScript(std::string(kToLevels) + "state\nstore\n", {"--data-dir", dir.path()});
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.out.size(), 2u);
    EXPECT_NE(r.out[0].find("\"CH1_UNLOCK_2\":0"), std::string::npos);
    // Stops at the error's key, so the wording of the message can change without breaking the
    // test.
    EXPECT_EQ(r.out[1].rfind("{\"store\":{},\"error\":", 0), 0u) << r.out[1];
    // Compared after the walk through the title and the choice of a patient, so none of those
    // steps may write over a file that could not be understood.
    EXPECT_EQ(readFile(path), "CH1_UNLOCK_2_KEY=yes please\n");
}

TEST(Headless, ActivityLackingMethodsSkipsThem) {
    // The back key is tried on the title, with its own `bridge` query, before the walk that would
    // call for the interstitial. Each missing method is thus seen in an answer of its own.
    const RunResult r =
        runScript(std::string("key back\nbridge\n") + kToLevels + "state\nbridge\nlog\n",
                  {"--activity-lacks", "showInterstitial", "--activity-lacks", "BackButtonClicked"});
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.out.size(), 4u);
    EXPECT_EQ(r.out[0], "{\"bridge\":[]}");
    EXPECT_EQ(r.out[1].rfind("{\"scene\":\"Level_Screen\"", 0), 0u);
    EXPECT_EQ(r.out[2], "{\"bridge\":[]}");
    // The log line is written even though the call was skipped, so the log alone does not tell
    // whether the activity was reached; `bridge` does.
    EXPECT_EQ(r.out[3],
              "{\"log\":[\"D/main: footclinic native library loaded\",\"show admob interstitial\"]}");
}

TEST(Headless, BackgroundAndForegroundShowInTheAudio) {
    // The first `audio` takes the start of the music out of the way, so the second answer holds
    // just the pauses and the third just the resumes.
    const RunResult r = runScript("audio\nbackground\naudio\nforeground\naudio\n");
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.out.size(), 3u);
    EXPECT_EQ(r.out[1], "{\"audio\":[{\"op\":\"pauseMusic\"},{\"op\":\"pauseAllEffects\"}]}");
    EXPECT_EQ(r.out[2], "{\"audio\":[{\"op\":\"resumeMusic\"},{\"op\":\"resumeAllEffects\"}]}");
}

// The fit layout by default; --layout or a `layout` at the script's head (which wins, as a recording's
// head does) choose. Only the fit layout's backdrops have their bleed.
TEST(Headless, TheLayoutComesFromTheOptionOrTheScriptsHead) {
    const struct {
        const char* script;
        std::vector<std::string> extra;
        bool fit;
    } cases[] = {
        {"node bgSpriteBleed\n", {}, true},
        {"node bgSpriteBleed\n", {"--layout", "stretch"}, false},
        {"layout stretch\nnode bgSpriteBleed\n", {}, false},
        {"layout fit\nscreen 1179x2556\nnode bgSpriteBleed\n", {"--layout", "stretch"}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        const RunResult r = runScript(c.script, c.extra);
        ASSERT_EQ(r.status, 0) << r.err;
        ASSERT_EQ(r.out.size(), 1u);
        // Compares two truths: the node is missing exactly when the layout is not fit. For a fit
        // case any other answer will do, so the bleed's position and size are not pinned here.
        EXPECT_EQ(r.out[0] == "{\"node\":\"bgSpriteBleed\",\"missing\":true}", !c.fit) << r.out[0];
    }
}

TEST(Headless, LevelStateCarriesTheLevelsFields) {
    // The last tap, on the level selection, opens level 1, and the wait gives the new scene time
    // to take over before `state` asks.
    const RunResult r = runScript(std::string(kToLevels) + "tap 252.22 50.76\nwait 0.6\nstate\n");
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.out.size(), 1u);
    const std::string& s = r.out[0];
    EXPECT_EQ(s.rfind("{\"scene\":\"Level_Screen_1\"", 0), 0u) << s;
    // Looks for the names alone, as the values depend on how the level starts.
    for (const char* field :
         {"\"currentStep\":", "\"activeTool\":", "\"inPlay\":", "\"settingsClosed\":", "\"flags\":{"})
        EXPECT_NE(s.find(field), std::string::npos) << field << " in " << s;
}

TEST(Headless, ScreenshotWithoutARendererSaysSoAndFailsTheRun) {
    const RunResult r = runScript("screenshot never.png\nstate\n");
    EXPECT_EQ(r.status, 1);
    // Two answers: a failed screenshot does not stop the script, so `state` still runs and the
    // failure shows in the final status.
    ASSERT_EQ(r.out.size(), 2u);
    EXPECT_EQ(r.out[0].rfind("{\"screenshot\":\"never.png\",\"error\":", 0), 0u) << r.out[0];
    EXPECT_NE(r.err.find("line 1"), std::string::npos);
}

// A bad line stops before the game starts: exit 2, its number on stderr, nothing printed or saved.
TEST(Headless, BadLineExitsTwoNamingTheLineAndTouchesNothing) {
    const struct {
        const char* script;
        int line;
    } cases[] = {
        {"jump\n", 1},
        {"state\nwait 1\ntap 1 2 3\n", 3},
        {"state\n\n# comment\nframes ten\n", 4},
        {"wait 2\ntap 455.88 293.36\nwait 1.5\ntap 187 438\nwait 0.5\nkey forward\n", 6},
        {"state\nstore\nscreenshot\n", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        fc::test::ScratchDir dir;
        const std::string path = dir.path() + "/progress.txt";
        fc::test::writeTextFile(path, "CH1_UNLOCK_2_KEY=1\n");
        const RunResult r = runScript(c.script, {"--data-dir", dir.path()});
        EXPECT_EQ(r.status, 2);
        EXPECT_TRUE(r.out.empty());
        EXPECT_NE(r.err.find("line " + std::to_string(c.line) + ":"), std::string::npos) << r.err;
        EXPECT_EQ(readFile(path), "CH1_UNLOCK_2_KEY=1\n");
    }
}

TEST(Headless, AssetsFolderWithoutTheGameArtIsAnError) {
    fc::test::ScratchDir empty;
    // An existing folder with nothing in it, then a path that does not exist; both must be refused
    // before `state` can answer.
    for (std::string dir : {empty.path(), empty.path() + "/nothing-here"}) {
        SCOPED_TRACE(dir);
        fc::HostOptions o;
        std::string error;
        ASSERT_TRUE(fc::parseOptions({"--headless", "--script", "-", "--assets", dir}, &o, &error));
        std::istringstream in("state\n");
        std::ostringstream out, err;
        EXPECT_EQ(fc::runHeadless(o, in, out, err), 1);
        EXPECT_TRUE(out.str().empty());
        EXPECT_NE(err.str().find(dir), std::string::npos) << err.str();
    }
}

// A script that cannot be read is an error, never an empty script that "passes".
TEST(Headless, UnreadableScriptIsAnError) {
    fc::test::ScratchDir dir;
    const struct {
        std::string script;
        const char* reason;
    } cases[] = {
        {"/nonexistent/script.txt", "No such file"},
        {dir.path(), "is a folder"},
        {"-", "larger than 16 MiB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        fc::HostOptions o;
        std::string error;
        ASSERT_TRUE(
            fc::parseOptions({"--headless", "--script", c.script, "--assets", ASSETS_DIR}, &o, &error));
        // 17 << 20 is 17,825,792 bytes, over the 16 MiB limit of 16,777,216. Only the "-" case
        // reads this stream; the other two must fail on their paths, as their reasons show.
        std::istringstream in(std::string(17 << 20, ' '));
        std::ostringstream out, err;
        EXPECT_EQ(fc::runHeadless(o, in, out, err), 1);
        EXPECT_TRUE(out.str().empty());
        EXPECT_NE(err.str().find("cannot read the script"), std::string::npos) << err.str();
        EXPECT_NE(err.str().find(c.reason), std::string::npos) << err.str();
    }
}

}  // namespace

namespace {

// Level 1 played through by its demo script (without its screenshot, which needs a renderer).
std::string levelOneScript() {
    // If the demo cannot be opened the text is empty, and the test below then fails because no
    // answer shows level 2 open.
    std::ifstream in(std::string(DEMO_DIR) + "/level1.txt");
    std::string text, line;
    while (std::getline(in, line))
        if (line.rfind("screenshot", 0) != 0)
            text += line + "\n";
    return text;
}

// A save that cannot be written is no silent log line: the `store` answer says so and the run ends
// with status 1, like a screenshot that could not be written.
TEST(Headless, ASaveThatCannotBeWrittenFailsTheRun) {
    fc::test::ScratchDir dir;
    const std::string file = dir.path() + "/progress.txt";
    ASSERT_EQ(::mkdir(file.c_str(), 0755), 0);  // in the way of the save, for any user
    const RunResult r = runScript(levelOneScript() + "store\n", {"--data-dir", dir.path()});
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_NE(r.err.find("footclinic: saving progress to " + file + " failed: replacing the old file"),
              std::string::npos)
        << r.err;
    ASSERT_FALSE(r.out.empty());
    // One answer carries both troubles: what reading the path found, and why the last save failed.
    EXPECT_NE(r.out.back().find("\"error\":\"it is a folder; cannot save: replacing the old file"),
              std::string::npos)
        << r.out.back();
    bool opened = false;
    // The demo may print many answers, so any line showing the flag counts. It comes from the
    // game's memory, which keeps the unlock though the disk did not.
    for (const auto& line : r.out) opened = opened || line.find("\"CH1_UNLOCK_2\":1") != std::string::npos;
    EXPECT_TRUE(opened) << "level 2 is still open in play";
}

// `include FILE` stands for that script's lines, found from the including script's folder; a file
// that cannot be included is named with the line that asked for it, and a bad line with the file
// it is in. Nothing runs when any of it is wrong.
TEST(Headless, AnIncludedScriptRunsInPlaceAndItsMistakesAreNamedWhereTheyAre) {
    fc::test::ScratchDir dir;
    ::mkdir((dir.path() + "/parts").c_str(), 0755);
    // An ofstream does not create folders and fails silently here, so `parts` has to be made
    // before the files in it.
    auto write = [&](const std::string& name, const std::string& text) {
        std::ofstream(dir.path() + "/" + name, std::ios::binary) << text;
    };
    write("main.txt", "wait 0.1\ninclude parts/a.txt   # the part\nstate\n");
    // Starts with a UTF-8 byte order mark, which must not become part of the first command. A hex
    // escape takes in every hex digit after it, so a command beginning with a to f would need the
    // string split there. `b.txt` is found beside a.txt, in parts.
    write("parts/a.txt", "\xEF\xBB\xBFnode playButton\ninclude b.txt\n");
    write("parts/b.txt", "frames 2\nstore\n");
    // Like runScript, but the script comes from a file and the input stream is empty, so the
    // answers can only come from the files.
    auto run = [&](const std::string& file) {
        fc::HostOptions o;
        std::string error;
        EXPECT_TRUE(fc::parseOptions(
            {"--headless", "--script", dir.path() + "/" + file, "--assets", ASSETS_DIR}, &o, &error))
            << error;
        std::istringstream none;
        std::ostringstream out, err;
        RunResult r;
        r.status = fc::runHeadless(o, none, out, err);
        std::istringstream lines(out.str());
        for (std::string l; std::getline(lines, l);) r.out.push_back(l);
        r.err = err.str();
        return r;
    };
    const RunResult fine = run("main.txt");
    EXPECT_EQ(fine.status, 0) << fine.err;
    // The order shows the nesting: `node` from a.txt, `store` from b.txt, then main.txt's own
    // `state` after the include.
    ASSERT_EQ(fine.out.size(), 3u);
    EXPECT_EQ(fine.out[0].rfind("{\"node\":\"playButton\"", 0), 0u) << fine.out[0];
    EXPECT_EQ(fine.out[1].rfind("{\"store\":", 0), 0u) << fine.out[1];
    EXPECT_EQ(fine.out[2].rfind("{\"scene\":\"HelloWorld\"", 0), 0u) << fine.out[2];

    const struct {
        const char* name;
        std::string text;
        std::string says;
    } bad[] = {
        {"missing", "state\ninclude parts/none.txt\n", "missing.txt: line 2: cannot include parts/none.txt"},
        {"itself", "include itself.txt\n", "itself.txt: line 1: itself.txt includes itself again"},
        {"empty", "include\n", "empty.txt: line 1: \"include\" wants: include FILE"},
        {"badline", "include parts/c.txt\n", "parts/c.txt: line 2: "},
    };
    write("parts/c.txt", "state\nfly 1 2\n");
    for (const auto& c : bad) {
        SCOPED_TRACE(c.name);
        write(std::string(c.name) + ".txt", c.text);
        const RunResult r = run(std::string(c.name) + ".txt");
        // A bad include counts as a bad line and gives 2, while a main script that cannot be read
        // gives 1.
        EXPECT_EQ(r.status, 2);
        EXPECT_TRUE(r.out.empty()) << "nothing ran";
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    }
}

}  // namespace
