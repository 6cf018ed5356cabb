// Draws the director's current frame into pixels or a PNG file with no display: OpenGL through SDL's
// "offscreen" video driver (EGL) when it works, else SDL's software renderer on a plain surface.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/director.h"
#include "engine/render.h"
#include "engine_sdl/sdl_renderer.h"

namespace eng::sdl {

// RGBA8 pixels, top row first.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    // {r, g, b, a} at (x, y), origin top left.
    std::array<uint8_t, 4> at(int x, int y) const {
        const size_t i = (static_cast<size_t>(y) * width + x) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
    }
};

// The image as a PNG file's bytes (RGB when every pixel is opaque). False when zlib fails.
bool encodePng(const Image& image, std::vector<uint8_t>* out);

class OffscreenRenderer {
public:
    enum class Mode { Auto, Software };

    explicit OffscreenRenderer(Mode mode = Mode::Auto);
    ~OffscreenRenderer();
    OffscreenRenderer(const OffscreenRenderer&) = delete;
    OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;

    // The director's frame scaled to fit width x height pixels (its own frame size when 0).
    bool renderFrame(const Director& director, int width, int height, Image* out);
    bool renderFrame(const Director& director, Image* out) { return renderFrame(director, 0, 0, out); }
    bool renderList(const DrawList& list, float pointsToPixels, int width, int height, Image* out);
    // Draws the list and waits for its pixels without reading them back (for benchmarks).
    bool drawList(const DrawList& list, float pointsToPixels, int width, int height);
    // Writes a PNG through a temporary file beside it, so a failed write leaves what was at the path
    // as it was. Something other than a regular file there (a device, a FIFO, a folder) is refused;
    // a link is written through to its file. False with a log line (and the reason in *error) when
    // rendering or writing fails.
    bool writePng(const Director& director, const std::string& path, int width = 0, int height = 0,
                  std::string* error = nullptr);
    static bool savePng(const Image& image, const std::string& path, std::string* error = nullptr);

    // "opengl (offscreen video driver)", "software", or empty before the first render.
    std::string rendererName() const;
    bool isAccelerated() const;
    // What the last render submitted; zeros before the first.
    SdlRenderer::FrameStats lastFrame() const;
    // Decoded images held now.
    size_t textureCount() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace eng::sdl
