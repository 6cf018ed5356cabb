// Draws an eng::DrawList through an SDL_Renderer: quads become SDL_RenderGeometry batches.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/render.h"

struct SDL_Renderer;  // kept opaque so this header needs no SDL include

namespace eng::sdl {

class SdlRenderer : public Renderer {
public:
    // The SDL renderer is not owned and must outlive this object.
    explicit SdlRenderer(SDL_Renderer* renderer);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // Clears to the list's colour and draws every command; the caller presents.
    void render(const DrawList& list, float pointsToPixels) override;

    // What the last render() did, for benchmarks and tests.
    struct FrameStats {
        size_t quads = 0;       // submitted
        size_t batches = 0;     // SDL_RenderGeometry calls
        size_t copies = 0;      // upright quads copied as rectangles (software renderer)
        size_t culled = 0;      // wholly off the target or transparent, not submitted
        size_t clipped = 0;     // partly off the target, cut to it
        size_t nearest = 0;     // textured quads sampled nearest (texels on the pixel grid)
        size_t unblended = 0;   // opaque at full opacity, drawn without blending
        size_t fromLayer = 0;   // commands at the bottom copied from the still layer, not drawn
        size_t layerDrawn = 0;  // 1 when the still layer was drawn again this frame
        size_t released = 0;  // images let go of: the old scene's, on the first frame the new one shows alone
    };
    const FrameStats& lastFrame() const;
    // How many frames render() has drawn.
    uint64_t framesRendered() const;

    // Decoded images stay cached per Texture until a new scene shows alone (the images its first frame
    // does not draw go then), until this is called, or until the renderer goes.
    void clearTextures();
    size_t textureCount() const;
    // False on renderers that only know SDL's fixed blend modes (the software one); other blend
    // functions then draw as normal alpha.
    bool customBlendSupported() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace eng::sdl
