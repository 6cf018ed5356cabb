// The real `footclinic --headless` program, as QA and bug reports run it.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/texture.h"
#include "host/headless.h"
#include "support/game_harness.h"
#include "support/scratch_dir.h"

#ifdef FOOTCLINIC_BIN

namespace {

// A status of -1 means the command line could not be started or its shell did not exit normally.
// The lines in out carry no newline.
struct Result {
    int status = -1;
    std::vector<std::string> out;
};

// Runs a shell command line, collecting standard output by line.
Result shell(const std::string& command) {
    Result r;
    FILE* p = ::popen(command.c_str(), "r");
    if (!p)
        return r;
    std::string text;
    char buf[4096];
    // Reads to the end of the output before pclose(): closing the pipe early could kill a program
    // that is still writing, and its status would then say nothing about the run.
    for (size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) text.append(buf, n);
    const int raw = ::pclose(p);
    // The exit code is the shell's, which for a pipeline is that of its last command. The tests
    // therefore put the program last when they feed it through printf, sed or echo.
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::istringstream lines(text);
    // A final newline adds no empty entry, so a command that prints nothing gives an empty list
    // and r.out.size() counts the answers exactly.
    for (std::string l; std::getline(lines, l);) r.out.push_back(l);
    return r;
}

// Single quotes keep the shell from splitting or expanding the text, provided that s holds no
// single quote itself.
std::string quoted(const std::string& s) {
    return "'" + s + "'";
}

TEST(FootclinicProgram, RunsAScriptAndWritesAScreenshot) {
    fc::test::ScratchDir dir;
    const std::string script = dir.path() + "/walk.txt";
    const std::string shot = dir.path() + "/title.png";
    fc::test::writeTextFile(script,
                            "wait 2\nstate\nscreenshot " + shot + "\ntap 455.88 293.36\nwait 0.5\nstate\n");
    const Result r = shell(std::string(FOOTCLINIC_BIN) + " --headless --screen 384x512 --data-dir " +
                           quoted(dir.path()) + " --script " + quoted(script) + " 2>/dev/null");
    ASSERT_EQ(r.status, 0);
    // Only state and screenshot answer; the waits and the tap print nothing, so six script lines
    // give three answers.
    ASSERT_EQ(r.out.size(), 3u);
    // rfind with position 0 can match only at the very start, so this is a prefix test: the rest
    // of the state line may change without breaking it. The same form is used throughout this
    // file.
    EXPECT_EQ(r.out[0].rfind("{\"scene\":\"HelloWorld\",\"fading\":false,", 0), 0u) << r.out[0];
    EXPECT_EQ(r.out[1], "{\"screenshot\":\"" + shot + "\"}");
    EXPECT_EQ(r.out[2].rfind("{\"scene\":\"Select_Charactor\",\"fading\":false,", 0), 0u) << r.out[2];
    eng::Size size;
    ASSERT_TRUE(eng::readPngSize(shot, &size));
    // The picture has the size given to --screen, while the tap above is in design coordinates,
    // which do not depend on it.
    EXPECT_EQ(size, eng::Size(384, 512));
}

TEST(FootclinicProgram, ScreenshotIntoAMissingFolderIsReportedAndTheRunGoesOn) {
    fc::test::ScratchDir dir;
    const std::string shot = dir.path() + "/no-such-folder/title.png";
    const Result r = shell("printf 'screenshot " + shot + "\\nbridge\\n' | " + std::string(FOOTCLINIC_BIN) +
                           " --headless --script - --data-dir " + quoted(dir.path()) + " 2>/dev/null");
    // A command that fails while running gives 1 at the end, unlike the 2 for a script line that
    // cannot be read. The bridge answer below shows that the script was still carried out after
    // the failure.
    EXPECT_EQ(r.status, 1);
    ASSERT_EQ(r.out.size(), 2u);
    EXPECT_EQ(r.out[0].rfind("{\"screenshot\":\"" + shot + "\",\"error\":", 0), 0u) << r.out[0];
    EXPECT_EQ(r.out[1], "{\"bridge\":[]}");
}

// What sits at a screenshot's path and is not a picture of ours stays as it was: a device, a FIFO
// and a folder are refused with the reason, a file that cannot be written over keeps its old
// bytes, and a link is written through to its file. Nothing is left beside them.
TEST(FootclinicProgram, AScreenshotThatCannotBeWrittenLeavesWhatIsAtItsPath) {
    // One thing to find at the screenshot's path. The text in limits is put in front of the whole
    // command line, so it has to end in a separator when it is not empty.
    struct Case {
        const char* name;
        std::function<bool(const std::string&)> make;  // false: not possible here
        const char* limits;                            // shell set-up before the program
        const char* error;                             // in the answer; empty: written
    };
    const std::vector<Case> cases = {
        {"device",
         [](const std::string& f) { return ::mknod(f.c_str(), S_IFCHR | 0666, makedev(1, 7)) == 0; }, "",
         "it is not a regular file"},
        {"fifo", [](const std::string& f) { return ::mkfifo(f.c_str(), 0644) == 0; }, "",
         "it is not a regular file"},
        {"folder", [](const std::string& f) { return ::mkdir(f.c_str(), 0755) == 0; }, "", "it is a folder"},
        {"full",
         [](const std::string& f) {
             // The file is made before the shell sets its size limit. With XFSZ ignored, which the
             // program inherits, a write past the limit fails with "File too large" instead of
             // killing the process.
             fc::test::writeTextFile(f, "old picture\n");
             return true;
         },
         "trap '' XFSZ; ulimit -f 1; ", "File too large"},
        {"link",
         [](const std::string& f) {
             fc::test::writeTextFile(f + ".target", "old picture\n");
             // The link's target is a bare name, which is resolved from the link's own folder, so
             // it points to the file written just above.
             return ::symlink("shot.png.target", f.c_str()) == 0;
         },
         "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh folder for each case, since the list of names at the end must match exactly.
        fc::test::ScratchDir dir;
        const std::string shot = dir.path() + "/shot.png";
        // Making a device node usually needs privileges, so an ordinary user's run skips that case
        // rather than failing it.
        if (!c.make(shot)) {
            std::printf("no %s here (%s): that case is skipped\n", c.name, std::strerror(errno));
            continue;
        }
        struct stat before {};
        // lstat() looks at the link itself, where stat() would follow it to the target and miss a
        // link that had been replaced by a plain file.
        ASSERT_EQ(::lstat(shot.c_str(), &before), 0);
        // A FIFO opened for writing would wait for a reader for ever: the run is bounded.
        const Result r = shell(std::string(c.limits) + "printf 'screenshot " + shot +
                               "\\nbridge\\n' | timeout 120 " + FOOTCLINIC_BIN +
                               " --headless --script - --data-dir " + quoted(dir.path()) + " 2>/dev/null");
        ASSERT_EQ(r.out.size(), 2u) << "status " << r.status;
        struct stat after {};
        ASSERT_EQ(::lstat(shot.c_str(), &after), 0) << "the path was removed";
        // A new file renamed over the path would have another inode. The check holds for the
        // successful link case too: the link stays and its target gets the picture.
        EXPECT_EQ(after.st_ino, before.st_ino) << "the path was replaced";
        EXPECT_EQ(after.st_mode & S_IFMT, before.st_mode & S_IFMT);
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(dir.path()))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        if (*c.error) {
            EXPECT_EQ(r.status, 1);
            EXPECT_EQ(r.out[0].rfind("{\"screenshot\":\"" + shot + "\",\"error\":\"cannot write " + shot +
                                         ": " + c.error + "\"}",
                                     0),
                      0u)
                << r.out[0];
            // Of the refused cases only "full" is a regular file. Opening the FIFO here to read it
            // would block, and a folder has no text to compare.
            if (S_ISREG(before.st_mode)) {
                std::ifstream in(shot);
                std::stringstream text;
                text << in.rdbuf();
                EXPECT_EQ(text.str(), "old picture\n");
            }
            EXPECT_EQ(names, std::vector<std::string>{"shot.png"}) << "a temporary file was left";
        } else {
            EXPECT_EQ(r.status, 0);
            EXPECT_EQ(r.out[0], "{\"screenshot\":\"" + shot + "\"}");
            eng::Size size;
            // Reads the target by its own name, so the picture must have landed there; the list of
            // names then shows that nothing else was added.
            EXPECT_TRUE(eng::readPngSize(shot + ".target", &size));
            EXPECT_EQ(names, (std::vector<std::string>{"shot.png", "shot.png.target"}));
        }
        EXPECT_EQ(r.out[1], "{\"bridge\":[]}");
    }
}

TEST(FootclinicProgram, ReadsTheScriptFromStandardInput) {
    fc::test::ScratchDir dir;
    const Result r = shell("printf 'store\\nbridge\\n' | " + std::string(FOOTCLINIC_BIN) +
                           " --headless --script - --data-dir " + quoted(dir.path()) +
                           " --activity-lacks showInterstitial 2>/dev/null");
    ASSERT_EQ(r.status, 0);
    EXPECT_EQ(r.out, (std::vector<std::string>{"{\"store\":{}}", "{\"bridge\":[]}"}));
}

TEST(FootclinicProgram, BadLineExitsTwoAndNamesIt) {
    fc::test::ScratchDir dir;
    fc::test::writeTextFile(dir.path() + "/progress.txt", "CH1_UNLOCK_2_KEY=1\n");
    const Result r = shell("printf 'state\\nwait soon\\n' | " + std::string(FOOTCLINIC_BIN) +
                           " --headless --script - --data-dir " + quoted(dir.path()) + " 2>&1");
    EXPECT_EQ(r.status, 2);
    ASSERT_EQ(r.out.size(), 1u);
    EXPECT_NE(r.out[0].find("line 2:"), std::string::npos) << r.out[0];
    std::ifstream in(dir.path() + "/progress.txt");
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "CH1_UNLOCK_2_KEY=1\n");
}

TEST(FootclinicProgram, BadOptionExitsTwoWithUsage) {
    // With an empty standard input, a program that wrongly accepted the option would end at once
    // instead of waiting for a script.
    const Result r =
        shell(std::string(FOOTCLINIC_BIN) + " --headless --screen big --script - </dev/null 2>&1");
    EXPECT_EQ(r.status, 2);
    ASSERT_FALSE(r.out.empty());
    EXPECT_NE(r.out[0].find("--screen"), std::string::npos);
}

// The example of the README, with the answers it shows.
TEST(FootclinicProgram, ReadmeWalkAnswersAsDocumented) {
    fc::test::ScratchDir dir;
    // The script names its screenshot without a folder, so the program is started inside the
    // scratch folder and the picture is looked for there.
    const Result r = shell("cd " + quoted(dir.path()) + " && " + FOOTCLINIC_BIN + " --headless --script " +
                           quoted(std::string(DEMO_DIR) + "/walk.txt") + " 2>/dev/null");
    ASSERT_EQ(r.status, 0);
    ASSERT_EQ(r.out.size(), 4u);
    EXPECT_EQ(r.out[0].rfind("{\"scene\":\"Level_Screen\",\"fading\":false,\"MUSIC\":1,\"CHAR_CHOOSE\":2,"
                             "\"CH1_UNLOCK_2\":0,",
                             0),
              0u)
        << r.out[0];
    EXPECT_EQ(r.out[1], "{\"bridge\":[\"showInterstitial\"]}");
    EXPECT_EQ(r.out[2].rfind("{\"node\":\"charMarker\",\"x\":253,\"y\":155,\"visible\":true,"
                             "\"image\":\"levelscreen_char_2.png\",",
                             0),
              0u)
        << r.out[2];
    EXPECT_EQ(r.out[3], "{\"screenshot\":\"levels.png\"}");
    eng::Size size;
    EXPECT_TRUE(eng::readPngSize(dir.path() + "/levels.png", &size));
}

TEST(FootclinicProgram, DemoWalkWritesItsScreenshots) {
    fc::test::ScratchDir dir;
    const Result r = shell("cd " + quoted(dir.path()) + " && " + FOOTCLINIC_BIN + " --headless --script " +
                           quoted(std::string(DEMO_DIR) + "/title_to_levels.txt") + " 2>/dev/null");
    ASSERT_EQ(r.status, 0);
    int shots = 0;
    for (const std::string& line : r.out) {
        if (line.rfind("{\"screenshot\":", 0) != 0)
            continue;
        // The answer opens with 15 characters up to the file name and closes with 2 after it,
        // hence 17. An answer for a.png is 22 long, which leaves substr(15, 5), just the name.
        const std::string file = line.substr(15, line.size() - 17);
        eng::Size size;
        EXPECT_TRUE(eng::readPngSize(dir.path() + "/" + file, &size)) << file;
        ++shots;
    }
    EXPECT_GE(shots, 3);
}

// The README's level-1 demo, unchanged, plays to level 2 open, saved, on every shape of screen: a
// 9:16 phone in the stretch layout, and in the fit layout a 9:19.5 phone and a 16:9 window.
TEST(FootclinicProgram, Level1DemoPlaysToTheUnlock) {
    for (const char* screen :
         {"768x1024", "1080x1920 --layout stretch", "1179x2556", "1600x900 --layout fit"}) {
        SCOPED_TRACE(screen);
        fc::test::ScratchDir dir;
        // The screen text goes in unquoted on purpose: "1080x1920 --layout stretch" has to reach
        // the program as three separate words.
        const Result r =
            shell("cd " + quoted(dir.path()) + " && " + FOOTCLINIC_BIN + " --headless --screen " + screen +
                  " --data-dir . --script " + quoted(std::string(DEMO_DIR) + "/level1.txt") + " 2>/dev/null");
        ASSERT_EQ(r.status, 0);
        ASSERT_EQ(r.out.size(), 3u);
        EXPECT_EQ(r.out[0], "{\"screenshot\":\"level1_complete.png\"}");
        EXPECT_EQ(r.out[1].rfind("{\"scene\":\"Level_Screen\",\"fading\":false,\"MUSIC\":1,\"CHAR_CHOOSE\":1,"
                                 "\"CH1_UNLOCK_2\":1,\"CH1_UNLOCK_3\":0,",
                                 0),
                  0u)
            << r.out[1];
        // Only the unlock that was earned is stored. Level 3 is reported as 0 in the state above
        // although the save has no entry for it.
        EXPECT_EQ(r.out[2], "{\"store\":{\"CH1_UNLOCK_2_KEY\":1}}");
    }
}

// A save holding a stray unlock value (hand-edited, damaged) opens level 2 all the same once level 1
// is completed: the 1 is saved over the 7, and the next start shows level 2 open.
TEST(FootclinicProgram, AStrayUnlockValueGivesWayWhenTheLevelIsCompleted) {
    fc::test::ScratchDir dir;
    fc::test::writeTextFile(dir.path() + "/progress.txt", "CH1_UNLOCK_2_KEY=7\n");
    const Result r = shell("cd " + quoted(dir.path()) + " && sed '/^screenshot/d' " +
                           quoted(std::string(DEMO_DIR) + "/level1.txt") + " | " + FOOTCLINIC_BIN +
                           " --headless --data-dir . --script - 2>/dev/null");
    ASSERT_EQ(r.status, 0);
    // The sed takes the screenshot lines out of the demo, so its usual three answers become two
    // and the store is the second.
    ASSERT_EQ(r.out.size(), 2u);
    EXPECT_EQ(r.out[1], "{\"store\":{\"CH1_UNLOCK_2_KEY\":1}}");
}

// Two programs on one data folder, started together, each opening level 2 for its own patient:
// both unlocks survive, whichever saves last.
TEST(FootclinicProgram, TwoInstancesOnOneSaveKeepBothUnlocks) {
    fc::test::ScratchDir dir;
    const std::string level1 = quoted(std::string(DEMO_DIR) + "/level1.txt");
    const std::string run = std::string(FOOTCLINIC_BIN) + " --headless --data-dir " + quoted(dir.path()) +
                            " --script - >/dev/null 2>&1";
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        // Only the save is removed between rounds; anything else the programs leave in the folder
        // stays for the next one.
        std::remove((dir.path() + "/progress.txt").c_str());
        // Both games run in the background, the second with its patient tap moved to the other
        // patient, and wait holds until both have ended. A third program then reads the save. It
        // runs without the redirection cut off at " >", so r holds its answer and status, not
        // those of the two games.
        const Result r =
            shell("sed '/^screenshot/d' " + level1 + " | " + run + " & sed -e '/^screenshot/d' -e " +
                  "'s/^tap 187 438 .*/tap 596 467/' " + level1 + " | " + run + " & wait; echo store | " +
                  run.substr(0, run.find(" >")) + " 2>/dev/null");
        ASSERT_EQ(r.status, 0);
        ASSERT_EQ(r.out.size(), 1u);
        EXPECT_EQ(r.out[0], "{\"store\":{\"CH1_UNLOCK_2_KEY\":1,\"CH2_UNLOCK_2_KEY\":1}}");
    }
}

// The whole game from a fresh save: the six level demos one after the other, each level opening
// the next, and the last one storing nothing more.
TEST(FootclinicProgram, AllLevelsDemoPlaysAFreshSaveToTheEnd) {
    fc::test::ScratchDir dir;
    const Result r =
        shell("cd " + quoted(dir.path()) + " && " + FOOTCLINIC_BIN + " --headless --data-dir . --script " +
              quoted(std::string(DEMO_DIR) + "/all_levels.txt") + " 2>/dev/null");
    ASSERT_EQ(r.status, 0);
    std::vector<std::string> stores;
    for (const auto& line : r.out)
        if (line.rfind("{\"store\":", 0) == 0)
            stores.push_back(line);
    ASSERT_EQ(stores.size(), 6u);
    std::string want = "{\"store\":{";
    // The expected text grows by one key a level and is closed only for the comparison. At n = 2
    // it holds CH1_UNLOCK_2_KEY alone and is compared with stores[0]; at n = 3 the next key
    // follows after a comma, for stores[1]. An unlock that is lost, early or out of order fails at
    // its own level.
    for (int n = 2; n <= 6; ++n) {
        want += (n > 2 ? ",\"CH1_UNLOCK_" : "\"CH1_UNLOCK_") + std::to_string(n) + "_KEY\":1";
        EXPECT_EQ(stores[n - 2], want + "}}") << "after level " << n - 1;
    }
    EXPECT_EQ(stores[5], stores[4]);  // level 6 opens nothing
    EXPECT_EQ(r.out.back(), stores[5]);
}

}  // namespace

#endif  // FOOTCLINIC_BIN
