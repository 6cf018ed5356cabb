// The persistent key-value store: "KEY=VALUE" lines of integers, read once leniently, saved atomically.
#include "engine/store.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "engine/files.h"
#include "engine/log.h"
#include "engine/text.h"

namespace eng {

namespace {

// "save/a.txt" gives "save", "a.txt" gives "." and "/a" gives "/". Both "." and "/" are their own
// parents, which is what ends the recursion in makeFolders.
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
    // mkdir makes one level only, so the parents come first. On failure errno is left for the
    // caller to report.
    if (parent != dir && !makeFolders(parent))
        return false;
    // EEXIST counts as success because the folder may have appeared since the stat above.
    return ::mkdir(dir.c_str(), 0755) == 0 || errno == EEXIST;
}

// write may take fewer bytes than asked, so the loop goes on from where it stopped, and a call
// interrupted by a signal is repeated. On failure errno tells the caller why.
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

// close can overwrite errno, which still has to name the failure that came before it.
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
    // A half-written copy is removed, or it would take up one of the limited copy names without
    // preserving the damaged file.
    if (!writeAll(fd, bytes) || ::fsync(fd) != 0) {
        closeKeepingErrno(fd);
        ::unlink(path.c_str());
        return false;
    }
    // Some file systems report a failed write only at close, so its result counts too.
    return ::close(fd) == 0;
}

// Device and inode together identify a file, so two hard links to it compare equal whatever their
// names.
bool sameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Where a save of `path` reads and writes: the path, or the file its link (or chain of links)
// leads to, which may not exist yet. A save replaces that file in its own folder, so the link
// stays as it is. A link to something that is not a file (a device, a folder) is the save's own
// unreadable file, kept as a damaged copy like any other. False with the reason for a chain of
// links that never ends.
bool followLinks(const std::string& path, std::string* target, std::string* why) {
    std::string at = path;
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        if (::lstat(at.c_str(), &st) != 0) {
            *target = at;
            return true;
        }
        if (!S_ISLNK(st.st_mode)) {
            *target = S_ISREG(st.st_mode) ? at : path;
            return true;
        }
        std::string to(static_cast<size_t>(st.st_size > 0 ? st.st_size : 256) + 1, '\0');
        const ssize_t n = ::readlink(at.c_str(), to.data(), to.size());
        if (n < 0 || static_cast<size_t>(n) >= to.size()) {
            *target = path;  // changed meanwhile: read as it is now
            return true;
        }
        to.resize(static_cast<size_t>(n));
        at = !to.empty() && to[0] == '/' ? to : parentOf(at) + "/" + to;
    }
    *why = path + " is a link in a loop of links";
    return false;
}

// A name a save of `base` made for its temporary file: ".tmp-" and mkostemp's six characters, or
// the fixed ".tmp" of older saves. Nothing else beside the file is taken for one.
bool isTemporaryName(const std::string& name, const std::string& base) {
    if (name.compare(0, base.size(), base) != 0)
        return false;
    const std::string rest = name.substr(base.size());
    if (rest == ".tmp")
        return true;
    if (rest.size() != 11 || rest.compare(0, 5, ".tmp-") != 0)
        return false;
    for (size_t i = 5; i < rest.size(); ++i)
        if (!std::isalnum(static_cast<unsigned char>(rest[i])))
            return false;
    return true;
}

// A save log reports at most this many bad lines, then how many more there were.
constexpr size_t kMaxLoggedProblems = 10;
// A temporary file this old is a killed save's, whoever holds the folder now.
constexpr auto kStaleTemporary = std::chrono::minutes(1);
// How long a save waits for another instance's save to finish before going on without the lock.
constexpr auto kLockPatience = std::chrono::seconds(5);
// How often a save merges again when the file keeps being replaced under it before giving up.
constexpr int kMaxMerges = 20;

// An advisory lock on the save's folder, held by a save from reading the file to renaming the new
// one over it. Instances that save into one folder take turns; nothing else is kept from it.
class FolderLock {
public:
    explicit FolderLock(const std::string& dir)
        : fd_(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {}
    ~FolderLock() {
        if (fd_ >= 0)
            ::close(fd_);  // releases the lock
    }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    bool tryTake() { return take(LOCK_EX | LOCK_NB); }
    // Waits for another instance's save; false when it took too long (or locks are not to be had).
    bool wait() {
        const auto until = std::chrono::steady_clock::now() + kLockPatience;
        while (!tryTake()) {
            if (errno != EWOULDBLOCK || std::chrono::steady_clock::now() > until)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }

private:
    bool take(int how) {
        if (fd_ < 0)
            return false;
        while (::flock(fd_, how) != 0) {
            if (errno != EINTR)
                return false;
        }
        return true;
    }
    int fd_;
};

std::string copyName(const std::string& path, int n) {
    return path + ".damaged" + (n == 1 ? std::string() : "." + std::to_string(n));
}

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

int Store::keepFlagSet(const std::string&, int here, int there, bool setHere) {
    if (here == 1 || there == 1)
        return 1;
    return setHere ? here : there;
}

Store::Store(std::string path) : path_(std::move(path)) {
    if (path_.empty())
        return;
    std::string file, why;
    if (!followLinks(path_, &file, &why)) {
        log("store: cannot read %s (%s); starting with no keys", path_.c_str(), why.c_str());
        dirty_ = true;  // the next flush says why it cannot save
        return;
    }
    removeStaleTemporaries(path_);
    if (file != path_)
        removeStaleTemporaries(file);

    std::string text;
    seen_ = look();
    switch (readFile(file, &text, &why)) {
        case ReadResult::Missing:
            return;  // first run: nothing there yet
        case ReadResult::Failed:
            log("store: cannot read %s (%s); starting with no keys", path_.c_str(), why.c_str());
            dirty_ = true;  // the next flush writes a clean file, after the copy is kept
            keepDamagedCopy(file, file, nullptr);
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
    keepDamagedCopy(file, file, &text);
}

Store::Seen Store::look() const {
    std::string file, why;
    return followLinks(path_, &file, &why) ? lookAt(file) : Seen{};
}

Store::Seen Store::lookAt(const std::string& file) {
    struct stat st {};
    if (::lstat(file.c_str(), &st) != 0)
        return {};
    return {st.st_dev, st.st_ino, st.st_size,
            static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec,
            S_ISREG(st.st_mode)};
}

bool Store::keepDamagedCopy(const std::string& source, const std::string& file, const std::string* bytes) {
    struct stat original {};
    if (::lstat(source.c_str(), &original) != 0)
        return true;  // gone: nothing left to lose
    if (S_ISDIR(original.st_mode))
        return true;  // no save can replace a folder; it stays as it is
    // A copy kept by an earlier start of the same damaged file is enough.
    for (int n = 1; n <= kMaxDamagedCopies; ++n) {
        const std::string name = copyName(file, n);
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
            return true;
        }
    }
    int lastError = 0;
    for (int attempt = 0; attempt < kMaxDamagedCopies; ++attempt) {
        int slot = 0;
        for (int n = 1; n <= kMaxDamagedCopies && !slot; ++n) {
            struct stat st {};
            if (::lstat(copyName(file, n).c_str(), &st) != 0 && errno == ENOENT)
                slot = n;
        }
        if (!slot) {
            // Every name is taken: the oldest copy goes, the later ones move down a number, and
            // this one is the newest. So old copies can never stop a save. Only copies are
            // counted: a name taken by a folder, a link or anything else is left as it is.
            std::vector<int> copies;
            for (int n = 1; n <= kMaxDamagedCopies; ++n) {
                struct stat st {};
                if (::lstat(copyName(file, n).c_str(), &st) == 0 && S_ISREG(st.st_mode))
                    copies.push_back(n);
            }
            if (copies.empty()) {
                lastError = EEXIST;
                log("store: every name for a copy beside %s is taken by something that is not a file",
                    file.c_str());
                break;
            }
            const std::string oldest = copyName(file, copies.front());
            if (::unlink(oldest.c_str()) != 0 && errno != ENOENT) {
                lastError = errno;
                break;
            }
            log("store: removed the oldest copy %s to keep at most %d", oldest.c_str(), kMaxDamagedCopies);
            for (size_t i = 1; i < copies.size(); ++i)
                ::rename(copyName(file, copies[i]).c_str(), copyName(file, copies[i - 1]).c_str());
            slot = copies.back();
        }
        const std::string name = copyName(file, slot);
        // A second name for the same file: works for files we may not read and for any size, and a
        // later save renames over the original name only.
        bool kept = ::linkat(AT_FDCWD, source.c_str(), AT_FDCWD, name.c_str(), 0) == 0;
        if (!kept && errno != EEXIST && bytes)
            kept = writeNewFile(name, *bytes);
        // Linking another user's file may be refused (protected hardlinks), and some file systems
        // (the page's) have no links; moving it aside works there, and the file was of no use to
        // read anyway.
        if (!kept && errno != EEXIST && !bytes) {
#ifndef __EMSCRIPTEN__
            kept = ::renameat2(AT_FDCWD, source.c_str(), AT_FDCWD, name.c_str(), RENAME_NOREPLACE) == 0;
            const bool noReplaceUnknown = !kept && (errno == EINVAL || errno == ENOSYS);
#else
            const bool noReplaceUnknown = true;
#endif
            if (noReplaceUnknown) {
                struct stat st {};
                if (::lstat(name.c_str(), &st) == 0)
                    errno = EEXIST;
                else
                    kept = ::rename(source.c_str(), name.c_str()) == 0;
            }
        }
        if (kept) {
            damagedCopy_ = name;
            log("store: kept a copy of the damaged save file as %s", name.c_str());
            return true;
        }
        lastError = errno;
        if (errno != EEXIST)
            break;  // taken meanwhile: look again
    }
    log("store: could not keep a copy of the damaged save file %s (%s); it will not be replaced",
        file.c_str(), std::strerror(lastError));
    return false;
}

void Store::removeStaleTemporaries(const std::string& file) const {
    const std::string dir = parentOf(file);
    const std::string base = baseName(file);
    DIR* d = ::opendir(dir.c_str());
    if (!d)
        return;
    // Another instance saves holding the lock; with it, every temporary file is a dead save's.
    FolderLock lock(parentOf(path_));
    const bool noneSaving = lock.tryTake();
    const auto now = std::chrono::system_clock::now();
    while (dirent* e = ::readdir(d)) {
        const std::string name = e->d_name;
        if (!isTemporaryName(name, base))
            continue;
        if (!noneSaving) {
            struct stat st {};
            if (::fstatat(::dirfd(d), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
                continue;
            const auto modified = std::chrono::system_clock::from_time_t(st.st_mtim.tv_sec);
            if (now - modified < kStaleTemporary)
                continue;  // perhaps still being written
        }
        // Removes the entry itself; a link is not followed.
        if (::unlinkat(::dirfd(d), name.c_str(), 0) == 0)
            log("store: removed %s/%s, left by an interrupted save", dir.c_str(), name.c_str());
    }
    ::closedir(d);
}

int Store::getInt(const std::string& key, int defaultValue) const {
    used_.insert(key);
    auto it = values_.find(key);
    return it == values_.end() ? defaultValue : it->second;
}

bool Store::setInt(const std::string& key, int value) {
    if (!isValidKey(key)) {
        log("store: refusing key \"%s\": keys must be printable ASCII without spaces, '=' or '#'",
            logSafe(key).c_str());
        return false;
    }
    used_.insert(key);
    auto [it, inserted] = values_.try_emplace(key, value);
    if (inserted || it->second != value) {
        it->second = value;
        changed_.insert(key);
        dirty_ = true;
    }
    return true;
}

bool Store::absorb(const std::map<std::string, int>& there) {
    bool changed = false;
    for (const auto& [key, value] : there) {
        auto [it, inserted] = values_.try_emplace(key, value);
        if (inserted) {
            changed = true;
            continue;
        }
        const int here = it->second;
        const bool setHere = changed_.count(key) != 0;
        const int kept = merge_ ? merge_(key, here, value, setHere) : setHere ? here : value;
        if (kept != here) {
            it->second = kept;
            changed = true;
        }
    }
    mergedIn_ = mergedIn_ || changed;
    return changed;
}

bool Store::refresh() {
    if (path_.empty())
        return false;
    if (mirror_.beforeRead)
        mirror_.beforeRead();
    std::string file, text, why;
    if (!followLinks(path_, &file, &why))
        return false;
    const Seen now = lookAt(file);
    if (now != seen_ && readFile(file, &text, &why) == ReadResult::Ok) {  // else the next save sees to it
        seen_ = now;
        std::map<std::string, int> there;
        parse(text, &there);
        absorb(there);
    }
    return std::exchange(mergedIn_, false);
}

bool Store::resave(bool always) {
    if (path_.empty())
        return true;
    const bool merged = refresh();
    mergedIn_ = mergedIn_ || merged;  // still news for the game's next refresh()
    if (!always) {
        std::string file, text, why;
        std::map<std::string, int> there;
        if (followLinks(path_, &file, &why) && readFile(file, &text, &why) == ReadResult::Ok)
            parse(text, &there);
        for (const auto& [key, value] : values_) {
            auto it = there.find(key);
            always = always || it == there.end() || it->second != value;
        }
    }
    if (always)
        dirty_ = true;
    return flush();
}

std::string Store::render(bool header) const {
    std::string text = header ? "# saved by the game; one KEY=VALUE per line\n" : "";
    for (const auto& [key, value] : values_) {
        text += key;
        text += '=';
        text += std::to_string(value);
        text += '\n';
    }
    return text;
}

bool Store::fail(const std::string& why) {
    std::string file, ignored;
    saveError_ = followLinks(path_, &file, &ignored) && file != path_
                     ? why + " (saving through the link to " + file + ")"
                     : why;
    ++failedSaves_;
    log("store: cannot save progress to %s (%s); the next save tries again", path_.c_str(),
        saveError_.c_str());
    return false;
}

bool Store::flush() {
    if (!dirty_)
        return true;

    auto failed = [&](const char* step, int err) {
        return fail(std::string(step) + ": " + std::strerror(err));
    };
    const std::string dir = parentOf(path_);
    if (!makeFolders(dir))
        return failed("creating its folder", errno);

    FolderLock lock(dir);
    if (!lock.wait() && errno == EWOULDBLOCK)
        log("store: %s stays locked by another instance; saving without waiting longer (what is saved "
            "then is merged in, and a file replaced meanwhile is merged again)",
            dir.c_str());
    if (mirror_.beforeRead)
        mirror_.beforeRead();

    std::string file, why;
    if (!followLinks(path_, &file, &why))
        return fail(why);
    // Another save may replace the file at any moment (one that waited too long for the lock, or
    // one that stalled holding it): the file this one replaces is always the one it merged.
    for (int merges = 0; merges < kMaxMerges; ++merges) {
        const Seen merged = lookAt(file);
        std::string onDisk;
        bool readable = false, damaged = false;
        switch (readFile(file, &onDisk, &why)) {
            case ReadResult::Missing:
                break;
            case ReadResult::Failed:
                damaged = true;
                break;
            case ReadResult::Ok: {
                readable = true;
                std::map<std::string, int> there;
                damaged = !parse(onDisk, &there);
                absorb(there);
                break;
            }
        }
        if (lookAt(file) != merged)
            continue;  // replaced while it was read
        if (damaged && !keepDamagedCopy(file, file, readable ? &onDisk : nullptr))
            return fail("the damaged save file could not be kept, so it is not replaced");

        // A file this store writes is one it reads whole: what does not fit is what nobody here
        // asked for, and the old file holding it is kept first.
        std::string text = render(true);
        if (text.size() > static_cast<size_t>(kMaxFileBytes))
            text = render(false);
        if (text.size() > static_cast<size_t>(kMaxFileBytes)) {
            if (readable && !keepDamagedCopy(file, file, &onDisk))
                return fail("the save file is full and the old one could not be kept");
            size_t left = 0, size = text.size();
            for (auto it = values_.end();
                 it != values_.begin() && size > static_cast<size_t>(kMaxFileBytes);) {
                --it;
                if (used_.count(it->first))
                    continue;
                size -= it->first.size() + std::to_string(it->second).size() + 2;  // "KEY=VALUE\n"
                it = values_.erase(it);
                ++left;
            }
            text = render(false);
            if (text.size() > static_cast<size_t>(kMaxFileBytes))
                return fail("the keys in use do not fit in " + std::to_string(kMaxFileBytes) + " bytes");
            log("store: left %zu unused keys out of %s to keep it within %ld bytes", left, file.c_str(),
                kMaxFileBytes);
        }

        std::string tmp = file + ".tmp-XXXXXX";
        // A fresh name made exclusively: whatever else sits beside the file is never opened.
        int fd = ::mkostemp(tmp.data(), O_CLOEXEC);
        if (fd < 0)
            return failed("creating the temporary file", errno);
        ::fchmod(fd, 0644);
        if (!writeAll(fd, text) || ::fsync(fd) != 0) {
            int err = errno;
            ::close(fd);
            ::unlink(tmp.c_str());
            return failed("writing the temporary file", err);
        }
        if (::close(fd) != 0) {
            int err = errno;
            ::unlink(tmp.c_str());
            return failed("closing the temporary file", err);
        }
        if (lookAt(file) != merged) {
            ::unlink(tmp.c_str());  // replaced while this was written: merged again
            continue;
        }
        switch (replace(tmp, file, merged)) {
            case Replaced::Done:
                break;
            case Replaced::Again:
                continue;
            case Replaced::Failed: {
                int err = errno;
                // The temporary file taken for a dead save's by a start during a long stall, or
                // the file removed meanwhile: written again.
                if (err == ENOENT && merges + 1 < kMaxMerges)
                    continue;
                ::unlink(tmp.c_str());
                return failed("replacing the old file", err);
            }
        }
        // The rename is only durable once the folder entry is on disk too.
        int dirFd = ::open(parentOf(file).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dirFd >= 0) {
            ::fsync(dirFd);
            ::close(dirFd);
        }
        seen_ = lookAt(file);
        if (mirror_.afterWrite) {
            const std::string error = mirror_.afterWrite();
            if (!error.empty())
                return fail(error);
        }
        dirty_ = false;
        changed_.clear();
        saveError_.clear();
        return true;
    }
    return fail("the save file kept being replaced by another program while this one saved");
}

Store::Replaced Store::replace(const std::string& tmp, const std::string& file, const Seen& merged) {
#ifndef __EMSCRIPTEN__
    // Swapped in one step, so what this replaced is known for certain and sits at the temporary
    // name afterwards: the file merged, or a save that came in between, merged now and saved again.
    // A file that is not regular (kept as a damaged copy by now) is renamed over as before; a folder
    // is not, and stays.
    const bool existed = merged.ino != 0;
    if (existed && !merged.regular)
        return ::rename(tmp.c_str(), file.c_str()) == 0 ? Replaced::Done : Replaced::Failed;
    if (::renameat2(AT_FDCWD, tmp.c_str(), AT_FDCWD, file.c_str(),
                    existed ? RENAME_EXCHANGE : RENAME_NOREPLACE) == 0) {
        if (!existed)
            return Replaced::Done;
        const Seen displaced = lookAt(tmp);
        if (displaced.dev == merged.dev && displaced.ino == merged.ino) {
            ::unlink(tmp.c_str());
            return Replaced::Done;
        }
        log("store: %s was saved by another instance while this one saved; merging that save in",
            file.c_str());
        std::string text, why;
        std::map<std::string, int> there;
        const bool whole = readFile(tmp, &text, &why) == ReadResult::Ok && parse(text, &there);
        absorb(there);
        if (whole || keepDamagedCopy(tmp, file, why.empty() ? &text : nullptr))
            ::unlink(tmp.c_str());
        return Replaced::Again;
    }
    if (errno == EEXIST) {
        ::unlink(tmp.c_str());  // made meanwhile: merged first
        return Replaced::Again;
    }
    if (errno != EINVAL && errno != ENOSYS)
        return Replaced::Failed;
#endif
    // A file system that cannot swap: the look just before is the check.
    return ::rename(tmp.c_str(), file.c_str()) == 0 ? Replaced::Done : Replaced::Failed;
}

// '=' would split the line in the wrong place, a leading '#' would turn it into a comment, and
// blanks at the ends would be trimmed away on reading.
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
        // LF, CRLF or a lone CR (files edited on other systems) ends a line.
        size_t end = text.find_first_of("\r\n", pos);
        if (end == std::string::npos)
            end = text.size();
        std::string_view line(text.data() + pos, end - pos);
        pos = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);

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

// Only builds the path; flush creates the folders. Relative values in either variable are ignored,
// and trailing slashes are dropped, so "/data/" gives "/data/<appFolder>/<fileName>".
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
