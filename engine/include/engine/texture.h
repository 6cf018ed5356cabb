// Image files known by name. Sizes come from the file's header, so headless runs never decode
// pixels; renderers decode lazily through Texture::path. An image is a PNG, or a WebP where the page
// packs its art smaller under the same names.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/geometry.h"

namespace eng {

struct Texture {
    std::string name;  // file name as the game asked for it
    std::string path;  // resolved path on disk, empty when missing
    Size size;         // pixels; zero when missing or unreadable
    bool valid = false;
};

class TextureCache {
public:
    // Folder that relative file names are resolved against.
    void setAssetRoot(std::string root);
    const std::string& assetRoot() const { return root_; }
    std::string resolve(const std::string& file) const;

    // Never null. A missing or broken file logs one line naming it and gives an invalid zero-size texture.
    const Texture* get(const std::string& file);
    // Forgets every name, so the next get reads its file again. Textures already handed out stay
    // valid (sprites keep pointers to them) until the cache itself goes.
    void clear();
    size_t count() const { return textures_.size(); }

private:
    std::string root_;
    std::unordered_map<std::string, std::unique_ptr<Texture>> textures_;
    std::vector<std::unique_ptr<Texture>> forgotten_;  // cleared names, still pointed at
};

// Reads width and height from a PNG file's header. False when the file is missing or not a PNG.
bool readPngSize(const std::string& path, Size* out);
// The same for a PNG or a WebP (lossless, lossy or extended).
bool readImageSize(const std::string& path, Size* out);

}  // namespace eng
