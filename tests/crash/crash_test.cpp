// Kill -9 during saves: the game completing level after level is killed at random moments, many
// times. The save afterwards is always the old file or a whole new one, never empty or partial, and
// the next start leaves no temporary file. FOOTCLINIC_CRASH_KILLS sets the count and
// FOOTCLINIC_CRASH_SEED the kill times (scripts/crash.sh).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/store.h"
#include "host/headless.h"

namespace {

namespace fs = std::filesystem;

// The keys in the order the child opens them.
const char* const kOrder[] = {"CH1_UNLOCK_2_KEY", "CH1_UNLOCK_3_KEY", "CH1_UNLOCK_4_KEY", "CH1_UNLOCK_5_KEY",
                              "CH1_UNLOCK_6_KEY", "CH2_UNLOCK_2_KEY", "CH2_UNLOCK_3_KEY", "CH2_UNLOCK_4_KEY",
                              "CH2_UNLOCK_5_KEY", "CH2_UNLOCK_6_KEY"};

pid_t startChild(const std::string& dir) {
    pid_t pid = ::fork();
    if (pid == 0) {
        ::execl(CRASH_CHILD, CRASH_CHILD, dir.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    return pid;
}

// Which save states the file may be in: the first k unlocks of the child's order, nothing else.
::testing::AssertionResult wholeSave(const std::string& file, int* opened) {
    std::string text, why;
    switch (eng::Store::readFile(file, &text, &why)) {
        case eng::Store::ReadResult::Missing:
            return ::testing::AssertionFailure() << "the save is gone";
        case eng::Store::ReadResult::Failed:
            return ::testing::AssertionFailure() << "the save cannot be read: " << why;
        case eng::Store::ReadResult::Ok:
            break;
    }
    std::map<std::string, int> values;
    std::vector<std::string> problems;
    if (text.empty() || !eng::Store::parse(text, &values, &problems))
        return ::testing::AssertionFailure() << "a partial save: \"" << text << "\"";
    int k = 0;
    while (k < 10 && values.count(kOrder[k]) && values[kOrder[k]] == 1) ++k;
    for (int i = k; i < 10; ++i)
        if (values.count(kOrder[i]) && values[kOrder[i]] != 0)
            return ::testing::AssertionFailure() << "unlocks out of order: \"" << text << "\"";
    *opened = k;
    return ::testing::AssertionSuccess();
}

std::vector<std::string> temporaries(const std::string& dir) {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir)) {
        const std::string name = e.path().filename().string();
        if (name.rfind("progress.txt.tmp", 0) == 0)
            out.push_back(name);
    }
    return out;
}

TEST(CrashTest, AKilledSaveLeavesTheOldFileOrTheNewOne) {
    const char* env = std::getenv("FOOTCLINIC_CRASH_KILLS");
    const int kills = env && *env ? std::atoi(env) : 30;

    // One whole run first, for how long it takes and that it saves all ten.
    fc::TempDir whole;
    const auto started = std::chrono::steady_clock::now();
    pid_t pid = startChild(whole.path());
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child failed on its own";
    const auto runTime = std::chrono::steady_clock::now() - started;
    int opened = 0;
    ASSERT_TRUE(wholeSave(whole.path() + "/progress.txt", &opened));
    ASSERT_EQ(opened, 10);

    const char* seedEnv = std::getenv("FOOTCLINIC_CRASH_SEED");
    const unsigned seed =
        seedEnv && *seedEnv ? static_cast<unsigned>(std::strtoul(seedEnv, nullptr, 10)) : 20261224u;
    std::mt19937 rng(seed);
    const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(runTime).count();
    std::uniform_int_distribution<long> when(0, micros);
    int inTheMiddle = 0, stale = 0;
    eng::setLogSink([](const std::string&) {});  // the next starts' notes about leftovers
    for (int i = 0; i < kills; ++i) {
        SCOPED_TRACE("kill " + std::to_string(i) + ", seed " + std::to_string(seed));
        fc::TempDir dir;
        const std::string file = dir.path() + "/progress.txt";
        {
            eng::Store first(file);  // an old save to keep or replace
            first.setInt("CH1_UNLOCK_2_KEY", 0);
            ASSERT_TRUE(first.flush());
        }
        pid = startChild(dir.path());
        ::usleep(static_cast<useconds_t>(when(rng)));
        ::kill(pid, SIGKILL);
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(wholeSave(file, &opened));
        inTheMiddle += opened > 0 && opened < 10;
        stale += !temporaries(dir.path()).empty();
        eng::Store next(file);  // the next start
        EXPECT_TRUE(temporaries(dir.path()).empty()) << "a temporary file survived the next start";
        if (HasFatalFailure())
            break;
    }
    eng::setLogSink({});
    std::printf("crash: %d kills, %d between first and last save, %d left a temporary file\n", kills,
                inTheMiddle, stale);
}

}  // namespace
