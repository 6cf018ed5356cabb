// The texture cache: image files by name, sized from their PNG or WebP header without decoding pixels.
#include "engine/texture.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

#include "engine/log.h"

namespace eng {

namespace {

// The first bytes of a regular file, at most n; 0 for anything else. Regular files only: opening a
// FIFO would wait for a writer, a device could act.
size_t readHead(const std::string& path, unsigned char* h, size_t n) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return 0;
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return 0;
    size_t got = 0;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        while (got < n) {
            const ssize_t r = ::read(fd, h + got, n - got);
            if (r < 0 && errno == EINTR)
                continue;
            if (r <= 0)
                break;
            got += static_cast<size_t>(r);
        }
    }
    ::close(fd);
    return got;
}

uint32_t be32(const unsigned char* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

uint32_t le24(const unsigned char* p) {
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16);
}

bool pngSize(const unsigned char* h, size_t got, uint32_t* w, uint32_t* hgt) {
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // The first chunk of every PNG is IHDR, holding big-endian width and height.
    if (got < 24 || std::memcmp(h, kSignature, 8) != 0 || std::memcmp(h + 12, "IHDR", 4) != 0)
        return false;
    *w = be32(h + 16);
    *hgt = be32(h + 20);
    return true;
}

// The three kinds of WebP file, each with its size near the start of its first chunk.
bool webpSize(const unsigned char* h, size_t got, uint32_t* w, uint32_t* hgt) {
    if (got < 25 || std::memcmp(h, "RIFF", 4) != 0 || std::memcmp(h + 8, "WEBP", 4) != 0)
        return false;
    const unsigned char* c = h + 20;  // the first chunk's data
    if (std::memcmp(h + 12, "VP8L", 4) == 0) {
        if (c[0] != 0x2f)
            return false;
        const uint32_t bits =
            uint32_t(c[1]) | (uint32_t(c[2]) << 8) | (uint32_t(c[3]) << 16) | (uint32_t(c[4]) << 24);
        *w = (bits & 0x3fff) + 1;
        *hgt = ((bits >> 14) & 0x3fff) + 1;
        return true;
    }
    if (got < 30)
        return false;
    if (std::memcmp(h + 12, "VP8X", 4) == 0) {
        *w = le24(c + 4) + 1;
        *hgt = le24(c + 7) + 1;
        return true;
    }
    if (std::memcmp(h + 12, "VP8 ", 4) == 0) {
        if (c[3] != 0x9d || c[4] != 0x01 || c[5] != 0x2a)
            return false;
        *w = (uint32_t(c[6]) | (uint32_t(c[7]) << 8)) & 0x3fff;
        *hgt = (uint32_t(c[8]) | (uint32_t(c[9]) << 8)) & 0x3fff;
        return true;
    }
    return false;
}

bool sizeFrom(const std::string& path, bool webp, Size* out) {
    unsigned char h[30];
    const size_t got = readHead(path, h, sizeof h);
    uint32_t w = 0, hgt = 0;
    if (!pngSize(h, got, &w, &hgt) && !(webp && webpSize(h, got, &w, &hgt)))
        return false;
    if (w == 0 || hgt == 0 || w > 0x7fffffffu || hgt > 0x7fffffffu)
        return false;
    if (out)
        *out = Size(float(w), float(hgt));
    return true;
}

}  // namespace

bool readPngSize(const std::string& path, Size* out) {
    return sizeFrom(path, false, out);
}

bool readImageSize(const std::string& path, Size* out) {
    return sizeFrom(path, true, out);
}

void TextureCache::setAssetRoot(std::string root) {
    while (root.size() > 1 && root.back() == '/') root.pop_back();
    root_ = std::move(root);
}

std::string TextureCache::resolve(const std::string& file) const {
    if (root_.empty() || file.empty() || file.front() == '/')
        return file;
    return root_ + "/" + file;
}

const Texture* TextureCache::get(const std::string& file) {
    auto it = textures_.find(file);
    if (it != textures_.end())
        return it->second.get();

    auto tex = std::make_unique<Texture>();
    tex->name = file;
    const std::string path = resolve(file);
    Size size;
    if (!file.empty() && readImageSize(path, &size)) {
        tex->path = path;
        tex->size = size;
        tex->valid = true;
    } else {
        // Cached as invalid, so each bad name is reported once.
        log("texture: cannot load image \"%s\" (looked at %s: missing or not a PNG or WebP); drawing nothing",
            file.c_str(), path.empty() ? "<empty name>" : path.c_str());
    }
    const Texture* raw = tex.get();
    textures_.emplace(file, std::move(tex));
    return raw;
}

void TextureCache::clear() {
    for (auto& [name, texture] : textures_) forgotten_.push_back(std::move(texture));
    textures_.clear();
}

}  // namespace eng
