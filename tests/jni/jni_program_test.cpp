// `footclinic --activity jvm`, the real program: the game's bridge calls go to the Java activity in
// its embedded JVM (run with -Xcheck:jni, which stays silent), and the option's mistakes are refused.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "host/headless.h"
#include "support/game_harness.h"
#include "support/scratch_dir.h"

namespace {

struct Result {
    int status = -1;
    std::vector<std::string> out;
    std::string err;
};

// A sanitizer build of the program needs what the JNI test executables build in: the JVM keeps its
// own signals, its never-freed allocations are not reported, and its (dynamic) thread-locals are
// not scanned (so what glib keeps only in a thread-local looks leaked).
std::string sanitizerSettings(const std::string& dir) {
#if defined(__SANITIZE_ADDRESS__)
    const std::string suppressions = dir + "/lsan.supp";
    fc::test::writeTextFile(suppressions, "leak:libjvm.so\nleak:libzip.so\nleak:libglib-2.0.so\n");
    return "ASAN_OPTIONS=handle_segv=0:handle_sigbus=0:handle_sigfpe=0:handle_sigill=0:allow_user_segv_"
           "handler=1 "
           "LSAN_OPTIONS=use_tls=0:print_suppressions=0:suppressions='" +
           suppressions + "' ";
#else
    (void)dir;
    return "";
#endif
}

Result run(const std::string& args, const std::string& stdinText = "", const std::string& env = "") {
    fc::test::ScratchDir dir;
    const std::string in = dir.path() + "/in.txt", err = dir.path() + "/err.txt";
    fc::test::writeTextFile(in, stdinText);
    Result r;
    const std::string command = sanitizerSettings(dir.path()) + env + " " + std::string(FOOTCLINIC_BIN) +
                                " --data-dir '" + dir.path() + "' " + args + " <'" + in + "' 2>'" + err + "'";
    FILE* p = ::popen(command.c_str(), "r");
    if (!p)
        return r;
    std::string text;
    char buf[4096];
    for (size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) text.append(buf, n);
    const int raw = ::pclose(p);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::istringstream lines(text);
    for (std::string l; std::getline(lines, l);) r.out.push_back(l);
    std::ifstream errFile(err);
    std::ostringstream errText;
    errText << errFile.rdbuf();
    r.err = errText.str();
    return r;
}

TEST(FootclinicJvmActivity, TheTitlesBackKeyAndTheLevelSelectionGoToTheJavaActivity) {
    const Result r = run("--headless --activity jvm --script -",
                         "wait 2\nkey back\nbridge\ntap 455.88 293.36\nwait 1.5\ntap 596 467\nwait 0.5\n"
                         "bridge\nlog\n");
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.out.size(), 3u);
    EXPECT_EQ(r.out[0], "{\"bridge\":[\"BackButtonClicked\"]}");
    EXPECT_EQ(r.out[1], "{\"bridge\":[\"showInterstitial\"]}");
    EXPECT_NE(r.out[2].find("runs in an embedded JVM, reached over JNI"), std::string::npos) << r.out[2];
    EXPECT_NE(r.out[2].find("show admob interstitial"), std::string::npos) << r.out[2];
    EXPECT_EQ(r.err, "");  // the JVM runs with -Xcheck:jni: any warning would be here
}

TEST(FootclinicJvmActivity, OptionMistakesAreRefused) {
    const struct {
        const char* args;
        const char* says;
    } cases[] = {
        {"--headless --activity jvmm --script -", "--activity wants stand-in or jvm, not \"jvmm\""},
        {"--headless --activity", "--activity needs a value"},
        {"--headless --activity jvm --activity-lacks showInterstitial --script -",
         "--activity-lacks leaves methods out of the stand-in activity, not the Java one"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        const Result r = run(c.args, "state\n");
        EXPECT_EQ(r.status, 2);
        EXPECT_TRUE(r.out.empty());
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    }
    // The stand-in stays the default and can be named.
    const Result r = run("--headless --activity stand-in --script -", "log\n");
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.out.size(), 1u);
    EXPECT_EQ(r.out[0].find("embedded JVM"), std::string::npos) << r.out[0];
}

// What keeps the JVM from starting, or its activity from loading, ends the run at once with a
// clear last line on stderr, and nothing of the JVM's among the answers on stdout.
TEST(FootclinicJvmActivity, AJvmOrActivityThatCannotStartIsRefused) {
    fc::test::ScratchDir dir;
    const std::string notAJar = dir.path() + "/damaged.jar";
    fc::test::writeTextFile(notAJar, "PK\x03\x04 not really a jar\n");
    const struct {
        std::string env;
        const char* says;
    } cases[] = {
        {"JAVA_TOOL_OPTIONS=-Xmx1k",
         "footclinic: --activity jvm: the Java VM could not start (its message is above)"},
        {"JAVA_HOME=/nonexistent",
         "footclinic: --activity jvm: no Java VM found (libjvm.so under JAVA_HOME=/nonexistent)"},
        {"_JAVA_OPTIONS=-Djava.class.path=" + dir.path() + "/missing.jar", "has no usable activity class"},
        {"_JAVA_OPTIONS=-Djava.class.path=" + notAJar, "has no usable activity class"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.env);
        const Result r = run("--headless --activity jvm --script -", "state\n", c.env);
        EXPECT_EQ(r.status, 1) << r.err;
        EXPECT_TRUE(r.out.empty()) << r.out.front();
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        EXPECT_EQ(r.err.back(), '\n');
        EXPECT_EQ(r.err.rfind("footclinic: "), r.err.rfind('\n', r.err.size() - 2) + 1)
            << "the last line is ours: " << r.err;
    }
}

// Stdout carries the answers and nothing else, whatever the JVM is told to print; a JVM that ends
// the run by itself (an option that only prints) ends it as a failure, with our line last.
TEST(FootclinicJvmActivity, WhatTheJvmPrintsNeverMixesWithTheAnswers) {
    const struct {
        const char* options;
        int status;
        const char* says;  // on stderr
    } cases[] = {
        {"-XX:+PrintVMOptions", 0, "VM option 'ErrorFile="},
        {"-XX:+PrintFlagsFinal", 0, "UseSerialGC"},
        {"-Xlog:help", 1,
         "footclinic: --activity jvm: the Java VM ended as it started, doing only what one of its options "
         "asked (its message is above); the game did not run\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.options);
        const Result r = run("--headless --activity jvm --script -", "state\nbridge\n",
                             std::string("JAVA_TOOL_OPTIONS=") + c.options);
        EXPECT_EQ(r.status, c.status) << r.err.substr(r.err.size() > 2000 ? r.err.size() - 2000 : 0);
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err.substr(0, 2000);
        if (c.status == 0) {
            ASSERT_EQ(r.out.size(), 2u);
            EXPECT_EQ(r.out[0].rfind("{\"scene\":", 0), 0u) << r.out[0];
            EXPECT_EQ(r.out[1], "{\"bridge\":[]}");
        } else {
            EXPECT_TRUE(r.out.empty()) << r.out.front();
            EXPECT_EQ(r.err.rfind("footclinic: "), r.err.rfind('\n', r.err.size() - 2) + 1)
                << "the last line is ours";
        }
    }
}

// The JVM crashing in the middle of a run (here a SIGSEGV from outside while the program waits for
// its script): the crash report goes to stderr and its file into the data folder, never stdout or
// the working folder; the run ends as a failure with our line last.
TEST(FootclinicJvmActivity, AJvmCrashReportsOnStderrAndInTheDataFolder) {
    fc::test::ScratchDir dir;
    const std::string data = dir.path() + "/data", work = dir.path() + "/work";
    ASSERT_EQ(::mkdir(data.c_str(), 0755), 0);
    ASSERT_EQ(::mkdir(work.c_str(), 0755), 0);
    const std::string out = dir.path() + "/out.txt", err = dir.path() + "/err.txt";
    int script[2];
    ASSERT_EQ(::pipe(script), 0);
    const std::string command = sanitizerSettings(dir.path()) + "exec " + FOOTCLINIC_BIN +
                                " --headless --activity jvm --data-dir '" + data + "' --script - >'" + out +
                                "' 2>'" + err + "'";
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        ::dup2(script[0], 0);
        ::close(script[0]);
        ::close(script[1]);
        if (::chdir(work.c_str()) != 0)
            ::_exit(126);
        ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(script[0]);
    ASSERT_EQ(::write(script[1], "state\n", 6), 6);
    // The JVM is up once the program's main thread reads its script (read, on descriptor 0).
    const std::string syscall = "/proc/" + std::to_string(pid) + "/syscall";
    bool reading = false;
    for (auto end = std::chrono::steady_clock::now() + std::chrono::seconds(120);
         !reading && std::chrono::steady_clock::now() < end;) {
        std::ifstream in(syscall);
        std::string number, fd;
        in >> number >> fd;
        reading = number == "0" && fd == "0x0";
        if (!reading)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ASSERT_TRUE(reading) << "the program never came to read its script (" << syscall << ")";
    ::kill(pid, SIGSEGV);
    int raw = 0;
    ASSERT_EQ(::waitpid(pid, &raw, 0), pid);
    ::close(script[1]);
    EXPECT_FALSE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << "the run ended as if it had worked";

    std::ifstream outFile(out), errFile(err);
    std::stringstream outText, errText;
    outText << outFile.rdbuf();
    errText << errFile.rdbuf();
    EXPECT_EQ(outText.str(), "");
    const std::string e = errText.str();
    EXPECT_NE(e.find("# A fatal error has been detected by the Java Runtime Environment"), std::string::npos)
        << e;
    ASSERT_FALSE(e.empty());
    EXPECT_EQ(e.substr(e.rfind('\n', e.size() - 2) + 1),
              "footclinic: the Java VM stopped the game (its message is above)\n");
    EXPECT_TRUE(std::filesystem::exists(data + "/hs_err_pid" + std::to_string(pid) + ".log"));
    EXPECT_TRUE(std::filesystem::is_empty(work)) << "the crash left a file in the working folder";
}

// The program needs no Java unless asked for the Java activity: the JVM is not linked in.
TEST(FootclinicJvmActivity, WithoutAJavaVmTheProgramStillRuns) {
    FILE* p = ::popen(("readelf -d " + std::string(FOOTCLINIC_BIN) + " 2>&1").c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string text;
    char buf[4096];
    for (size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) text.append(buf, n);
    if (::pclose(p) != 0)
        GTEST_SKIP() << "no readelf here";
    EXPECT_NE(text.find("(NEEDED)"), std::string::npos) << text;
    EXPECT_EQ(text.find("libjvm"), std::string::npos) << text;
    const Result help = run("--help", "", "JAVA_HOME=/nonexistent PATH=/nonexistent");
    EXPECT_EQ(help.status, 0) << help.err;
    EXPECT_FALSE(help.out.empty());
    const Result headless = run("--headless --script -", "state\n", "JAVA_HOME=/nonexistent");
    EXPECT_EQ(headless.status, 0) << headless.err;
    EXPECT_EQ(headless.out.size(), 1u);
}

}  // namespace
