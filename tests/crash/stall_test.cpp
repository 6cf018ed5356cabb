// Two instances of the game on one save while one of them stalls in the middle of its save (stopped
// as Ctrl+Z or a debugger would stop it, longer than the other waits for the lock): the other saves
// its unlock meanwhile, and the stalled one, going on, keeps it. Each waits on what the other does
// (a line, a stop, an exit) and says which never came.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <thread>

#include "engine/store.h"
#include "host/headless.h"

namespace {

struct Child {
    pid_t pid = -1;
    int out = -1;  // its standard output
};

Child startStallChild(const std::string& dir, const char* patient, bool stall) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0)
        return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(fds[1], STDOUT_FILENO);
        if (stall)
            ::execl(STALL_CHILD, STALL_CHILD, dir.c_str(), patient, "stall", static_cast<char*>(nullptr));
        else
            ::execl(STALL_CHILD, STALL_CHILD, dir.c_str(), patient, static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(fds[1]);
    return {pid, fds[0]};
}

// Everything the child writes until `line` has come, or empty after `seconds`.
std::string readUntil(int fd, const std::string& line, int seconds) {
    std::string got;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (got.find(line) == std::string::npos) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return {};
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(left.count())) <= 0)
            continue;
        char buf[256];
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n <= 0)
            return {};  // it ended without saying it
        got.append(buf, static_cast<size_t>(n));
    }
    return got;
}

// The child's wait status once it stopped (WUNTRACED) or exited, or -1 after `seconds`.
int waitFor(pid_t pid, int options, int seconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    int status = 0;
    while (std::chrono::steady_clock::now() < until) {
        const pid_t got = ::waitpid(pid, &status, options | WNOHANG);
        if (got == pid)
            return status;
        if (got < 0)
            return -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return -1;
}

// Starts an instance that saves patient 1's unlock and stops itself just before its save replaces
// the file. Empty once it has stopped there, else which of the two never came.
std::string startStalled(const std::string& dir, Child* stalled) {
    *stalled = startStallChild(dir, "1", true);
    if (stalled->pid <= 0)
        return "the instance could not be started";
    if (readUntil(stalled->out, "replacing\n", 120).empty()) {
        ::kill(stalled->pid, SIGKILL);
        return "the instance never reached the moment its save replaces the file";
    }
    const int status = waitFor(stalled->pid, WUNTRACED, 60);
    if (status == -1 || !WIFSTOPPED(status))
        return "the instance never stopped";
    return {};
}

TEST(StallTest, AnInstanceStoppedInItsSaveKeepsTheUnlockTheOtherSavedMeanwhile) {
    fc::TempDir dir;
    Child stalled;
    const std::string stall = startStalled(dir.path(), &stalled);
    ASSERT_TRUE(stall.empty()) << "the first: " << stall;
    int status = 0;

    // It holds the folder's lock while stopped: the second waits for it, then saves without it.
    Child other = startStallChild(dir.path(), "2", false);
    ASSERT_GT(other.pid, 0);
    status = waitFor(other.pid, 0, 120);
    EXPECT_EQ(eng::Store(dir.path() + "/progress.txt").getInt("CH2_UNLOCK_2_KEY"), 1)
        << "the second instance's save, while the first is stopped";
    ::kill(stalled.pid, SIGCONT);
    ASSERT_TRUE(status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "the second instance did not finish its save while the first was stopped";

    status = waitFor(stalled.pid, 0, 120);
    if (status == -1)
        ::kill(stalled.pid, SIGKILL);
    ASSERT_TRUE(status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "the first instance did not finish once it went on";
    ::close(stalled.out);
    ::close(other.out);
    const std::map<std::string, int> both{{"CH1_UNLOCK_2_KEY", 1}, {"CH2_UNLOCK_2_KEY", 1}};
    EXPECT_EQ(eng::Store(dir.path() + "/progress.txt").values(), both);
}

// Stopped for long enough that a start meanwhile takes its temporary file for a dead save's and
// removes it: going on, the stalled one writes its save again rather than lose it.
TEST(StallTest, AnInstanceWhoseTemporaryFileWentMeanwhileStillSaves) {
    fc::TempDir dir;
    Child stalled;
    const std::string stall = startStalled(dir.path(), &stalled);
    ASSERT_TRUE(stall.empty()) << stall;
    int status = 0;

    int aged = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
        if (e.path().filename().string().rfind("progress.txt.tmp-", 0) != 0)
            continue;
        std::filesystem::last_write_time(
            e.path(), std::filesystem::file_time_type::clock::now() - std::chrono::minutes(10));
        ++aged;
    }
    EXPECT_EQ(aged, 1) << "the stalled save's temporary file";
    eng::Store starting(dir.path() + "/progress.txt");  // another start, while the lock is held
    ::kill(stalled.pid, SIGCONT);
    status = waitFor(stalled.pid, 0, 120);
    if (status == -1)
        ::kill(stalled.pid, SIGKILL);
    ASSERT_TRUE(status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "the instance did not finish once it went on";
    ::close(stalled.out);
    EXPECT_EQ(eng::Store(dir.path() + "/progress.txt").getInt("CH1_UNLOCK_2_KEY"), 1);
}

}  // namespace
