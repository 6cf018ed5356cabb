// The persistent key-value store: "KEY=VALUE" lines of integers, read once leniently, saved atomically.
#include "engine/store.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/files.h"
#include "engine/log.h"
#include "engine/text.h"

namespace eng {

namespace {

std::string parentOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

// mkdir -p; true when the folder exists afterwards.
bool makeFolders(const std::string& dir) {
    struct stat st;
    if (::stat(dir.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode))
            return true;
        errno = ENOTDIR;
        return false;
    }
    std::string parent = parentOf(dir);
    if (parent != dir && !makeFolders(parent))
        return false;
    return ::mkdir(dir.c_str(), 0755) == 0 || errno == EEXIST;
}

bool writeAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

std::string baseName(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

int closeKeepingErrno(int fd) {
    int err = errno;
    ::close(fd);
    errno = err;
    return -1;
}

// Created exclusively, so nothing already at that name (a planted link included) is followed.
bool writeNewFile(const std::string& path, const std::string& bytes) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    if (!writeAll(fd, bytes) || ::fsync(fd) != 0) {
        closeKeepingErrno(fd);
        ::unlink(path.c_str());
        return false;
    }
    return ::close(fd) == 0;
}

bool sameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// A save log reports at most this many bad lines, then how many more there were.
constexpr size_t kMaxLoggedProblems = 10;
// Copies beside the file: "<path>.damaged", then "<path>.damaged.2" up to this.
constexpr int kMaxDamagedCopies = 20;

}  // namespace

Store::ReadResult Store::readFile(const std::string& path, std::string* text, std::string* error) {
    switch (readRegularFile(path, kMaxFileBytes, text, error)) {
        case FileRead::Ok:
            return ReadResult::Ok;
        case FileRead::Missing:
            return ReadResult::Missing;
        case FileRead::Failed:
            break;
    }
    return ReadResult::Failed;
}

Store::Store(std::string path) : path_(std::move(path)) {
    if (path_.empty())
        return;
    removeStaleTemporaries();

    std::string text;
    std::string why;
    switch (readFile(path_, &text, &why)) {
        case ReadResult::Missing:
            return;  // first run: nothing there yet
        case ReadResult::Failed:
            log("store: cannot read %s (%s); starting with no keys", path_.c_str(), why.c_str());
            dirty_ = true;  // the next flush writes a clean file, after the copy is kept
            keepDamagedCopy(nullptr);
            return;
        case ReadResult::Ok:
            break;
    }
    std::vector<std::string> problems;
    if (parse(text, &values_, &problems))
        return;
    for (size_t i = 0; i < problems.size() && i < kMaxLoggedProblems; ++i)
        log("store: %s: %s; skipping that line", path_.c_str(), problems[i].c_str());
    if (problems.size() > kMaxLoggedProblems)
        log("store: %s: %zu more bad lines skipped", path_.c_str(), problems.size() - kMaxLoggedProblems);
    log("store: read %zu keys from the damaged file %s", values_.size(), path_.c_str());
    dirty_ = true;
    damagedText_ = std::move(text);
    haveDamagedText_ = true;
    keepDamagedCopy(&damagedText_);
}

bool Store::keepDamagedCopy(const std::string* bytes) {
    struct stat original {};
    if (::lstat(path_.c_str(), &original) != 0) {
        mustNotReplace_ = false;  // gone: nothing left to lose
        return true;
    }
    if (S_ISDIR(original.st_mode))
        return true;  // no save can replace a folder; it stays as it is
    // A copy kept by an earlier start of the same damaged file is enough.
    for (int n = 1; n <= kMaxDamagedCopies; ++n) {
        const std::string name = path_ + ".damaged" + (n == 1 ? std::string() : "." + std::to_string(n));
        struct stat st {};
        if (::lstat(name.c_str(), &st) != 0)
            continue;
        bool same = sameFile(st, original);
        if (!same && bytes && S_ISREG(st.st_mode) && st.st_size == static_cast<off_t>(bytes->size())) {
            std::string existing, ignored;
            same = readFile(name, &existing, &ignored) == ReadResult::Ok && existing == *bytes;
        }
        if (same) {
            damagedCopy_ = name;
            mustNotReplace_ = false;
            return true;
        }
    }
    int lastError = 0;
    for (int n = 1; n <= kMaxDamagedCopies; ++n) {
        const std::string name = path_ + ".damaged" + (n == 1 ? std::string() : "." + std::to_string(n));
        // A second name for the same file: works for files we may not read and for any size, and a
        // later save renames over the original name only.
        bool kept = ::linkat(AT_FDCWD, path_.c_str(), AT_FDCWD, name.c_str(), 0) == 0;
        if (!kept && errno != EEXIST && bytes)
            kept = writeNewFile(name, *bytes);
        // Linking another user's file may be refused (protected hardlinks); moving it aside is not,
        // and the file was of no use to read anyway.
#ifndef __EMSCRIPTEN__  // the browser's file system has no renameat2, and no other users
        if (!kept && errno != EEXIST && !bytes)
            kept = ::renameat2(AT_FDCWD, path_.c_str(), AT_FDCWD, name.c_str(), RENAME_NOREPLACE) == 0;
#endif
        if (kept) {
            damagedCopy_ = name;
            mustNotReplace_ = false;
            log("store: kept a copy of the damaged save file as %s", name.c_str());
            return true;
        }
        if (errno != EEXIST) {
            lastError = errno;
            break;
        }
        lastError = errno;
    }
    mustNotReplace_ = true;
    log("store: could not keep a copy of the damaged save file %s (%s); it will not be replaced",
        path_.c_str(), std::strerror(lastError));
    return false;
}

void Store::removeStaleTemporaries() const {
    const std::string dir = parentOf(path_);
    const std::string prefix = baseName(path_) + ".tmp";
    DIR* d = ::opendir(dir.c_str());
    if (!d)
        return;
    while (dirent* e = ::readdir(d)) {
        const std::string name = e->d_name;
        if (name.compare(0, prefix.size(), prefix) != 0)
            continue;
        // Removes the entry itself; a link is not followed.
        if (::unlinkat(::dirfd(d), name.c_str(), 0) == 0)
            log("store: removed %s/%s, left by an interrupted save", dir.c_str(), name.c_str());
    }
    ::closedir(d);
}

int Store::getInt(const std::string& key, int defaultValue) const {
    auto it = values_.find(key);
    return it == values_.end() ? defaultValue : it->second;
}

bool Store::setInt(const std::string& key, int value) {
    if (!isValidKey(key)) {
        log("store: refusing key \"%s\": keys must be printable ASCII without spaces, '=' or '#'",
            logSafe(key).c_str());
        return false;
    }
    auto [it, inserted] = values_.try_emplace(key, value);
    if (inserted || it->second != value) {
        it->second = value;
        dirty_ = true;
    }
    return true;
}

bool Store::flush() {
    if (!dirty_)
        return true;

    auto fail = [&](const char* step, int err) {
        saveError_ = std::string(step) + ": " + std::strerror(err);
        ++failedSaves_;
        log("store: cannot save progress to %s (%s); the next save tries again", path_.c_str(),
            saveError_.c_str());
        return false;
    };
    if (mustNotReplace_ && !keepDamagedCopy(haveDamagedText_ ? &damagedText_ : nullptr)) {
        saveError_ = "the damaged save file could not be kept, so it is not replaced";
        ++failedSaves_;
        log("store: cannot save progress to %s (%s)", path_.c_str(), saveError_.c_str());
        return false;
    }

    std::string text = "# saved by the game; one KEY=VALUE per line\n";
    for (const auto& [key, value] : values_) {
        text += key;
        text += '=';
        text += std::to_string(value);
        text += '\n';
    }

    const std::string dir = parentOf(path_);
    if (!makeFolders(dir))
        return fail("creating its folder", errno);
    std::string tmp = path_ + ".tmp-XXXXXX";
    // A fresh name made exclusively: whatever else sits beside the file is never opened.
    int fd = ::mkostemp(tmp.data(), O_CLOEXEC);
    if (fd < 0)
        return fail("creating the temporary file", errno);
    ::fchmod(fd, 0644);
    if (!writeAll(fd, text) || ::fsync(fd) != 0) {
        int err = errno;
        ::close(fd);
        ::unlink(tmp.c_str());
        return fail("writing the temporary file", err);
    }
    if (::close(fd) != 0) {
        int err = errno;
        ::unlink(tmp.c_str());
        return fail("closing the temporary file", err);
    }
    if (::rename(tmp.c_str(), path_.c_str()) != 0) {
        int err = errno;
        ::unlink(tmp.c_str());
        return fail("replacing the old file", err);
    }
    // The rename is only durable once the folder entry is on disk too.
    int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    dirty_ = false;
    saveError_.clear();
    return true;
}

bool Store::isValidKey(const std::string& key) {
    if (key.empty())
        return false;
    for (char ch : key) {
        unsigned char c = static_cast<unsigned char>(ch);
        if (c <= 0x20 || c >= 0x7f || c == '=' || c == '#')
            return false;
    }
    return true;
}

bool Store::parse(const std::string& text, std::map<std::string, int>* out,
                  std::vector<std::string>* problems) {
    out->clear();
    size_t bad = 0;
    auto skip = [&](int line, const std::string& why) {
        ++bad;
        if (problems)
            problems->push_back("line " + std::to_string(line) + ": " + why);
    };

    int lineNo = 0;
    size_t pos = text.compare(0, 3, "\xef\xbb\xbf") == 0 ? 3 : 0;  // byte-order mark of some editors
    while (pos < text.size()) {
        ++lineNo;
        size_t end = text.find('\n', pos);
        if (end == std::string::npos)
            end = text.size();
        std::string_view line(text.data() + pos, end - pos);
        pos = end + 1;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);  // edited on another system

        bool binary = false;
        for (char ch : line) {
            unsigned char c = static_cast<unsigned char>(ch);
            if ((c < 0x20 && c != '\t') || c >= 0x7f) {
                char hex[8];
                std::snprintf(hex, sizeof hex, "0x%02x", c);
                skip(lineNo, std::string("expected text, got byte ") + hex);
                binary = true;
                break;
            }
        }
        if (binary)
            continue;
        const std::string whole = trim(line);
        if (whole.empty() || whole[0] == '#')
            continue;  // blank or comment

        size_t eq = whole.find('=');
        if (eq == std::string::npos) {
            skip(lineNo, "expected KEY=VALUE, got \"" + logSafe(whole) + "\"");
            continue;
        }
        const std::string key = trim(std::string_view(whole).substr(0, eq));
        const std::string value = trim(std::string_view(whole).substr(eq + 1));
        if (!isValidKey(key)) {
            skip(lineNo, "expected a key, got \"" + logSafe(key) + "\"");
            continue;
        }
        if (value.empty()) {
            skip(lineNo, "expected an integer after \"" + key + "=\", got nothing");
            continue;
        }
        const char* first = value.data();
        const char* last = value.data() + value.size();
        if (*first == '+' && last - first > 1 && first[1] != '-')
            ++first;
        long long v = 0;
        auto [ptr, ec] = std::from_chars(first, last, v);
        if (ec == std::errc::result_out_of_range ||
            (ec == std::errc() && ptr == last &&
             (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()))) {
            skip(lineNo, "expected an int for " + logSafe(key) + ", got out-of-range " + logSafe(value));
            continue;
        }
        if (ec != std::errc() || ptr != last) {
            skip(lineNo, "expected an integer for " + logSafe(key) + ", got \"" + logSafe(value) + "\"");
            continue;
        }
        (*out)[key] = static_cast<int>(v);  // a repeated key: the last one wins
    }
    return bad == 0;
}

std::string Store::defaultPath(const std::string& appFolder, const std::string& fileName) {
    std::string base;
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    if (xdg && xdg[0] == '/') {
        base = xdg;
    } else if (home && home[0] == '/') {
        base = std::string(home) + "/.local/share";
    } else {
        base = ".";  // no usable home: next to the program's working folder
    }
    while (base.size() > 1 && base.back() == '/') base.pop_back();
    return base + "/" + appFolder + "/" + fileName;
}

}  // namespace eng
