// The program's command line.
#include "host/options.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace {

// Checks the command line and the folders it leads to, without starting a game. parseOptions
// either fills a HostOptions or returns false with a reason, of which the tests look for a telling
// part. The art folder comes from the option, then from FOOTCLINIC_ASSETS, then from a built-in
// default, and checkAssetDir looks at the disk to say what is wrong with a folder.
TEST(Options, WindowByDefault) {
    fc::HostOptions o;
    std::string err;
    ASSERT_TRUE(fc::parseOptions({}, &o, &err));
    EXPECT_FALSE(o.headless);
    EXPECT_EQ(o.screen, eng::Size(768, 1024));
    EXPECT_FALSE(o.screenGiven);
    EXPECT_TRUE(o.dataDir.empty());
    EXPECT_FALSE(o.adPlacard);
    EXPECT_FALSE(o.verbose);
    // The same object is parsed into again, so each check covers just the options of the latest
    // call.
    ASSERT_TRUE(fc::parseOptions({"--ad-placard", "--verbose"}, &o, &err));
    EXPECT_TRUE(o.adPlacard);
    EXPECT_TRUE(o.verbose);
    ASSERT_TRUE(fc::parseOptions({"--record", "session.txt"}, &o, &err));
    EXPECT_EQ(o.record, "session.txt");
}

TEST(Options, HeadlessWithEverything) {
    fc::HostOptions o;
    std::string err;
    ASSERT_TRUE(fc::parseOptions(
        {"--headless", "--script", "-", "--screen", "1080x1920", "--data-dir", "d/", "--activity-lacks",
         "showInterstitial", "--activity-lacks", "BackButtonClicked", "--assets", "art", "--verbose"},
        &o, &err))
        << err;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.script, "-");
    EXPECT_EQ(o.screen, eng::Size(1080, 1920));
    // The option may be repeated; the names are kept in the order given.
    EXPECT_EQ(o.activityLacks, (std::vector<std::string>{"showInterstitial", "BackButtonClicked"}));
    EXPECT_EQ(fc::resolveAssetDir(o), "art");
    // The slash in "d/" is not doubled.
    EXPECT_EQ(fc::storePathFor(o.dataDir), "d/progress.txt");
    EXPECT_TRUE(o.verbose);
}

TEST(Options, BadCommandLinesAreRefusedWithAReason) {
    // Method names must match exactly, case included. "showInterstial" is refused because it is
    // not the real spelling, so correcting it would break its case.
    const struct {
        std::vector<std::string> args;
        const char* reason;
    } cases[] = {
        {{"--bogus"}, "unknown option"},
        {{"--headless"}, "--headless needs --script"},
        {{"--script", "s.txt"}, "only with --headless"},
        {{"--headless", "--script"}, "needs a value"},
        {{"--headless", "--script", "-", "--screen", "768"}, "WIDTHxHEIGHT"},
        {{"--headless", "--script", "-", "--screen", "0x10"}, "WIDTHxHEIGHT"},
        {{"--headless", "--script", "-", "--screen", "10x-5"}, "WIDTHxHEIGHT"},
        {{"--headless", "--script", "-", "--screen", "99999x10"}, "WIDTHxHEIGHT"},
        {{"--data-dir", ""}, "needs a folder"},
        {{"--activity-lacks"}, "needs a value"},
        {{"--activity-lacks", "showInterstial"}, "not one of the activity's methods"},
        {{"--activity-lacks", "backbuttonclicked"}, "not one of the activity's methods"},
        {{"--headless", "--script", "-", "--ad-placard"}, "--ad-placard is for the window"},
        {{"--headless", "--script", "-", "--record", "s.txt"}, "--record is for the window"},
        {{"--record", ""}, "--record needs a file name"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        fc::HostOptions o;
        std::string err;
        EXPECT_FALSE(fc::parseOptions(c.args, &o, &err));
        EXPECT_NE(err.find(c.reason), std::string::npos) << err;
    }
}

TEST(Options, AssetsFromTheEnvironmentUnlessGiven) {
    fc::HostOptions o;
    ::setenv("FOOTCLINIC_ASSETS", "from-env", 1);
    // These are EXPECT checks, so a failure still reaches the unsetenv below and the variable does
    // not leak into later tests.
    EXPECT_EQ(fc::resolveAssetDir(o), "from-env");
    o.assets = "given";
    // The variable is still set here, which shows that the option wins.
    EXPECT_EQ(fc::resolveAssetDir(o), "given");
    ::unsetenv("FOOTCLINIC_ASSETS");
    o.assets.clear();
    EXPECT_NE(fc::resolveAssetDir(o), "from-env");  // the built-in folder
}

}  // namespace

namespace {

// What stands where the art should be decides the message: nothing there, or not a folder.
TEST(Options, AssetsThatAreNoFolderAreNamedSo) {
    // mkdtemp writes the final name over the X's, so this must be a writable array, not a pointer
    // to a literal.
    char tmpl[] = "/tmp/assets-test-XXXXXX";
    ASSERT_NE(::mkdtemp(tmpl), nullptr);
    const std::string dir = tmpl;
    // Opening a FIFO to read blocks until a writer comes, so a check that opened the path first
    // would hang here.
    ASSERT_EQ(::mkfifo((dir + "/fifo").c_str(), 0644), 0);
    const std::pair<std::string, const char*> cases[] = {
        {dir + "/missing", "does not exist"},
        {dir + "/fifo", "is not a folder"},
        {"/dev/null", "is not a folder"},
        {dir, "holds no game art"},
    };
    for (const auto& [path, says] : cases) {
        std::string err;
        // The last case is a real folder holding only the FIFO, so it gets past the folder test
        // and fails for want of art.
        EXPECT_FALSE(fc::checkAssetDir(path, &err)) << path;
        EXPECT_NE(err.find(says), std::string::npos) << path << ": " << err;
    }
    ::unlink((dir + "/fifo").c_str());
    ::rmdir(dir.c_str());
}

}  // namespace
