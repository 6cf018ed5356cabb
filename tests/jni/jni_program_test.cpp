// `footclinic --activity jvm`, the real program: the game's bridge calls go to the Java activity in
// its embedded JVM (run with -Xcheck:jni, which stays silent), and the option's mistakes are refused.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "host/headless.h"
#include "support/game_harness.h"

namespace {

struct Result {
    int status = -1;
    std::vector<std::string> out;
    std::string err;
};

// A sanitizer build of the program needs what the JNI test executables build in: the JVM keeps its
// own signals, and its never-freed allocations are not reported.
std::string sanitizerSettings(const std::string& dir) {
#if defined(__SANITIZE_ADDRESS__)
    const std::string suppressions = dir + "/lsan.supp";
    fc::test::writeTextFile(suppressions, "leak:libjvm.so\nleak:libzip.so\n");
    return "ASAN_OPTIONS=handle_segv=0:handle_sigbus=0:handle_sigfpe=0:handle_sigill=0:allow_user_segv_"
           "handler=1 "
           "LSAN_OPTIONS=print_suppressions=0:suppressions='" +
           suppressions + "' ";
#else
    (void)dir;
    return "";
#endif
}

Result run(const std::string& args, const std::string& stdinText = "") {
    fc::TempDir dir;
    const std::string in = dir.path() + "/in.txt", err = dir.path() + "/err.txt";
    fc::test::writeTextFile(in, stdinText);
    Result r;
    const std::string command = sanitizerSettings(dir.path()) + std::string(FOOTCLINIC_BIN) +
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

}  // namespace
