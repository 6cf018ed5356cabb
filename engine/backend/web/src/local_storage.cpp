#include "engine_web/local_storage.h"

#include <dirent.h>
#include <emscripten.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/files.h"
#include "engine/log.h"

// clang-format off
// The names (after the prefix) of the stored files, one a line, in a malloc'd string; null when the
// browser keeps no local storage.
EM_JS(char*, fc_storage_names, (const char* prefix), {
    var pre = UTF8ToString(prefix), names = [];
    var store;
    try { store = window.localStorage; } catch (e) { return 0; }
    if (!store) return 0;
    for (var i = 0; i < store.length; ++i) {
        var key = store.key(i);
        if (!key || key.indexOf(pre) !== 0) continue;
        var name = key.substring(pre.length);
        if (!name || name.indexOf('/') >= 0 || name.indexOf('\n') >= 0 || name === '.' || name === '..') continue;
        names.push(name);
    }
    var text = names.join('\n'), size = lengthBytesUTF8(text) + 1, out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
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

// A stored value as bytes in a malloc'd buffer, its size in *size; null when there is no such key.
// A value is bytes as character codes 0..255; one with wider characters (edited by hand, say) is
// taken as its UTF-8.
EM_JS(char*, fc_storage_get, (const char* key, int* size), {
    var text = null;
    try { text = window.localStorage.getItem(UTF8ToString(key)); } catch (e) {}
    if (text === null) return 0;
    var bytes, wide = false;
    for (var k = 0; k < text.length && !wide; ++k) wide = text.charCodeAt(k) > 255;
    if (wide) {
        bytes = new TextEncoder().encode(text);
    } else {
        bytes = new Uint8Array(text.length);
        for (var j = 0; j < text.length; ++j) bytes[j] = text.charCodeAt(j);
    }
    var out = _malloc(bytes.length + 1);
    HEAPU8.set(bytes, out);
    HEAP32[size >> 2] = bytes.length;
    return out;
});
// clang-format on

namespace eng::web {

namespace {

// Larger than localStorage holds, so every file there is carried whole (a damaged copy too).
constexpr size_t kMaxBytes = 16 << 20;
// What is kept of a file that may be cut, when the browser has no room for all of it.
constexpr size_t kCutBytes = 64 << 10;

long long mtimeOf(const struct stat& st) {
    return static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
}

}  // namespace

LocalStorageFolder::LocalStorageFolder(std::string folder, std::string prefix)
    : folder_(std::move(folder)), prefix_(std::move(prefix)) {}

void LocalStorageFolder::restore() {
    if (::mkdir(folder_.c_str(), 0755) != 0 && errno != EEXIST)
        log("storage: cannot make %s", folder_.c_str());
    char* names = fc_storage_names(prefix_.c_str());
    if (!names)
        log("storage: this browser keeps no local storage: progress lasts until the page closes");
    // Every stored file of the prefix into the folder.
    for (const char* name = names; name && *name;) {
        const char* end = std::strchr(name, '\n');
        const std::string file(name, end ? static_cast<size_t>(end - name) : std::strlen(name));
        name = end ? end + 1 : name + file.size();
        int size = 0;
        char* bytes = fc_storage_get((prefix_ + file).c_str(), &size);
        if (!bytes)
            continue;
        if (FILE* out = std::fopen((folder_ + "/" + file).c_str(), "wb")) {
            std::fwrite(bytes, 1, static_cast<size_t>(size), out);
            std::fclose(out);
        }
        std::free(bytes);
    }
    std::free(names);
    // What is there now is what is stored.
    known_.clear();
    known_ = scan(true);
}

std::map<std::string, LocalStorageFolder::Known> LocalStorageFolder::scan(bool thorough) const {
    std::map<std::string, Known> now;
    DIR* dir = ::opendir(folder_.c_str());
    if (!dir)
        return now;
    while (dirent* e = ::readdir(dir)) {
        const std::string name = e->d_name;
        if (name == "." || name == "..")
            continue;
        const std::string file = folder_ + "/" + name;
        struct stat st {};
        if (::stat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
            continue;
        Known k;
        k.ino = st.st_ino;
        k.size = st.st_size;
        k.mtime = mtimeOf(st);
        auto it = known_.find(name);
        if (!thorough && it != known_.end() && it->second.ino == k.ino && it->second.size == k.size &&
            it->second.mtime == k.mtime) {
            k.bytes = it->second.bytes;
        } else {
            std::string error;
            if (readRegularFile(file, kMaxBytes, &k.bytes, &error) != FileRead::Ok)
                continue;
        }
        now[name] = std::move(k);
    }
    ::closedir(dir);
    return now;
}

std::string LocalStorageFolder::sync(bool thorough) {
    std::map<std::string, Known> now = scan(thorough);
    for (const std::string& name : held_) now.erase(name);
    std::string refused;
    auto put = [&](const std::string& name, Known& k) {
        const std::string key = prefix_ + name;
        if (fc_storage_put(key.c_str(), k.bytes.data(), static_cast<int>(k.bytes.size()))) {
            known_[name] = k;
            return true;
        }
        if (cuttable_ && cuttable_(name)) {
            // A copy kept for a look (a damaged save) must not stop what comes after it: its first
            // part is kept, saying it was cut, or none of it when even that does not fit.
            std::string part = k.bytes.substr(0, kCutBytes);
            part += "\n# cut: the first " + std::to_string(std::min(kCutBytes, k.bytes.size())) + " of " +
                    std::to_string(k.bytes.size()) +
                    " bytes are kept; the browser had no room for the rest\n";
            const bool kept = fc_storage_put(key.c_str(), part.data(), static_cast<int>(part.size())) != 0;
            if (!kept)
                fc_storage_remove(key.c_str());
            log("storage: the browser had no room for all of %s; %s", key.c_str(),
                kept ? "its first part is kept" : "it is left out");
            known_[name] = k;  // as much as can be: not tried again until it changes
            return true;
        }
        if (!refusedSaid_)
            log("storage: the browser refused to keep %s", key.c_str());
        refusedSaid_ = true;
        refused = "the browser would not keep " + key + " (its storage is full or turned off)";
        return false;
    };
    // New files first: a copy must be stored before what it copies is replaced or dropped.
    for (auto& [name, k] : now)
        if (!known_.count(name) && !put(name, k))
            return refused;
    for (auto& [name, k] : now) {
        auto it = known_.find(name);
        if (it == known_.end() || it->second.bytes == k.bytes) {
            if (it != known_.end())
                it->second = k;  // same bytes, newer times
            continue;
        }
        put(name, k);
    }
    if (!refused.empty())
        return refused;
    for (auto it = known_.begin(); it != known_.end();) {
        if (now.count(it->first) || held_.count(it->first)) {
            ++it;
            continue;
        }
        fc_storage_remove((prefix_ + it->first).c_str());
        it = known_.erase(it);
    }
    return {};
}

void LocalStorageFolder::pull(const std::string& name) {
    if (name.empty() || name.find('/') != std::string::npos || name == "." || name == "..")
        return;
    int size = 0;
    char* bytes = fc_storage_get((prefix_ + name).c_str(), &size);
    if (!bytes)
        return;
    std::string value(bytes, static_cast<size_t>(size));
    std::free(bytes);
    auto it = known_.find(name);
    if (it != known_.end() && it->second.bytes == value)
        return;  // nothing new from elsewhere
    const std::string file = folder_ + "/" + name;
    FILE* f = std::fopen(file.c_str(), "wb");
    if (!f)
        return;
    const bool whole = std::fwrite(value.data(), 1, value.size(), f) == value.size();
    if (std::fclose(f) != 0 || !whole)
        return;
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0)
        return;
    known_[name] = Known{std::move(value), st.st_ino, st.st_size, mtimeOf(st)};
}

std::string LocalStorageFolder::nameOf(const std::string& key) const {
    if (key.compare(0, prefix_.size(), prefix_) != 0)
        return {};
    return key.substr(prefix_.size());
}

}  // namespace eng::web
