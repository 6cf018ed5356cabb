// Draws frames into pixels with no display: GL through SDL's "offscreen" video driver, else software.
#include "engine_sdl/offscreen_renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <string>

#include "engine/log.h"
#include "engine_sdl/sdl_renderer.h"
#include "sanitizer_quirks.h"
#include "scoped_hint.h"

namespace eng::sdl {

struct OffscreenRenderer::Impl {
    Mode mode = Mode::Auto;
    bool glTried = false;
    bool glFailed = false;
    bool ownsVideo = false;
    SDL_Window* window = nullptr;
    SDL_Surface* surface = nullptr;  // software target
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<SdlRenderer> drawer;
    int width = 0;
    int height = 0;
    std::string name;
    std::string reported;

    ~Impl() {
        destroyTarget();
        if (ownsVideo)
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    void destroyTarget() {
        drawer.reset();
        if (renderer)
            SDL_DestroyRenderer(renderer);
        if (window)
            SDL_DestroyWindow(window);
        if (surface)
            SDL_FreeSurface(surface);
        renderer = nullptr;
        window = nullptr;
        surface = nullptr;
        width = height = 0;
    }

    bool startVideo() {
        if (ownsVideo)
            return true;
        if (SDL_WasInit(SDL_INIT_VIDEO)) {
            // A window host owns video in this process; leave its driver alone.
            return false;
        }
        detail::keepGlDriverLoaded();
        detail::ScopedHint driver(SDL_HINT_VIDEODRIVER, "offscreen");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            log("offscreen: no offscreen video driver (%s)", SDL_GetError());
            return false;
        }
        ownsVideo = true;
        return true;
    }

    bool createGl(int w, int h) {
        if (!startVideo())
            return false;
        window = SDL_CreateWindow("offscreen", 0, 0, w, h, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (!window) {
            log("offscreen: no GL window (%s)", SDL_GetError());
            return false;
        }
        // Batched like the window's renderer: naming a driver would switch SDL's batching off.
        detail::ScopedHint batching(SDL_HINT_RENDER_BATCHING, "1");
        for (const char* driverName : {"opengl", "opengles2"}) {
            detail::ScopedHint driver(SDL_HINT_RENDER_DRIVER, driverName);
            renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
            if (renderer)
                break;
        }
        int outW = 0, outH = 0;
        if (renderer)
            SDL_GetRendererOutputSize(renderer, &outW, &outH);
        if (!renderer || outW != w || outH != h) {
            log("offscreen: no accelerated renderer (%s)", renderer ? "wrong output size" : SDL_GetError());
            destroyTarget();
            return false;
        }
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(renderer, &info);
        name = std::string(info.name) + " (offscreen video driver)";
        return true;
    }

    bool createSoftware(int w, int h) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        detail::ScopedHint batching(SDL_HINT_RENDER_BATCHING, "1");
        if (surface)
            renderer = SDL_CreateSoftwareRenderer(surface);
        if (!renderer) {
            log("offscreen: no software renderer (%s)", SDL_GetError());
            destroyTarget();
            return false;
        }
        name = "software";
        return true;
    }

    bool ensure(int w, int h) {
        if (renderer && w == width && h == height)
            return true;
        const bool wasGl = window != nullptr;
        destroyTarget();
        bool ok = false;
        if (mode == Mode::Auto && !glFailed && (wasGl || !glTried)) {
            glTried = true;
            ok = createGl(w, h);
            glFailed = !ok;
        }
        if (!ok)
            ok = createSoftware(w, h);
        if (!ok)
            return false;
        width = w;
        height = h;
        drawer = std::make_unique<SdlRenderer>(renderer);
        if (name != reported) {
            log("offscreen: rendering with %s", name.c_str());
            reported = name;
        }
        return true;
    }
};

OffscreenRenderer::OffscreenRenderer(Mode mode) : impl_(std::make_unique<Impl>()) {
    impl_->mode = mode;
}

OffscreenRenderer::~OffscreenRenderer() = default;

bool OffscreenRenderer::renderList(const DrawList& list, float pointsToPixels, int width, int height,
                                   Image* out) {
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384) {
        log("offscreen: bad image size %dx%d", width, height);
        return false;
    }
    Impl& m = *impl_;
    if (!m.ensure(width, height))
        return false;
    m.drawer->render(list, pointsToPixels);

    Image image;
    image.width = width;
    image.height = height;
    image.rgba.resize(static_cast<size_t>(width) * height * 4);
    // Read before present: after it the back buffer's contents are undefined.
    if (SDL_RenderReadPixels(m.renderer, nullptr, SDL_PIXELFORMAT_RGBA32, image.rgba.data(), width * 4) !=
        0) {
        log("offscreen: cannot read pixels back (%s)", SDL_GetError());
        return false;
    }
    SDL_RenderPresent(m.renderer);
    // A screen is opaque; the target's own alpha channel is whatever the driver made of it.
    for (size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
    if (out)
        *out = std::move(image);
    return true;
}

bool OffscreenRenderer::renderFrame(const Director& director, int width, int height, Image* out) {
    const Size frame = director.frameSize();
    if (width <= 0 || height <= 0) {
        width = static_cast<int>(frame.width + 0.5f);
        height = static_cast<int>(frame.height + 0.5f);
    }
    float fit = 1.0f;
    if (frame.width > 0 && frame.height > 0)
        fit = std::min(width / frame.width, height / frame.height);
    DrawList list;
    director.buildDrawList(list);
    return renderList(list, director.pointsToPixels() * fit, width, height, out);
}

bool OffscreenRenderer::writePng(const Director& director, const std::string& path, int width, int height) {
    Image image;
    if (!renderFrame(director, width, height, &image))
        return false;
    return savePng(image, path);
}

bool OffscreenRenderer::savePng(const Image& image, const std::string& path) {
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() != static_cast<size_t>(image.width) * image.height * 4) {
        log("offscreen: cannot write \"%s\": empty image", path.c_str());
        return false;
    }
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.rgba.data()), image.width, image.height,
                                           32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        log("offscreen: cannot write \"%s\": %s", path.c_str(), SDL_GetError());
        return false;
    }
    const bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
    if (!ok)
        log("offscreen: cannot write \"%s\": %s", path.c_str(), IMG_GetError());
    SDL_FreeSurface(surface);
    return ok;
}

std::string OffscreenRenderer::rendererName() const {
    return impl_->name;
}

bool OffscreenRenderer::isAccelerated() const {
    return impl_->window != nullptr;
}

SdlRenderer::FrameStats OffscreenRenderer::lastFrame() const {
    return impl_->drawer ? impl_->drawer->lastFrame() : SdlRenderer::FrameStats{};
}

}  // namespace eng::sdl
