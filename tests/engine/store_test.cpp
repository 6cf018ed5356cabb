// The key-value store against real files in a scratch folder: round trips, damaged and unreadable
// files, refused keys, atomic saving and where the file lives by default.
#include "engine/store.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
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

// Checks eng::Store from the outside: a test prepares bytes, links or permissions in its own
// scratch folder, builds a Store on a path there, then compares the values, the log lines and what
// is on disk. Loading happens in the constructor and saving in flush(), so many tests open a
// second Store on the same path to see what really reached the disk. Reads that might hang and
// steps that need an ordinary user run in forked children, which report back through exit codes.
// The size limit and environment helpers change state of the whole process and put it back in
// their destructors, so their scopes decide which calls are affected.
class StoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the six X characters in place, so it needs a writable string, and the
        // final name can be taken from tmpl only after the call.
        std::string tmpl = (fs::temp_directory_path() / "store-test-XXXXXX").string();
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        dir_ = tmpl;
    }
    void TearDown() override {
        // The error_code overloads keep cleanup from throwing. Permissions are reset on dir_
        // itself only, so a test that locks a folder inside it has to unlock that folder again
        // before remove_all can empty it.
        std::error_code ec;
        fs::permissions(dir_, fs::perms::owner_all, ec);
        fs::remove_all(dir_, ec);
    }

    std::string path(const std::string& name = "save.txt") const { return (dir_ / name).string(); }
    // Bytes go out by string length and untranslated, so embedded zero bytes and \r\n endings
    // reach the file exactly as the test spelled them.
    static void write(const std::string& file, const std::string& bytes) {
        std::ofstream out(file, std::ios::binary);
        out << bytes;
    }
    // A file that cannot be opened reads as an empty string rather than failing, so comparing with
    // the expected bytes also catches a missing file.
    static std::string read(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }

    // Runs `scenario` (0: all went well, else the step that did not) as this user, or as root in a
    // child process as "nobody", for whom file permissions apply.
    static constexpr int kCannotSwitchUser = 99;
    // The scenario returns a step number because gtest failures recorded in a forked child would
    // never reach the parent. Numbers must fit an exit status, 0 to 255, and stay clear of 99,
    // which is reserved for a failed switch of user.
    int asUserOtherThanRoot(const std::function<int()>& scenario) {
        if (::geteuid() != 0)
            return scenario();
        // mkdtemp creates the folder for its owner alone. Without this the child, once it is no
        // longer root, could not even reach the files inside.
        fs::permissions(dir_, fs::perms::all);
        pid_t pid = ::fork();
        if (pid == 0) {
            // The group has to change first: after setuid the process is no longer root and may
            // not call setgid. _exit ends the child without running the exit handlers and buffered
            // output it inherited from the test program.
            if (::setgid(65534) != 0 || ::setuid(65534) != 0)
                ::_exit(kCannotSwitchUser);
            ::_exit(scenario());
        }
        int status = 0;
        // A child killed by a signal has no exit status; it becomes -1, which differs from success
        // and from the reserved 99.
        if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
            return -1;
        return WEXITSTATUS(status);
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
        // The two ends of the int range catch a parser that reads the digits first and applies the
        // sign later: 2147483648 does not fit an int, although -2147483648 does.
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
    // The fallback of 5 tells a stored 0 from a missing key; with the default fallback of 0 both
    // would look the same.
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
    // Deleting the file turns it into a detector: if the next flush wrote anything, the file would
    // be back.
    fs::remove(file);
    store.setInt("A", 1);  // same value: no change
    ASSERT_TRUE(store.flush());
    EXPECT_FALSE(fs::exists(file));
}

TEST_F(StoreTest, HandEditedFilesStillRead) {
    const std::string file = path();
    // Each line bends the format in another way. For example "\tD=\t+7\t" must give D=7 once the
    // tabs are trimmed and the plus sign accepted, and C=0 must count although the text ends
    // without a newline.
    write(file,
          "\xef\xbb\xbf# my progress\r\n\r\nA=1\r\n  # indented comment\nB = -12 \n\tD=\t+7\t\n"
          "  E  =  3  \r\nC=0");  // a byte-order mark, spaces and tabs around, no final newline
    LogCapture log;
    eng::Store store(file);
    EXPECT_TRUE(log.lines.empty()) << log.all();
    EXPECT_EQ(store.values(),
              (std::map<std::string, int>{{"A", 1}, {"B", -12}, {"C", 0}, {"D", 7}, {"E", 3}}));
    EXPECT_FALSE(fs::exists(file + ".damaged")) << "nothing was damaged";
}

// One bad line costs that line only: the good keys are kept, each bad line is logged once, the file
// is kept as it was beside it, and the next flush writes it clean.
TEST_F(StoreTest, BadLinesAreSkippedAndTheGoodKeysKept) {
    struct Case {
        const char* name;
        // A std::string, not a char pointer, because one case holds a zero byte that would end a C
        // string early.
        std::string bytes;
        std::vector<std::string> reasons;  // one log line each, in order
    };
    // Reasons are matched as substrings. Line numbers start at 1 and count good lines too: in
    // "x\nA=1\n=5\n" the bad lines are 1 and 3. 2147483648 is INT_MAX plus one, the smallest value
    // that must be refused. The binary case passes its length of 8, four bytes for "A=1\n" and
    // four of junk, since the literal alone would stop at the zero byte.
    const Case cases[] = {
        {"garbage line", "A=1\nthis is not a pair\n", {"line 2: expected KEY=VALUE"}},
        {"truncated value", "A=1\nB=", {"line 2: expected an integer"}},
        {"not a number", "A=1\nB=12x\n", {"expected an integer for B"}},
        {"out of range", "A=1\nB=99999999999\n", {"out-of-range"}},
        {"just above int", "A=1\nB=2147483648\n", {"out-of-range"}},
        {"bad key", "A=1\nB C=1\n", {"expected a key"}},
        {"binary", std::string("A=1\n\x00\x13\xff\xfe", 8), {"byte 0x00"}},
        {"high bytes", "A=1\n\xc3\xa9=1\n", {"byte 0xc3"}},
        {"two bad lines", "x\nA=1\n=5\n", {"line 1: expected KEY=VALUE", "line 3: expected a key"}},
        {"escape bytes", "A=1\n\x1b[2J\n", {"byte 0x1b"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A file per case keeps the ".damaged" names apart; on a shared path a later case with
        // other bytes would get a numbered copy instead.
        const std::string file = path(std::string(c.name) + ".txt");
        write(file, c.bytes);
        LogCapture log;
        eng::Store store(file);
        EXPECT_EQ(store.getInt("A", -1), 1);
        // Looks in the map itself, because getInt would answer 0 for a missing B as well as for a
        // B wrongly stored as 0.
        EXPECT_EQ(store.values().count("B"), 0u);
        // Fatal on a mismatch because the loop below indexes log.lines by reason. It also relies
        // on the bad-line messages coming first, before the one about the copy.
        ASSERT_EQ(log.count("skipping that line"), static_cast<int>(c.reasons.size())) << log.all();
        for (size_t i = 0; i < c.reasons.size(); ++i) {
            EXPECT_NE(log.lines[i].find(file), std::string::npos) << log.lines[i];
            EXPECT_NE(log.lines[i].find(c.reasons[i]), std::string::npos) << log.lines[i];
            // Only printable ASCII, 0x20 to 0x7e, may reach the log, so raw bytes from a damaged
            // file, such as the escape sequence case, cannot act on a terminal. High bytes fail
            // this check whether char is signed or not.
            for (char ch : log.lines[i]) EXPECT_TRUE(ch >= 0x20 && ch < 0x7f) << log.lines[i];
        }
        EXPECT_EQ(log.count("copy of the damaged save file"), 1) << log.all();
        EXPECT_EQ(store.damagedCopy(), file + ".damaged");
        EXPECT_EQ(read(file + ".damaged"), c.bytes);

        // Nothing was set, yet the next flush replaces the damaged file, keeping the good key.
        ASSERT_TRUE(store.flush());
        std::map<std::string, int> parsed;
        EXPECT_TRUE(eng::Store::parse(read(file), &parsed));
        EXPECT_EQ(parsed, (std::map<std::string, int>{{"A", 1}}));
        EXPECT_EQ(read(file + ".damaged"), c.bytes) << "the copy outlives the save";
        // Emptied so that what follows comes from the reread alone; silence there shows that the
        // saved file no longer has a bad line.
        log.lines.clear();
        eng::Store reread(file);
        EXPECT_TRUE(log.lines.empty()) << log.all();
    }
}

TEST_F(StoreTest, ManyBadLinesAreLoggedUpToALimit) {
    const std::string file = path();
    std::string text = "A=1\n";
    for (int i = 0; i < 5000; ++i) text += "junk\n";
    write(file, text);
    LogCapture log;
    eng::Store store(file);
    EXPECT_EQ(store.getInt("A"), 1);
    // The summary speaks of 4990 more out of 5000 bad lines, which leaves 10 reported one by one.
    // The bound of 20 leaves room for those, the summary and the message about the copy.
    EXPECT_LT(log.lines.size(), 20u) << log.all();
    EXPECT_EQ(log.count("4990 more bad lines"), 1) << log.all();
}

// Runs `body` in a child process, so a read that never returns fails the test instead of hanging it.
// True when the child finished within the time.
bool finishesWithin(double seconds, const std::function<void()>& body) {
    pid_t pid = ::fork();
    if (pid == 0) {
        body();
        ::_exit(0);
    }
    // Counts polls of 10 ms, not seconds: a limit of 10 seconds gives 1000 rounds. WNOHANG makes
    // waitpid return 0 while the child still runs. A child that crashes in time counts as a
    // failure too.
    for (int waited = 0; waited < seconds * 100; ++waited) {
        int status = 0;
        if (::waitpid(pid, &status, WNOHANG) == pid)
            return WIFEXITED(status) && WEXITSTATUS(status) == 0;
        ::usleep(10000);
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    // The child has been killed and then waited for by now, so no stuck process or zombie outlives
    // the test.
    return false;
}

// Files that cannot be read whole are not read at all, never block, and are kept (as a second name
// for the same file) before the next save replaces them.
TEST_F(StoreTest, FilesThatCannotBeReadWholeAreKeptAndReplaced) {
    struct Case {
        const char* name;
        std::function<void(const std::string&)> make;
        const char* reason;
    };
    // Opening a fifo for reading normally blocks until a writer appears, and the two devices never
    // reach an end, so each would hang a plain read loop. The last case holds nothing but valid
    // lines, which leaves its size as the only reason to refuse it.
    const Case cases[] = {
        {"fifo", [](const std::string& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0644), 0); }, "not a regular file"},
        {"link to dev-zero", [](const std::string& f) { fs::create_symlink("/dev/zero", f); },
         "not a regular file"},
        {"link to dev-urandom", [](const std::string& f) { fs::create_symlink("/dev/urandom", f); },
         "not a regular file"},
        {"valid but too big",
         [](const std::string& f) {
             std::string text;
             // Stops at the first size above the limit, at most one 19-byte line over it, so the
             // boundary is tested closely.
             while (text.size() <= static_cast<size_t>(eng::Store::kMaxFileBytes))
                 text += "CH1_UNLOCK_2_KEY=1\n";
             write(f, text);
         },
         "larger than"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = path(std::string(c.name) + ".txt");
        c.make(file);
        struct stat before {};
        // lstat looks at a link itself; stat would follow it and give the inode of the device
        // instead.
        ASSERT_EQ(::lstat(file.c_str(), &before), 0);
        // The child shares the file system, so its probe can already have made the ".damaged"
        // name. The Store built next must then settle on that same name and not add a second one.
        EXPECT_TRUE(finishesWithin(10, [&] { eng::Store probe(file); })) << "reading the save hangs";

        LogCapture log;
        eng::Store store(file);
        EXPECT_TRUE(store.values().empty());
        EXPECT_EQ(log.count("cannot read " + file), 1) << log.all();
        EXPECT_EQ(log.count(c.reason), 1) << log.all();
        ASSERT_EQ(store.damagedCopy(), file + ".damaged") << log.all();
        struct stat copy {};
        ASSERT_EQ(::lstat((file + ".damaged").c_str(), &copy), 0);
        // An equal inode number means a second name was linked, not the bytes copied. Copying
        // would never finish for the endless devices.
        EXPECT_EQ(copy.st_ino, before.st_ino) << "the copy is the damaged file itself";

        store.setInt("B", 2);
        ASSERT_TRUE(store.flush()) << store.saveError();
        // Compares the whole file: the header line and B alone, with no CH1_UNLOCK_2_KEY from the
        // oversized file, because nothing of it may be taken over.
        EXPECT_EQ(read(file), "# saved by the game; one KEY=VALUE per line\nB=2\n");
        ASSERT_EQ(::lstat((file + ".damaged").c_str(), &copy), 0);
        EXPECT_EQ(copy.st_ino, before.st_ino);
    }
}

// Permission denied, for a user the permissions apply to. As "nobody" the file is someone else's
// (root's), so it cannot be linked either.
TEST_F(StoreTest, UnreadableFileIsKeptBeforeTheNextSave) {
    const std::string file = path();
    write(file, "CH1_UNLOCK_2_KEY=1\n");
    ::chmod(file.c_str(), 0);
    // 0 when all went as it should, else the step that did not.
    auto scenario = [&]() -> int {
        // Proves that permissions really apply to this user. If the file could be read anyway, the
        // steps below would test nothing, so this ends as step 10.
        if (::access(file.c_str(), R_OK) == 0)
            return 10;
        std::vector<std::string> lines;
        eng::setLogSink([&](const std::string& l) { lines.push_back(l); });
        eng::Store store(file);
        // The sink holds a reference to the local lines, so it has to be removed before the lambda
        // returns by any of its paths.
        eng::setLogSink({});
        int denied = 0;
        for (const auto& l : lines)
            denied += l.find("cannot read " + file + " (Permission denied)") != std::string::npos;
        if (denied != 1 || !store.values().empty())
            return 1;
        if (store.damagedCopy() != file + ".damaged")
            return 2;
        store.setInt("B", 1);
        if (!store.flush())
            return 3;
        if (eng::Store(file).values() != std::map<std::string, int>{{"B", 1}})
            return 4;
        return 0;
    };
    const int step = asUserOtherThanRoot(scenario);
    // Switching user can be refused even to root, for instance in a restricted container; that
    // says nothing about the store, so the test is skipped.
    if (step == kCannotSwitchUser)
        GTEST_SKIP() << "cannot run as nobody here";
    ASSERT_EQ(step, 0) << "failed at step " << step;
    ::chmod((file + ".damaged").c_str(), 0644);
    EXPECT_EQ(read(file + ".damaged"), "CH1_UNLOCK_2_KEY=1\n");
}

TEST_F(StoreTest, ALaterDamageKeepsTheEarlierCopy) {
    const std::string file = path();
    write(file, "A=1\nfirst damage\n");
    {
        eng::Store store(file);
        // Both stores load before anything is saved, so they see identical damage and must agree
        // on one copy. Only different damage, written further down, earns the name ".damaged.2".
        eng::Store again(file);  // a second start on the same damaged file keeps no second copy
        EXPECT_EQ(again.damagedCopy(), file + ".damaged");
        ASSERT_TRUE(again.flush());
    }
    EXPECT_FALSE(fs::exists(file + ".damaged.2"));
    write(file, "A=1\nsecond damage\n");
    {
        LogCapture log;
        eng::Store store(file);
        EXPECT_EQ(store.damagedCopy(), file + ".damaged.2");
        ASSERT_TRUE(store.flush());
    }
    EXPECT_EQ(read(file + ".damaged"), "A=1\nfirst damage\n");
    EXPECT_EQ(read(file + ".damaged.2"), "A=1\nsecond damage\n");
}

TEST_F(StoreTest, AFolderInThePlaceOfTheFileFailsEverySaveAndSaysWhy) {
    const std::string file = path("a-folder");
    fs::create_directory(file);
    LogCapture log;
    eng::Store store(file);
    EXPECT_TRUE(store.values().empty());
    EXPECT_EQ(log.count("it is a folder"), 1) << log.all();
    store.setInt("A", 1);
    // Drops the message from loading, so the single line expected next belongs to the failed
    // flush.
    log.lines.clear();
    EXPECT_FALSE(store.flush());
    ASSERT_EQ(log.lines.size(), 1u) << log.all();
    EXPECT_NE(log.lines[0].find(file), std::string::npos) << log.lines[0];
    // The error names the stage: the temporary file could be written, and only putting it in place
    // of the folder failed.
    EXPECT_NE(store.saveError().find("replacing the old file"), std::string::npos) << store.saveError();
    EXPECT_EQ(store.failedSaves(), 1);
    // The one entry left is the folder itself. A leftover temporary file or a ".damaged" copy
    // would make it two.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1)
        << "no temporary file left";

    fs::remove(file);
    ASSERT_TRUE(store.flush()) << "still unsaved, so the next flush writes";
    EXPECT_TRUE(store.saveError().empty());
    EXPECT_EQ(eng::Store(file).getInt("A"), 1);
}

// A missing file is what a first start looks like, so unlike an unreadable one it must not log
// anything.
TEST_F(StoreTest, MissingFileReadsAsNoKeysQuietly) {
    LogCapture log;
    eng::Store store(path("never-written.txt"));
    EXPECT_TRUE(store.values().empty());
    EXPECT_TRUE(log.lines.empty()) << log.all();
}

TEST_F(StoreTest, KeysThatCouldNotBeReadBackAreRefused) {
    // Saved as KEY=VALUE, these keys would come back changed or not at all: "#A" would turn into a
    // comment, and "A=B" set to 1 would give "A=B=1", where the key looks like A. The zero-byte
    // entry passes its length so that the string does not end after the A.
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
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir_)) names.push_back(e.path().filename().string());
    // Comparing the full list of names also rules out a stray ".damaged" file, not just a
    // temporary one.
    EXPECT_EQ(names, std::vector<std::string>{"save.txt"});
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::owner_read, fs::perms::owner_read);
}

// A link planted where the temporary file used to be, or any file by that name, is never written
// through; leftovers of a killed save are removed at the next start.
TEST_F(StoreTest, TemporaryFilesAreFreshAndLeftoversRemoved) {
    const std::string file = path();
    const std::string victim = path("victim.txt");
    write(victim, "precious\n");
    fs::create_symlink(victim, file + ".tmp");
    write(file + ".tmp-Ab12Cd", "A=5\n");  // a save killed before its rename
    LogCapture log;
    eng::Store store(file);
    // symlink_status asks about the link itself. A plain exists would follow it and report on
    // victim.txt, hiding whether the link was removed.
    EXPECT_FALSE(fs::exists(fs::symlink_status(file + ".tmp")));
    EXPECT_FALSE(fs::exists(file + ".tmp-Ab12Cd"));
    EXPECT_EQ(log.count("left by an interrupted save"), 2) << log.all();

    // Planted after the start: still not followed, the name is new each time.
    fs::create_symlink(victim, file + ".tmp");
    store.setInt("A", 1);
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(read(victim), "precious\n");
    // This start meets the second planted link. The read after it shows that cleaning up removes
    // the link and leaves its target whole.
    EXPECT_EQ(eng::Store(file).getInt("A"), 1);
    EXPECT_EQ(read(victim), "precious\n");
}

// Files may grow no larger than a few bytes, for any user: writing the temporary file fails.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &old_);
        // Going past the limit raises SIGXFSZ, which ends the process by default. Ignored, the
        // write fails with an error that the store can report. This comes before the limit is
        // lowered, and the destructor undoes both in reverse order.
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = old_;
        // Only the soft limit goes down. An ordinary user can raise it again up to the hard limit,
        // but could not restore a lowered hard limit.
        small.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &small);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldHandler_);
    }

private:
    rlimit old_{};
    void (*oldHandler_)(int) = nullptr;
};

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
    {
        // Eight bytes are fewer than the header line alone, so no save can fit. The limit covers
        // every file the process writes, so it ends with this block, before the retry.
        FileSizeLimit limit(8);
        LogCapture log;
        EXPECT_FALSE(store.flush());
        ASSERT_EQ(log.lines.size(), 1u) << log.all();
        EXPECT_NE(log.lines[0].find(file), std::string::npos) << log.lines[0];
        EXPECT_NE(log.lines[0].find("the next save tries again"), std::string::npos) << log.lines[0];
    }
    EXPECT_NE(store.saveError().find("writing the temporary file"), std::string::npos) << store.saveError();
    EXPECT_EQ(store.failedSaves(), 1);
    EXPECT_EQ(read(file), before);
    // The disk still says 1 while store holds 2 in memory; the failed save may lose neither of
    // them.
    EXPECT_EQ(eng::Store(file).getInt("A"), 1);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1)
        << "no temporary file left";

    ASSERT_TRUE(store.flush()) << "still unsaved, so the next flush writes";
    EXPECT_TRUE(store.saveError().empty());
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
    auto scenario = [&]() -> int {
        if (::access(folder.c_str(), W_OK) == 0)
            return 10;
        // Built before the sink is set, so lines collects only what flush reports. Mode 0555 still
        // lets the old save be found, but no new file can be created beside it.
        eng::Store store(file);
        store.setInt("A", 2);
        std::vector<std::string> lines;
        eng::setLogSink([&](const std::string& l) { lines.push_back(l); });
        const bool saved = store.flush();
        eng::setLogSink({});
        if (saved || lines.size() != 1 || store.saveError().find("Permission denied") == std::string::npos)
            return 1;
        return 0;
    };
    const int step = asUserOtherThanRoot(scenario);
    if (step == kCannotSwitchUser)
        GTEST_SKIP() << "cannot run as nobody here";
    ASSERT_EQ(step, 0) << "failed at step " << step;
    EXPECT_EQ(read(file), before);
    ::chmod(folder.c_str(), 0755);
}

TEST_F(StoreTest, FlushFailsWhenTheFolderCannotBeCreated) {
    // A regular file stands where a parent folder is needed, so creating "sub" fails for any user,
    // root included, and no change of user is needed.
    write(path("plain-file"), "x");
    eng::Store store(path("plain-file/sub/save.txt"));
    store.setInt("A", 1);
    LogCapture log;
    EXPECT_FALSE(store.flush());
    ASSERT_EQ(log.lines.size(), 1u) << log.all();
    EXPECT_NE(log.lines[0].find("plain-file/sub/save.txt"), std::string::npos) << log.lines[0];
    EXPECT_NE(store.saveError().find("creating its folder"), std::string::npos) << store.saveError();
}

// Sets or clears an environment variable for the life of the object.
class ScopedEnv {
public:
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
        // The old value is copied into a string at once, because the setenv below may invalidate
        // the pointer from getenv. No value clears the variable, while an empty string sets it to
        // empty; the path test needs both.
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
    // Only the pointer is kept, so the name must outlive the object; string literals do.
    const char* name_;
    // Empty when the variable did not exist before, so that the destructor clears it and does not
    // leave it set to nothing.
    std::optional<std::string> old_;
};

// Two instances started on one save, each opening something: a save merges the file in, so neither
// loses what the other saved, and a running one picks up the other's keys when it refreshes.
TEST_F(StoreTest, TwoInstancesOnOneFileKeepBothSaves) {
    const std::string file = path();
    write(file, "OLD=7\n");
    eng::Store one(file), two(file);
    one.setMergeRule(eng::Store::keepFlagSet);
    two.setMergeRule(eng::Store::keepFlagSet);
    one.setInt("CH1_UNLOCK_2_KEY", 1);
    ASSERT_TRUE(one.flush());
    two.setInt("CH2_UNLOCK_2_KEY", 1);
    two.setInt("CH1_UNLOCK_2_KEY", 0);  // a stale value never takes a flag back
    ASSERT_TRUE(two.flush());
    const std::map<std::string, int> both{{"CH1_UNLOCK_2_KEY", 1}, {"CH2_UNLOCK_2_KEY", 1}, {"OLD", 7}};
    EXPECT_EQ(eng::Store(file).values(), both);
    EXPECT_EQ(two.values(), both);

    EXPECT_EQ(one.getInt("CH2_UNLOCK_2_KEY"), 0);
    EXPECT_TRUE(one.refresh());
    EXPECT_EQ(one.getInt("CH2_UNLOCK_2_KEY"), 1);
    EXPECT_FALSE(one.refresh()) << "nothing new since";

    // Without a rule, a key set here wins and the others follow the file.
    eng::Store plain(file);
    plain.setInt("OLD", 3);
    two.setInt("CH2_UNLOCK_3_KEY", 1);
    ASSERT_TRUE(two.flush());
    ASSERT_TRUE(plain.flush());
    EXPECT_EQ(eng::Store(file).getInt("OLD"), 3);
    EXPECT_EQ(eng::Store(file).getInt("CH2_UNLOCK_3_KEY"), 1);
}

// A stray unlock value (hand-edited, damaged) meets the flags this run and another instance save:
// a 1 on either side wins, else the value set here, else the file's; nothing kept it from opening.
TEST_F(StoreTest, AStrayUnlockValueNeverOutlastsAOne) {
    struct Case {
        const char* name;
        const char* before;                  // the file when this run starts
        std::optional<int> setHere;          // what this run sets, if anything
        std::optional<std::string> between;  // what another instance saves meanwhile
        int saved;                           // the flag in the file after this run's save
    };
    const Case cases[] = {
        {"a stray 7, then level 1 completed here", "K=7\n", 1, std::nullopt, 1},
        {"a stray 7 left alone here", "K=7\n", std::nullopt, std::nullopt, 7},
        {"a stray -3 completed here", "K=-3\n", 1, std::nullopt, 1},
        {"completed here, a stray 7 saved meanwhile", "", 1, "K=7\n", 1},
        {"a 1 saved meanwhile over a stray 7 read here", "K=7\n", std::nullopt, "K=1\n", 1},
        {"a stale 0 set here over a 1 saved meanwhile", "K=0\n", 0, "K=1\n", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = path();
        write(file, c.before);
        eng::Store store(file);
        store.setMergeRule(eng::Store::keepFlagSet);
        if (c.setHere)
            store.setInt("K", *c.setHere);
        if (c.between)
            write(file, *c.between);
        store.setInt("OTHER", 1);  // something to save either way
        ASSERT_TRUE(store.flush()) << store.saveError();
        EXPECT_EQ(eng::Store(file).getInt("K"), c.saved);
        EXPECT_EQ(store.getInt("K"), c.saved);
    }
}

// progress.txt as a link (into a folder another program syncs, say): the save goes through to the
// file it leads to, written beside that file and renamed over it, and the link stays a link.
TEST_F(StoreTest, ASaveThroughALinkKeepsTheLink) {
    fs::create_directory(dir_ / "synced");
    fs::create_directory(dir_ / "game");
    const std::string link = path("game/progress.txt");
    const std::string target = path("synced/progress.txt");
    struct Case {
        const char* name;
        std::string linkTo;
        const char* before;  // the target's text; null: none yet
    };
    const Case cases[] = {
        {"a relative link", "../synced/progress.txt", "A=1\n"},
        {"an absolute link", target, "A=1\n"},
        {"a link to a file not made yet", "../synced/progress.txt", nullptr},
        {"a link to a link", "../synced/hop", "A=1\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(link);
        fs::remove(target);
        fs::remove(path("synced/hop"));
        fs::create_symlink(c.linkTo, link);
        fs::create_symlink("progress.txt", path("synced/hop"));
        if (c.before)
            write(target, c.before);
        LogCapture log;
        eng::Store store(link);
        EXPECT_EQ(store.getInt("A"), c.before ? 1 : 0);
        store.setInt("B", 1);
        ASSERT_TRUE(store.flush()) << store.saveError();
        ASSERT_TRUE(fs::is_symlink(link)) << "the link was replaced";
        EXPECT_EQ(fs::read_symlink(link).string(), c.linkTo);
        std::map<std::string, int> want{{"B", 1}};
        if (c.before)
            want["A"] = 1;
        EXPECT_EQ(eng::Store(target).values(), want);
        EXPECT_EQ(eng::Store(link).values(), want);
        EXPECT_TRUE(log.lines.empty()) << log.all();
        size_t entries = 0;
        for (const char* folder : {"game", "synced"})
            entries += std::distance(fs::directory_iterator(dir_ / folder), fs::directory_iterator());
        EXPECT_EQ(entries, 3u) << "a temporary file was left";
    }

    // A link leading into a folder that does not exist cannot be saved through: the save says so
    // and leaves the link as it is.
    fs::remove(link);
    fs::create_symlink("../nowhere/progress.txt", link);
    eng::Store lost(link);
    lost.setInt("B", 1);
    LogCapture log;
    EXPECT_FALSE(lost.flush());
    EXPECT_NE(lost.saveError().find("saving through the link to"), std::string::npos) << lost.saveError();
    EXPECT_TRUE(fs::is_symlink(link));
    // Nor can a loop of links.
    fs::remove(link);
    fs::create_symlink("progress.txt", link);
    eng::Store loop(link);
    loop.setInt("B", 1);
    EXPECT_FALSE(loop.flush());
    EXPECT_NE(loop.saveError().find("loop of links"), std::string::npos) << loop.saveError();
    EXPECT_TRUE(fs::is_symlink(link));
}

// A temporary file is another instance's save in progress while that instance holds the folder;
// only old ones are a dead save's then. With the folder free, all are.
TEST_F(StoreTest, AStartRemovesOnlyTemporaryFilesNoSaveIsWriting) {
    const std::string file = path();
    write(file + ".tmp-fresh1", "A=1\n");
    write(file + ".tmp-old123", "A=1\n");
    const auto old = fs::file_time_type::clock::now() - std::chrono::minutes(5);
    fs::last_write_time(file + ".tmp-old123", old);
    {
        int fd = ::open(dir_.c_str(), O_RDONLY | O_DIRECTORY);
        ASSERT_EQ(::flock(fd, LOCK_EX), 0);  // another instance in the middle of a save
        eng::Store starting(file);
        EXPECT_TRUE(fs::exists(file + ".tmp-fresh1")) << "a save in progress was removed";
        EXPECT_FALSE(fs::exists(file + ".tmp-old123"));
        ::close(fd);
    }
    eng::Store later(file);
    EXPECT_FALSE(fs::exists(file + ".tmp-fresh1"));
}

// Damage after damage: copies stay bounded, the oldest goes first, and a save always goes through.
TEST_F(StoreTest, ManyDamagedFilesNeverStopASave) {
    const std::string file = path();
    for (int n = 1; n <= eng::Store::kMaxDamagedCopies + 3; ++n) {
        SCOPED_TRACE(n);
        write(file, "A=1\ndamage " + std::to_string(n) + "\n");
        LogCapture log;
        eng::Store store(file);
        store.setInt("B", n);
        ASSERT_TRUE(store.flush()) << store.saveError() << "\n" << log.all();
        EXPECT_EQ(eng::Store(file).getInt("B"), n);
    }
    int copies = 0;
    for (const auto& e : fs::directory_iterator(dir_))
        copies += e.path().filename().string().find(".damaged") != std::string::npos;
    EXPECT_EQ(copies, eng::Store::kMaxDamagedCopies);
    EXPECT_EQ(read(file + ".damaged"), "A=1\ndamage 4\n") << "the three oldest went";
    EXPECT_EQ(read(file + ".damaged.20"), "A=1\ndamage 23\n") << "the newest has the last number";
}

// Every copy name taken, one of them by a folder (and one by a link): the folder and the link stay
// as they are, the oldest copy that is a file goes, and the save goes through.
TEST_F(StoreTest, AFolderAmongTheDamagedCopiesNeverStopsASave) {
    const std::string file = path();
    fs::create_directory(file + ".damaged");
    write(path("elsewhere.txt"), "not ours\n");
    fs::create_symlink("elsewhere.txt", file + ".damaged.7");
    for (int n = 2; n <= eng::Store::kMaxDamagedCopies; ++n)
        if (n != 7)
            write(file + ".damaged." + std::to_string(n), "copy " + std::to_string(n) + "\n");
    write(file, "A=1\nnew damage\n");
    LogCapture log;
    eng::Store store(file);
    store.setInt("B", 1);
    ASSERT_TRUE(store.flush()) << store.saveError() << "\n" << log.all();
    EXPECT_EQ(eng::Store(file).values(), (std::map<std::string, int>{{"A", 1}, {"B", 1}}));
    EXPECT_TRUE(fs::is_directory(fs::symlink_status(file + ".damaged")));
    EXPECT_TRUE(fs::is_symlink(file + ".damaged.7"));
    EXPECT_EQ(read(path("elsewhere.txt")), "not ours\n");
    EXPECT_EQ(read(file + ".damaged.2"), "copy 3\n") << "the oldest file went, the next moved down";
    EXPECT_EQ(read(file + ".damaged.6"), "copy 8\n") << "over the link's number";
    EXPECT_EQ(read(file + ".damaged.19"), "copy 20\n");
    EXPECT_EQ(read(file + ".damaged.20"), "A=1\nnew damage\n");
}

// A valid file just under the limit, with keys nobody here uses: the save stays readable whole,
// keeps the keys in use and the old file.
TEST_F(StoreTest, ASaveNeverWritesAFileTooBigToReadBack) {
    const std::string file = path();
    std::string text;
    for (int i = 0; text.size() < static_cast<size_t>(eng::Store::kMaxFileBytes) - 40; ++i)
        text += "K" + std::to_string(100000 + i) + "=1\n";
    write(file, text);
    ASSERT_LE(text.size(), static_cast<size_t>(eng::Store::kMaxFileBytes));
    eng::Store store(file);
    ASSERT_FALSE(store.values().empty());
    EXPECT_EQ(store.getInt("K100000"), 1);
    store.setInt("CH1_UNLOCK_2_KEY", 1);
    store.setInt("CH1_UNLOCK_3_KEY", 1);
    LogCapture log;
    ASSERT_TRUE(store.flush()) << store.saveError();
    std::string saved, why;
    ASSERT_EQ(eng::Store::readFile(file, &saved, &why), eng::Store::ReadResult::Ok) << why;
    std::map<std::string, int> values;
    ASSERT_TRUE(eng::Store::parse(saved, &values));
    EXPECT_EQ(values["CH1_UNLOCK_2_KEY"], 1);
    EXPECT_EQ(values["CH1_UNLOCK_3_KEY"], 1);
    EXPECT_EQ(values["K100000"], 1) << "a key read here is kept";
    EXPECT_EQ(log.count("unused keys"), 1) << log.all();
    EXPECT_EQ(read(store.damagedCopy()), text) << "what was left out is kept in the old file";
}

TEST_F(StoreTest, LoneCarriageReturnsEndLines) {
    std::map<std::string, int> values;
    EXPECT_TRUE(eng::Store::parse("A=1\rB=2\r\rC=3\r\nD=4", &values));
    EXPECT_EQ(values, (std::map<std::string, int>{{"A", 1}, {"B", 2}, {"C", 3}, {"D", 4}}));
}

// A copy elsewhere that refuses the save (the page's storage when full): the save fails, says
// why, and the next one tries again.
TEST_F(StoreTest, AMirrorThatRefusesFailsTheSave) {
    const std::string file = path();
    eng::Store store(file);
    std::string refusal = "the browser's storage is full";
    int pulls = 0;
    store.setMirror({[&] { ++pulls; }, [&] { return refusal; }});
    store.setInt("A", 1);
    EXPECT_FALSE(store.flush());
    EXPECT_EQ(store.saveError(), refusal);
    EXPECT_EQ(store.failedSaves(), 1);
    refusal.clear();
    EXPECT_TRUE(store.flush()) << "still unsaved, so the next flush writes";
    EXPECT_TRUE(store.saveError().empty());
    EXPECT_EQ(pulls, 2);
}

TEST(StorePath, FollowsTheXdgRules) {
    struct Case {
        std::optional<std::string> xdg, home;
        std::string expected;
    };
    // A trailing slash must not be doubled, and an empty or relative XDG_DATA_HOME counts as
    // unset: "relative/data" with HOME "/home/pat" gives
    // "/home/pat/.local/share/footclinic/save.txt". With neither variable the path starts from the
    // current folder.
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
        // Both variables are set for each case, so the result does not depend on the machine's own
        // environment, and both are restored before the next round.
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        ScopedEnv home("HOME", c.home);
        EXPECT_EQ(eng::Store::defaultPath("footclinic", "save.txt"), c.expected);
    }
}

}  // namespace
