// Persistent integer key-value store kept as a small human-readable file ("KEY=VALUE" lines).
// Saving is atomic: a temporary file of a fresh name is written, synced and renamed over the old one.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace eng {

class Store {
public:
    // Larger files are not ours: they are treated as damaged without being read.
    static constexpr long kMaxFileBytes = 1 << 20;

    // Reads `path` at once and removes temporary files a killed save left behind. A missing file
    // reads as no keys. Bad lines are skipped (each logged) and the good keys kept; a file that
    // cannot be read whole (not a regular file, too big, permission denied) reads as no keys. Either
    // way the file is kept as "<path>.damaged" (or ".damaged.2", ... so an earlier copy stays)
    // before any save replaces it, and the next flush writes a clean file.
    explicit Store(std::string path);

    int getInt(const std::string& key, int defaultValue = 0) const;
    // Refuses (logs an error, returns false) keys that could not be read back: empty, whitespace,
    // '=', '#', control characters or non-ASCII bytes.
    bool setInt(const std::string& key, int value);
    // Writes the file if anything changed since the last successful flush. False (with one log
    // line, kept in saveError()) on failure; the values stay unsaved, so the next flush tries again.
    bool flush();

    const std::map<std::string, int>& values() const { return values_; }
    const std::string& path() const { return path_; }
    // Why the last flush failed; empty when it worked or none was tried.
    const std::string& saveError() const { return saveError_; }
    // Flushes that failed since the store was made.
    int failedSaves() const { return failedSaves_; }
    // Where the damaged file was kept; empty when it was not damaged (or no copy could be made).
    const std::string& damagedCopy() const { return damagedCopy_; }

    static bool isValidKey(const std::string& key);
    // Reads what can be read: the good keys go into *out, bad lines are skipped. True when every
    // line was good; otherwise *problems (when given) gets one "line N: ..." entry per bad line.
    static bool parse(const std::string& text, std::map<std::string, int>* out,
                      std::vector<std::string>* problems = nullptr);
    enum class ReadResult { Ok, Missing, Failed };
    // The whole file, only if it is a regular file of at most kMaxFileBytes; never blocks on a
    // FIFO or reads a device. Failed puts the reason in *error.
    static ReadResult readFile(const std::string& path, std::string* text, std::string* error);
    // XDG_DATA_HOME, else ~/.local/share, then /<appFolder>/<fileName>.
    static std::string defaultPath(const std::string& appFolder, const std::string& fileName);

private:
    bool keepDamagedCopy(const std::string* bytes);
    void removeStaleTemporaries() const;

    std::string path_;
    std::map<std::string, int> values_;
    bool dirty_ = false;
    // The damaged file could not be kept, so replacing it would lose it.
    bool mustNotReplace_ = false;
    std::string damagedText_;  // the damaged file's bytes, when it could be read
    bool haveDamagedText_ = false;
    std::string saveError_;
    int failedSaves_ = 0;
    std::string damagedCopy_;
};

}  // namespace eng
