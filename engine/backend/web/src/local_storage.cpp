/*
 * Keeps a folder of Emscripten's file system and the page's localStorage in step, one entry per
 * file under prefix plus file name. restore() runs first: it makes the folder, writes the stored
 * entries into it, then calls sync() to fill known_. Each later sync() reads the folder again,
 * compares it with known_, and stores or removes only what differs. known_ holds the bytes the
 * browser last accepted, so it must change only after the matching storage call.
 */
#include "engine_web/local_storage.h"

#include <dirent.h>
#include <emscripten.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "engine/files.h"
#include "engine/log.h"

// clang-format off
// Every stored file of the prefix into the folder. A value is bytes as character codes 0..255; one
// with wider characters (edited by hand, say) is written as its UTF-8.
EM_JS(int, fc_storage_restore, (const char* folder, const char* prefix), {
    var dir = UTF8ToString(folder), pre = UTF8ToString(prefix), count = 0;
    var store;
    try { store = window.localStorage; } catch (e) { return -1; }
    if (!store) return -1;
    for (var i = 0; i < store.length; ++i) {
        var key = store.key(i);
        if (!key || key.indexOf(pre) !== 0) continue;
        var name = key.substring(pre.length);
        // The rest of the key becomes a file name directly in the folder, so an empty name, a path
        // or a dot entry is passed over.
        if (!name || name.indexOf('/') >= 0 || name === '.' || name === '..') continue;
        var text = store.getItem(key) || "";
        var bytes, wide = false;
        for (var k = 0; k < text.length && !wide; ++k) wide = text.charCodeAt(k) > 255;
        if (wide) {
            bytes = new TextEncoder().encode(text);
        } else {
            bytes = new Uint8Array(text.length);
            for (var j = 0; j < text.length; ++j) bytes[j] = text.charCodeAt(j);
        }
        try { FS.writeFile(dir + '/' + name, bytes); ++count; } catch (e) {}
    }
    return count;
});

// Each byte becomes one character of the same code, the form fc_storage_restore reads back.
// fromCharCode gets each byte as an argument and engines limit how many a call may take, hence the
// pieces: 20000 bytes go as 8192, 8192 and 3616. setItem throws when the quota is full, which
// comes back as 0.
EM_JS(int, fc_storage_put, (const char* key, const char* bytes, int size), {
    var text = "";
    for (var i = 0; i < size; i += 8192)
        text += String.fromCharCode.apply(null, HEAPU8.subarray(bytes + i, bytes + Math.min(size, i + 8192)));
    try { window.localStorage.setItem(UTF8ToString(key), text); return 1; } catch (e) { return 0; }
});

EM_JS(void, fc_storage_remove, (const char* key), {
    try { window.localStorage.removeItem(UTF8ToString(key)); } catch (e) {}
});
// clang-format on

namespace eng::web {

namespace {

constexpr size_t kMaxBytes = 1 << 20;  // what the store itself would read at most

}  // namespace

LocalStorageFolder::LocalStorageFolder(std::string folder, std::string prefix)
    : folder_(std::move(folder)), prefix_(std::move(prefix)) {}

void LocalStorageFolder::restore() {
    if (::mkdir(folder_.c_str(), 0755) != 0 && errno != EEXIST)
        log("storage: cannot make %s", folder_.c_str());
    if (fc_storage_restore(folder_.c_str(), prefix_.c_str()) < 0)
        log("storage: this browser keeps no local storage: progress lasts until the page closes");
    // What is there now is what is stored.
    known_.clear();
    // With known_ empty every file read counts as changed, so this pass writes them all once and
    // records them.
    sync();
}

bool LocalStorageFolder::sync() {
    std::map<std::string, std::string> now;
    if (DIR* dir = ::opendir(folder_.c_str())) {
        while (dirent* e = ::readdir(dir)) {
            const std::string name = e->d_name;
            if (name == "." || name == "..")
                continue;
            std::string text, error;
            if (readRegularFile(folder_ + "/" + name, kMaxBytes, &text, &error) == FileRead::Ok)
                now[name] = std::move(text);
        }
        ::closedir(dir);
    }
    // Stays true unless the browser refuses a changed file; unchanged files are not written and
    // cannot fail.
    bool ok = true;
    for (const auto& [name, bytes] : now) {
        auto it = known_.find(name);
        if (it != known_.end() && it->second == bytes)
            continue;
        const std::string key = prefix_ + name;
        if (!fc_storage_put(key.c_str(), bytes.data(), static_cast<int>(bytes.size()))) {
            ok = false;
            // Only the first refusal is logged, or a full store would add a line for each file at
            // each pass.
            if (!refusedSaid_)
                log("storage: the browser refused to keep %s", key.c_str());
            refusedSaid_ = true;
            continue;  // tried again at the next look
        }
        // Recorded only after the store took it: a refused file still differs from known_ and so
        // comes up again.
        known_[name] = bytes;
    }
    for (auto it = known_.begin(); it != known_.end();) {
        if (now.count(it->first)) {
            ++it;
            continue;
        }
        fc_storage_remove((prefix_ + it->first).c_str());
        // erase() gives the next valid iterator, which is why the loop header does not advance by
        // itself.
        it = known_.erase(it);
    }
    return ok;
}

}  // namespace eng::web
