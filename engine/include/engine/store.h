// Persistent integer key-value store kept as a small human-readable file ("KEY=VALUE" lines).
// Saving is atomic: a temporary file is written, synced and renamed over the old one.
#pragma once

#include <map>
#include <string>

namespace eng {

class Store {
public:
    // Reads `path` at once. A missing file reads as no keys; a damaged or unreadable one reads as no
    // keys with one warning in the log, and the next flush writes a clean file.
    explicit Store(std::string path);

    int getInt(const std::string& key, int defaultValue = 0) const;
    // Refuses (logs an error, returns false) keys that could not be read back: empty, whitespace,
    // '=', '#', control characters or non-ASCII bytes.
    bool setInt(const std::string& key, int value);
    // Writes the file if anything changed since the last flush. False (with a log line) on I/O failure.
    bool flush();

    const std::map<std::string, int>& values() const { return values_; }
    const std::string& path() const { return path_; }

    static bool isValidKey(const std::string& key);
    // Parses file contents; false when damaged (then *out is left empty).
    static bool parse(const std::string& text, std::map<std::string, int>* out, std::string* error);
    // XDG_DATA_HOME, else ~/.local/share, then /<appFolder>/<fileName>.
    static std::string defaultPath(const std::string& appFolder, const std::string& fileName);

private:
    std::string path_;
    std::map<std::string, int> values_;
    bool dirty_ = false;
};

}  // namespace eng
