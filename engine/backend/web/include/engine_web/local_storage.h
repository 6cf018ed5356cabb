// Keeps a folder of the page's (in-memory) file system in the browser's localStorage: one key per
// file, "<prefix><file name>", its bytes as the value, a write replacing the value whole. The store
// then reads and writes that folder as it does on the desktop, and what a damaged value holds is
// read the way a damaged file is.
#pragma once

#include <map>
#include <string>

namespace eng::web {

class LocalStorageFolder {
public:
    LocalStorageFolder(std::string folder, std::string prefix);

    // Creates the folder and writes every stored file into it. Call before anything reads it.
    void restore();
    // Puts files that changed since the last look into localStorage and drops keys of files that
    // went. Cheap when nothing changed. False when the browser refused a write (full, disabled).
    bool sync();

    const std::string& folder() const { return folder_; }

private:
    std::string folder_;
    std::string prefix_;
    std::map<std::string, std::string> known_;  // file name -> bytes last stored
    bool refusedSaid_ = false;
};

}  // namespace eng::web
