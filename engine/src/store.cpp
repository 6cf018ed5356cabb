// The persistent key-value store: "KEY=VALUE" lines of integers, read once, saved atomically.
#include "engine/store.h"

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

#include "engine/log.h"

namespace eng {

namespace {

// Keys and bad lines go into log lines; keep those lines on one line and printable.
std::string printable(std::string_view s, size_t limit = 40) {
    std::string out;
    for (size_t i = 0; i < s.size() && i < limit; ++i) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        if (c >= 0x20 && c < 0x7f && c != '\\') {
            out += static_cast<char>(c);
        } else {
            static const char hex[] = "0123456789abcdef";
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    if (s.size() > limit)
        out += "...";
    return out;
}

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

// Whole file into *out. ENOENT is reported through errno like any other failure.
bool readAll(const std::string& path, std::string* out) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        int err = errno;
        ::close(fd);
        errno = err;
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        errno = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
        return false;
    }
    if (st.st_size > (1 << 20)) {  // a handful of keys; anything this big is not ours
        ::close(fd);
        errno = EFBIG;
        return false;
    }
    char buf[4096];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            int err = errno;
            ::close(fd);
            errno = err;
            return false;
        }
        if (n == 0)
            break;
        out->append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    return true;
}

}  // namespace

Store::Store(std::string path) : path_(std::move(path)) {
    std::string text;
    if (!readAll(path_, &text)) {
        if (errno == ENOENT || errno == ENOTDIR)
            return;  // first run: nothing there yet
        log("store: cannot read %s (%s); starting with no keys", path_.c_str(), std::strerror(errno));
        dirty_ = true;
        return;
    }
    std::string error;
    if (!parse(text, &values_, &error)) {
        log("store: ignoring damaged file %s (%s); starting with no keys", path_.c_str(), error.c_str());
        dirty_ = true;  // so the next flush replaces it with a clean file
    }
}

int Store::getInt(const std::string& key, int defaultValue) const {
    auto it = values_.find(key);
    return it == values_.end() ? defaultValue : it->second;
}

bool Store::setInt(const std::string& key, int value) {
    if (!isValidKey(key)) {
        log("store: refusing key \"%s\": keys must be printable ASCII without spaces, '=' or '#'",
            printable(key).c_str());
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

    std::string text = "# saved by the game; one KEY=VALUE per line\n";
    for (const auto& [key, value] : values_) {
        text += key;
        text += '=';
        text += std::to_string(value);
        text += '\n';
    }

    const std::string dir = parentOf(path_);
    const std::string tmp = path_ + ".tmp";
    auto fail = [&](const char* step) {
        log("store: cannot save %s: %s: %s", path_.c_str(), step, std::strerror(errno));
        return false;
    };

    if (!makeFolders(dir))
        return fail("creating its folder");
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return fail("opening the temporary file");
    if (!writeAll(fd, text) || ::fsync(fd) != 0) {
        int err = errno;
        ::close(fd);
        ::unlink(tmp.c_str());
        errno = err;
        return fail("writing the temporary file");
    }
    if (::close(fd) != 0) {
        int err = errno;
        ::unlink(tmp.c_str());
        errno = err;
        return fail("closing the temporary file");
    }
    if (::rename(tmp.c_str(), path_.c_str()) != 0) {
        int err = errno;
        ::unlink(tmp.c_str());
        errno = err;
        return fail("replacing the old file");
    }
    // The rename is only durable once the folder entry is on disk too.
    int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    dirty_ = false;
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

bool Store::parse(const std::string& text, std::map<std::string, int>* out, std::string* error) {
    std::map<std::string, int> values;
    auto bad = [&](int line, const std::string& why) {
        if (error)
            *error = "line " + std::to_string(line) + ": " + why;
        out->clear();
        return false;
    };

    int lineNo = 0;
    size_t pos = 0;
    while (pos < text.size()) {
        ++lineNo;
        size_t end = text.find('\n', pos);
        if (end == std::string::npos)
            end = text.size();
        std::string_view line(text.data() + pos, end - pos);
        pos = end + 1;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);  // edited on another system

        for (char ch : line) {
            unsigned char c = static_cast<unsigned char>(ch);
            if ((c < 0x20 && c != '\t') || c >= 0x7f) {
                char hex[8];
                std::snprintf(hex, sizeof hex, "0x%02x", c);
                return bad(lineNo, std::string("expected text, got byte ") + hex);
            }
        }
        size_t first = line.find_first_not_of(" \t");
        if (first == std::string_view::npos || line[first] == '#')
            continue;  // blank or comment

        size_t eq = line.find('=');
        if (eq == std::string_view::npos) {
            return bad(lineNo, "expected KEY=VALUE, got \"" + printable(line) + "\"");
        }
        std::string key(line.substr(0, eq));
        std::string_view value = line.substr(eq + 1);
        if (!isValidKey(key))
            return bad(lineNo, "expected a key, got \"" + printable(key) + "\"");
        if (value.empty())
            return bad(lineNo, "expected an integer after \"" + key + "=\", got nothing");

        long long v = 0;
        auto [ptr, ec] = std::from_chars(value.data(), value.data() + value.size(), v);
        if (ec == std::errc::result_out_of_range ||
            (ec == std::errc() &&
             (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()))) {
            return bad(lineNo, "expected an int for " + key + ", got out-of-range " + printable(value));
        }
        if (ec != std::errc() || ptr != value.data() + value.size()) {
            return bad(lineNo, "expected an integer for " + key + ", got \"" + printable(value) + "\"");
        }
        values[key] = static_cast<int>(v);
    }
    *out = std::move(values);
    return true;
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
