// The texture cache: image files by name, sized from their PNG header without decoding pixels.
#include "engine/texture.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/log.h"

namespace eng {

bool readPngSize(const std::string& path, Size* out) {
    // Regular files only: opening a FIFO would wait for a writer, a device could act.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return false;
    unsigned char h[24];
    size_t got = 0;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        while (got < sizeof h) {
            const ssize_t n = ::read(fd, h + got, sizeof h - got);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            got += static_cast<size_t>(n);
        }
    }
    ::close(fd);
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // The first chunk of every PNG is IHDR, holding big-endian width and height.
    if (got < sizeof h || std::memcmp(h, kSignature, 8) != 0 || std::memcmp(h + 12, "IHDR", 4) != 0)
        return false;
    auto be32 = [](const unsigned char* p) {
        return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
    };
    const uint32_t w = be32(h + 16), hgt = be32(h + 20);
    if (w == 0 || hgt == 0 || w > 0x7fffffffu || hgt > 0x7fffffffu)
        return false;
    if (out)
        *out = Size(float(w), float(hgt));
    return true;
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
    if (!file.empty() && readPngSize(path, &size)) {
        tex->path = path;
        tex->size = size;
        tex->valid = true;
    } else {
        // Cached as invalid, so each bad name is reported once.
        log("texture: cannot load image \"%s\" (looked at %s: missing or not a PNG); drawing nothing",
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
