// The key-value store against real files in a scratch folder: round trips, damaged files, refused
// keys, atomic saving and where the file lives by default.
#include "engine/store.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "core_fixture.h"
#include "engine/log.h"

namespace fs = std::filesystem;

namespace {

using LogCapture = coretest::LogLines;

class StoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "store-test-XXXXXX").string();
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        dir_ = tmpl;
    }
    void TearDown() override {
        std::error_code ec;
        fs::permissions(dir_, fs::perms::owner_all, ec);
        fs::remove_all(dir_, ec);
    }

    std::string path(const std::string& name = "save.txt") const { return (dir_ / name).string(); }
    static void write(const std::string& file, const std::string& bytes) {
        std::ofstream out(file, std::ios::binary);
        out << bytes;
    }
    static std::string read(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }

    fs::path dir_;
};

TEST_F(StoreTest, RoundTripThroughARealFile) {
    const std::string file = path("footclinic/progress/save.txt");  // folders do not exist yet
    LogCapture log;
    {
        eng::Store store(file);
        EXPECT_TRUE(store.values().empty());
        EXPECT_EQ(store.getInt("CH1_UNLOCK_2_KEY"), 0);
        EXPECT_EQ(store.getInt("CH1_UNLOCK_2_KEY", 7), 7);
        ASSERT_TRUE(store.setInt("CH1_UNLOCK_2_KEY", 1));
        ASSERT_TRUE(store.setInt("CH2_UNLOCK_6_KEY", 0));
        ASSERT_TRUE(store.setInt("lowest", INT_MIN));
        ASSERT_TRUE(store.setInt("highest", INT_MAX));
        ASSERT_TRUE(store.flush());
    }
    EXPECT_TRUE(log.lines.empty()) << log.all();

    const std::string text = read(file);
    EXPECT_NE(text.find("CH1_UNLOCK_2_KEY=1\n"), std::string::npos) << text;
    EXPECT_NE(text.find("lowest=-2147483648\n"), std::string::npos) << text;

    eng::Store again(file);
    EXPECT_EQ(again.getInt("CH1_UNLOCK_2_KEY"), 1);
    EXPECT_EQ(again.getInt("CH2_UNLOCK_6_KEY", 5), 0);
    EXPECT_EQ(again.getInt("lowest"), INT_MIN);
    EXPECT_EQ(again.getInt("highest"), INT_MAX);
    EXPECT_EQ(again.values().size(), 4u);
    EXPECT_TRUE(log.lines.empty()) << log.all();
}

TEST_F(StoreTest, FlushWritesOnlyWhenSomethingChanged) {
    const std::string file = path();
    eng::Store store(file);
    ASSERT_TRUE(store.flush());
    EXPECT_FALSE(fs::exists(file)) << "nothing to save yet";

    store.setInt("A", 1);
    ASSERT_TRUE(store.flush());
    ASSERT_TRUE(fs::exists(file));
    fs::remove(file);
    store.setInt("A", 1);  // same value: no change
    ASSERT_TRUE(store.flush());
    EXPECT_FALSE(fs::exists(file));
}

TEST_F(StoreTest, HandEditedFilesStillRead) {
    const std::string file = path();
    write(file, "# my progress\r\n\r\nA=1\r\n  # indented comment\nB=-12\n\nC=0");  // no final newline
    LogCapture log;
    eng::Store store(file);
    EXPECT_TRUE(log.lines.empty()) << log.all();
    EXPECT_EQ(store.getInt("A"), 1);
    EXPECT_EQ(store.getInt("B"), -12);
    EXPECT_EQ(store.getInt("C", 9), 0);
}

TEST_F(StoreTest, DamagedFileReadsAsNoKeysWithOneWarningAndIsRewrittenClean) {
    struct Case {
        const char* name;
        std::string bytes;
        const char* reason;  // part of the warning
    };
    const Case cases[] = {
        {"garbage line", "A=1\nthis is not a pair\nB=2\n", "line 2: expected KEY=VALUE"},
        {"truncated value", "A=1\nB=", "line 2: expected an integer"},
        {"not a number", "A=12x\n", "expected an integer for A"},
        {"out of range", "A=1\nB=99999999999\n", "out-of-range"},
        {"just above int", "A=2147483648\n", "out-of-range"},
        {"bad key", "A B=1\n", "expected a key"},
        {"binary", std::string("A=1\n\x00\x13\xff\xfe", 8), "byte 0x00"},
        {"high bytes", "A=1\n\xc3\xa9=1\n", "byte 0xc3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = path(std::string(c.name) + ".txt");
        write(file, c.bytes);
        LogCapture log;
        eng::Store store(file);
        EXPECT_TRUE(store.values().empty());
        EXPECT_EQ(store.getInt("A", -1), -1);
        ASSERT_EQ(log.lines.size(), 1u) << log.all();
        EXPECT_NE(log.lines[0].find(file), std::string::npos) << log.lines[0];
        EXPECT_NE(log.lines[0].find(c.reason), std::string::npos) << log.lines[0];

        // Nothing was set, yet the next flush replaces the damaged file.
        ASSERT_TRUE(store.flush());
        std::map<std::string, int> parsed;
        std::string error;
        EXPECT_TRUE(eng::Store::parse(read(file), &parsed, &error)) << error;
        EXPECT_TRUE(parsed.empty());
        log.lines.clear();
        eng::Store reread(file);
        EXPECT_TRUE(log.lines.empty()) << log.all();
    }
}

TEST_F(StoreTest, UnreadableFileReadsAsNoKeysWithOneWarning) {
    const std::string file = path("a-folder");
    fs::create_directory(file);
    LogCapture log;
    eng::Store store(file);
    EXPECT_TRUE(store.values().empty());
    ASSERT_EQ(log.lines.size(), 1u) << log.all();
    EXPECT_NE(log.lines[0].find(file), std::string::npos) << log.lines[0];
}

TEST_F(StoreTest, MissingFileReadsAsNoKeysQuietly) {
    LogCapture log;
    eng::Store store(path("never-written.txt"));
    EXPECT_TRUE(store.values().empty());
    EXPECT_TRUE(log.lines.empty()) << log.all();
}

TEST_F(StoreTest, KeysThatCouldNotBeReadBackAreRefused) {
    const std::string bad[] = {"",
                               " ",
                               "A B",
                               "A=B",
                               "#A",
                               "A#",
                               "A\nB",
                               "A\rB",
                               "A\tB",
                               "\xc3\xa9t\xc3\xa9",
                               std::string("A\0B", 3),
                               "A\x7f"};
    eng::Store store(path());
    for (const std::string& key : bad) {
        SCOPED_TRACE(::testing::PrintToString(key));
        EXPECT_FALSE(eng::Store::isValidKey(key));
        LogCapture log;
        EXPECT_FALSE(store.setInt(key, 1));
        ASSERT_EQ(log.lines.size(), 1u) << log.all();
        EXPECT_EQ(log.lines[0].find('\n'), std::string::npos) << "the error stays on one line";
    }
    EXPECT_TRUE(store.values().empty());

    for (const char* key : {"CH1_UNLOCK_2_KEY", "a.b-c", "x"})
        EXPECT_TRUE(eng::Store::isValidKey(key)) << key;
}

TEST_F(StoreTest, FlushLeavesNoTemporaryFile) {
    const std::string file = path();
    eng::Store store(file);
    store.setInt("A", 1);
    ASSERT_TRUE(store.flush());
    EXPECT_FALSE(fs::exists(file + ".tmp"));
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::owner_read, fs::perms::owner_read);
}

TEST_F(StoreTest, FailedFlushKeepsTheOldFileAndRetriesLater) {
    const std::string file = path();
    {
        eng::Store first(file);
        first.setInt("A", 1);
        ASSERT_TRUE(first.flush());
    }
    const std::string before = read(file);

    eng::Store store(file);
    store.setInt("A", 2);
    // Something in the way of the temporary file: the write fails before the old file is touched.
    fs::create_directory(file + ".tmp");
    {
        LogCapture log;
        EXPECT_FALSE(store.flush());
        ASSERT_EQ(log.lines.size(), 1u) << log.all();
        EXPECT_NE(log.lines[0].find(file), std::string::npos) << log.lines[0];
    }
    EXPECT_EQ(read(file), before);
    EXPECT_EQ(eng::Store(file).getInt("A"), 1);

    fs::remove(file + ".tmp");
    ASSERT_TRUE(store.flush()) << "still unsaved, so the next flush writes";
    EXPECT_EQ(eng::Store(file).getInt("A"), 2);
}

TEST_F(StoreTest, ReadOnlyFolderMakesFlushFailAndKeepsTheOldFile) {
    const std::string folder = path("locked");
    const std::string file = folder + "/save.txt";
    {
        eng::Store first(file);
        first.setInt("A", 1);
        ASSERT_TRUE(first.flush());
    }
    const std::string before = read(file);
    ::chmod(folder.c_str(), 0555);
    if (::access(folder.c_str(), W_OK) == 0) {
        ::chmod(folder.c_str(), 0755);
        GTEST_SKIP() << "permissions are not enforced for this user (root)";
    }
    eng::Store store(file);
    store.setInt("A", 2);
    LogCapture log;
    EXPECT_FALSE(store.flush());
    EXPECT_EQ(log.lines.size(), 1u) << log.all();
    EXPECT_EQ(read(file), before);
    ::chmod(folder.c_str(), 0755);
}

// The same failure for any user, root included: the temporary file's name is taken by a folder.
TEST_F(StoreTest, FlushThatCannotWriteItsTemporaryFileFailsAndKeepsTheOldFile) {
    const std::string file = path("save.txt");
    {
        eng::Store first(file);
        first.setInt("A", 1);
        ASSERT_TRUE(first.flush());
    }
    const std::string before = read(file);
    ASSERT_EQ(::mkdir((file + ".tmp").c_str(), 0755), 0);
    eng::Store store(file);
    store.setInt("A", 2);
    LogCapture log;
    EXPECT_FALSE(store.flush());
    EXPECT_EQ(log.lines.size(), 1u) << log.all();
    EXPECT_EQ(read(file), before);
    EXPECT_EQ(eng::Store(file).getInt("A"), 1);
}

TEST_F(StoreTest, FlushFailsWhenTheFolderCannotBeCreated) {
    write(path("plain-file"), "x");
    eng::Store store(path("plain-file/sub/save.txt"));
    store.setInt("A", 1);
    LogCapture log;
    EXPECT_FALSE(store.flush());
    ASSERT_EQ(log.lines.size(), 1u) << log.all();
    EXPECT_NE(log.lines[0].find("plain-file/sub/save.txt"), std::string::npos) << log.lines[0];
}

// Sets or clears an environment variable for the life of the object.
class ScopedEnv {
public:
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = std::getenv(name))
            old_ = old;
        if (value) {
            ::setenv(name, value->c_str(), 1);
        } else {
            ::unsetenv(name);
        }
    }
    ~ScopedEnv() {
        if (old_) {
            ::setenv(name_, old_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(StorePath, FollowsTheXdgRules) {
    struct Case {
        std::optional<std::string> xdg, home;
        std::string expected;
    };
    const Case cases[] = {
        {"/data/xdg", "/home/pat", "/data/xdg/footclinic/save.txt"},
        {"/data/xdg/", "/home/pat", "/data/xdg/footclinic/save.txt"},
        {std::nullopt, "/home/pat", "/home/pat/.local/share/footclinic/save.txt"},
        {"", "/home/pat", "/home/pat/.local/share/footclinic/save.txt"},
        {"relative/data", "/home/pat", "/home/pat/.local/share/footclinic/save.txt"},  // must be absolute
        {std::nullopt, std::nullopt, "./footclinic/save.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        ScopedEnv home("HOME", c.home);
        EXPECT_EQ(eng::Store::defaultPath("footclinic", "save.txt"), c.expected);
    }
}

}  // namespace
