// Keeps a folder of the page's (in-memory) file system in the browser's localStorage: one key per
// file, "<prefix><file name>", its bytes as the value, a write replacing the value whole. The store
// then reads and writes that folder as it does on the desktop, and what a damaged value holds is
// read the way a damaged file is. Other tabs of the page share the values.
#pragma once

#include <sys/types.h>

#include <functional>
#include <map>
#include <set>
#include <string>

namespace eng::web {

class LocalStorageFolder {
public:
    LocalStorageFolder(std::string folder, std::string prefix);

    // Creates the folder and writes every stored file into it. Call before anything reads it.
    void restore();
    // Puts files that changed since the last look into localStorage and drops keys of files that
    // went. A new file (a copy of a damaged one, say) is stored before any other is replaced or
    // dropped, and if it cannot be, nothing else is (a cuttable one is cut first). Cheap when nothing
    // changed; `thorough` compares bytes instead of trusting sizes and times. Empty when all was kept, else
    // why not (storage full or turned off); what was refused is tried again at the next call.
    std::string sync(bool thorough = false);
    // Brings one file up to date with its stored value, when another tab changed it.
    void pull(const std::string& name);
    // A held file is left out of sync() (neither stored nor dropped) until it is let go: one whose
    // storing waits for a lock the tabs share.
    void hold(const std::string& name, bool held) {
        if (held)
            held_.insert(name);
        else
            held_.erase(name);
    }
    // Files the browser may keep only the first part of (with a line saying so) when there is no
    // room for all of them, rather than keep nothing else: copies of damaged files.
    void setCuttable(std::function<bool(const std::string& name)> cuttable) {
        cuttable_ = std::move(cuttable);
    }
    // The file a localStorage key holds, or empty when the key is not one of ours.
    std::string nameOf(const std::string& key) const;

    const std::string& folder() const { return folder_; }

private:
    struct Known {
        std::string bytes;
        ino_t ino = 0;
        off_t size = -1;
        long long mtime = -1;
    };
    std::map<std::string, Known> scan(bool thorough) const;

    std::string folder_;
    std::string prefix_;
    std::map<std::string, Known> known_;  // file name -> as last stored
    std::set<std::string> held_;
    std::function<bool(const std::string&)> cuttable_;
    bool refusedSaid_ = false;
};

}  // namespace eng::web
