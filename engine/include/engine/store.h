// Persistent integer key-value store kept as a small human-readable file ("KEY=VALUE" lines).
// Saving is atomic: a temporary file of a fresh name is written, synced and renamed over the old one.
// Several instances may share the file: a save merges what is on disk under a lock on the folder,
// and never replaces a file it has not merged. A path that is a link is saved through to its file.
#pragma once

#include <sys/types.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace eng {

class Store {
public:
    // Larger files are not ours: they are treated as damaged without being read.
    static constexpr long kMaxFileBytes = 1 << 20;
    // Copies of damaged files kept beside it: "<path>.damaged", ".damaged.2" .. this; the oldest
    // goes when a new one needs the room.
    static constexpr int kMaxDamagedCopies = 20;

    // How a key saved by another instance meets this one's value when the file is merged in: the
    // answer is kept. setHere: the key was set here since the last save. Without a rule, a key set
    // here keeps this value and any other key takes the file's.
    using MergeRule = std::function<int(const std::string& key, int here, int there, bool setHere)>;
    // For flags that only ever go from 0 to 1: 1 when either side holds 1, else the value set here,
    // else the file's. A stray value (a hand-edited 7) never outlasts a 1.
    static int keepFlagSet(const std::string& key, int here, int there, bool setHere);

    // For a file that also lives elsewhere (the page's localStorage): beforeRead brings the file up
    // to date from there, afterWrite carries a saved file there and answers why it could not
    // (empty: it could). A failed afterWrite is a failed save.
    struct Mirror {
        std::function<void()> beforeRead;
        std::function<std::string()> afterWrite;
    };

    // Reads `path` at once and removes temporary files a killed save left behind. A missing file
    // reads as no keys. Bad lines are skipped (each logged) and the good keys kept; a file that
    // cannot be read whole (not a regular file, too big, permission denied) reads as no keys. Either
    // way the file is kept as "<path>.damaged" (or ".damaged.2", ... so an earlier copy stays)
    // before any save replaces it, and the next flush writes a clean file.
    explicit Store(std::string path);

    void setMergeRule(MergeRule rule) { merge_ = std::move(rule); }
    void setMirror(Mirror mirror) { mirror_ = std::move(mirror); }

    int getInt(const std::string& key, int defaultValue = 0) const;
    // Refuses (logs an error, returns false) keys that could not be read back: empty, whitespace,
    // '=', '#', control characters or non-ASCII bytes.
    bool setInt(const std::string& key, int value);
    // Writes the file if anything changed since the last successful flush, merged with what the
    // file holds by then. False (with one log line, kept in saveError()) on failure; the values stay
    // unsaved, so the next flush tries again. The file written is never larger than kMaxFileBytes:
    // keys nobody here read or set are left out to stay within it, after the old file is kept.
    bool flush();
    // Merges in what another instance saved since this one last read or wrote the file. True when
    // a value here changed, by this merge or by one a save made since the last refresh.
    bool refresh();
    // For a file shared with writers the folder's lock does not reach (the page's tabs): merges in
    // the file as it is now and saves again when it lacks a value held here, or always with
    // `always`. As flush() otherwise.
    bool resave(bool always);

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
    struct Seen {
        dev_t dev = 0;
        ino_t ino = 0;
        off_t size = -1;
        long long mtimeNs = -1;
        bool regular = false;
        bool operator==(const Seen&) const = default;
    };
    enum class Replaced { Done, Again, Failed };
    // Keeps `source` (the save file `file`, or a save that was in its place) as a copy beside `file`.
    bool keepDamagedCopy(const std::string& source, const std::string& file, const std::string* bytes);
    void removeStaleTemporaries(const std::string& file) const;
    bool absorb(const std::map<std::string, int>& there);
    // The temporary file over `file`, if `file` is still the one merged; Again after merging in
    // a save that took its place.
    Replaced replace(const std::string& tmp, const std::string& file, const Seen& merged);
    Seen look() const;
    static Seen lookAt(const std::string& file);
    std::string render(bool header) const;
    bool fail(const std::string& why);

    std::string path_;
    std::map<std::string, int> values_;
    std::set<std::string> changed_;       // set here since the last save
    mutable std::set<std::string> used_;  // read or set here: never left out of a file
    MergeRule merge_;
    Mirror mirror_;
    Seen seen_;  // the file as this store last read or wrote it
    bool dirty_ = false;
    bool mergedIn_ = false;  // a merge changed a value here since the last refresh()
    std::string saveError_;
    int failedSaves_ = 0;
    std::string damagedCopy_;
};

}  // namespace eng
