// Draws an eng::DrawList with WebGL (OpenGL ES 2): every quad into one vertex buffer, a draw call
// per run of quads sharing a texture and a blend function. Images are decoded once, on first use.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "engine/render.h"

namespace eng::web {

class GlRenderer : public Renderer {
public:
    GlRenderer();
    ~GlRenderer() override;
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // Compiles the shader; needs the GL context current. False with a reason.
    bool init(std::string* error);
    // The drawing buffer's size and where the screen goes in it (pixels, origin top left); the rest
    // is cleared to black.
    void setTarget(int bufferWidth, int bufferHeight, int x, int y, int width, int height);
    void render(const DrawList& list, float pointsToPixels) override;

    struct FrameStats {
        size_t quads = 0;
        size_t batches = 0;
    };
    const FrameStats& lastFrame() const;
    size_t textureCount() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace eng::web
