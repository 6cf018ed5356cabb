// Draws an eng::DrawList through an SDL_Renderer: quads become SDL_RenderGeometry batches.
#include "engine_sdl/sdl_renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/log.h"

namespace eng::sdl {

namespace {

constexpr int kGlZero = 0;
constexpr int kGlOne = 1;
constexpr int kGlSrcColor = 0x0300;
constexpr int kGlOneMinusSrcColor = 0x0301;
constexpr int kGlSrcAlpha = 0x0302;
constexpr int kGlOneMinusSrcAlpha = 0x0303;
constexpr int kGlDstAlpha = 0x0304;
constexpr int kGlOneMinusDstAlpha = 0x0305;
constexpr int kGlDstColor = 0x0306;
constexpr int kGlOneMinusDstColor = 0x0307;

bool toSdlFactor(int gl, SDL_BlendFactor* out) {
    switch (gl) {
        case kGlZero:
            *out = SDL_BLENDFACTOR_ZERO;
            return true;
        case kGlOne:
            *out = SDL_BLENDFACTOR_ONE;
            return true;
        case kGlSrcColor:
            *out = SDL_BLENDFACTOR_SRC_COLOR;
            return true;
        case kGlOneMinusSrcColor:
            *out = SDL_BLENDFACTOR_ONE_MINUS_SRC_COLOR;
            return true;
        case kGlSrcAlpha:
            *out = SDL_BLENDFACTOR_SRC_ALPHA;
            return true;
        case kGlOneMinusSrcAlpha:
            *out = SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA;
            return true;
        case kGlDstAlpha:
            *out = SDL_BLENDFACTOR_DST_ALPHA;
            return true;
        case kGlOneMinusDstAlpha:
            *out = SDL_BLENDFACTOR_ONE_MINUS_DST_ALPHA;
            return true;
        case kGlDstColor:
            *out = SDL_BLENDFACTOR_DST_COLOR;
            return true;
        case kGlOneMinusDstColor:
            *out = SDL_BLENDFACTOR_ONE_MINUS_DST_COLOR;
            return true;
        default:
            return false;
    }
}

struct CachedTexture {
    std::string path;                // guards against a freed Texture whose address was reused
    SDL_Texture* texture = nullptr;  // null when decoding failed (logged once)
};

// SDL's software renderer copies any exactly axis-aligned quad as a plain rectangle and gets the image
// orientation wrong when the quad is turned by 90 or 270 degrees or mirrored. A hundredth of a pixel
// off the grid sends such quads down its triangle path instead.
void avoidSoftwareRectPath(SDL_Vertex* v) {
    const bool upright = v[1].position.x > v[0].position.x && v[1].position.y == v[0].position.y &&
                         v[3].position.x == v[0].position.x && v[3].position.y < v[0].position.y;
    if (!upright)
        v[2].position.x += 0.01f;
}

}  // namespace

struct SdlRenderer::Impl {
    SDL_Renderer* renderer = nullptr;
    std::unordered_map<const Texture*, CachedTexture> textures;
    std::unordered_map<uint64_t, SDL_BlendMode> blendModes;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    FrameStats stats;
    bool customBlend = false;
    bool software = false;

    explicit Impl(SDL_Renderer* r) : renderer(r) {
        SDL_RendererInfo info{};
        if (SDL_GetRendererInfo(renderer, &info) == 0)
            software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
        // Probe once: the software renderer refuses composed modes.
        SDL_BlendMode probe = SDL_ComposeCustomBlendMode(
            SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
            SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
        SDL_BlendMode old = SDL_BLENDMODE_NONE;
        SDL_GetRenderDrawBlendMode(renderer, &old);
        customBlend = SDL_SetRenderDrawBlendMode(renderer, probe) == 0;
        SDL_SetRenderDrawBlendMode(renderer, old);
    }

    ~Impl() { clear(); }

    void clear() {
        for (auto& [key, cached] : textures) {
            if (cached.texture)
                SDL_DestroyTexture(cached.texture);
        }
        textures.clear();
    }

    SDL_BlendMode blendMode(BlendFunc f) {
        if (f == BlendFunc::alpha())
            return SDL_BLENDMODE_BLEND;
        if (f == BlendFunc::additive())
            return SDL_BLENDMODE_ADD;
        if (!customBlend)
            return SDL_BLENDMODE_BLEND;
        const uint64_t key =
            (static_cast<uint64_t>(static_cast<uint32_t>(f.src)) << 32) | static_cast<uint32_t>(f.dst);
        auto it = blendModes.find(key);
        if (it != blendModes.end())
            return it->second;
        SDL_BlendFactor src, dst;
        SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
        if (toSdlFactor(f.src, &src) && toSdlFactor(f.dst, &dst)) {
            // Alpha keeps the usual over rule so the target stays opaque.
            mode = SDL_ComposeCustomBlendMode(src, dst, SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                              SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
        } else {
            log("renderer: unknown blend function %d/%d, drawing as normal alpha", f.src, f.dst);
        }
        blendModes.emplace(key, mode);
        return mode;
    }

    SDL_Texture* texture(const Texture* t) {
        auto it = textures.find(t);
        if (it != textures.end() && it->second.path == t->path)
            return it->second.texture;
        if (it != textures.end() && it->second.texture)
            SDL_DestroyTexture(it->second.texture);
        CachedTexture cached{t->path, nullptr};
        if (SDL_Surface* surface = IMG_Load(t->path.c_str())) {
            cached.texture = SDL_CreateTextureFromSurface(renderer, surface);
            SDL_FreeSurface(surface);
            if (cached.texture) {
                SDL_SetTextureScaleMode(cached.texture, SDL_ScaleModeLinear);
            } else {
                log("renderer: cannot upload image \"%s\": %s", t->path.c_str(), SDL_GetError());
            }
        } else {
            log("renderer: cannot decode image \"%s\": %s", t->path.c_str(), IMG_GetError());
        }
        textures[t] = cached;
        return cached.texture;
    }

    void flush(SDL_Texture* tex, SDL_BlendMode mode) {
        if (vertices.empty())
            return;
        if (tex) {
            SDL_SetTextureBlendMode(tex, mode);
        } else {
            SDL_SetRenderDrawBlendMode(renderer, mode);
        }
        SDL_RenderGeometry(renderer, tex, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                           static_cast<int>(indices.size()));
        ++stats.batches;
        vertices.clear();
        indices.clear();
    }
};

SdlRenderer::SdlRenderer(SDL_Renderer* renderer) : impl_(std::make_unique<Impl>(renderer)) {}

SdlRenderer::~SdlRenderer() = default;

void SdlRenderer::render(const DrawList& list, float pointsToPixels) {
    Impl& m = *impl_;
    m.stats = {};
    SDL_SetRenderDrawColor(m.renderer, list.clearColor.r, list.clearColor.g, list.clearColor.b,
                           list.clearColor.a);
    SDL_RenderClear(m.renderer);

    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(m.renderer, &outW, &outH);
    const float height = static_cast<float>(outH);
    const float s = pointsToPixels;

    SDL_Texture* batchTexture = nullptr;
    SDL_BlendMode batchMode = SDL_BLENDMODE_BLEND;
    m.vertices.reserve(list.commands.size() * 4);
    m.indices.reserve(list.commands.size() * 6);

    for (const DrawCommand& cmd : list.commands) {
        SDL_Texture* tex = nullptr;
        if (cmd.texture) {
            if (!cmd.texture->valid || cmd.texture->path.empty())
                continue;
            tex = m.texture(cmd.texture);
            if (!tex)
                continue;
        }
        const SDL_BlendMode mode = m.blendMode(cmd.blend);
        if (tex != batchTexture || mode != batchMode) {
            m.flush(batchTexture, batchMode);
            batchTexture = tex;
            batchMode = mode;
        }
        const int base = static_cast<int>(m.vertices.size());
        for (const Vertex& v : cmd.quad) {
            SDL_Vertex& out = m.vertices.emplace_back();
            out.position.x = v.position.x * s;
            out.position.y = height - v.position.y * s;
            out.color = SDL_Color{v.color.r, v.color.g, v.color.b, v.color.a};
            out.tex_coord.x = v.uv.x;
            out.tex_coord.y = v.uv.y;
        }
        if (m.software)
            avoidSoftwareRectPath(&m.vertices[base]);
        // bottom-left, bottom-right, top-right, top-left: two triangles sharing the diagonal 0-2.
        const int quad[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
        m.indices.insert(m.indices.end(), quad, quad + 6);
        ++m.stats.quads;
    }
    m.flush(batchTexture, batchMode);
}

const SdlRenderer::FrameStats& SdlRenderer::lastFrame() const {
    return impl_->stats;
}

void SdlRenderer::clearTextures() {
    impl_->clear();
}

size_t SdlRenderer::textureCount() const {
    return impl_->textures.size();
}

bool SdlRenderer::customBlendSupported() const {
    return impl_->customBlend;
}

}  // namespace eng::sdl
