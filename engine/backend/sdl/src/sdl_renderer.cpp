// Draws an eng::DrawList through an SDL_Renderer: quads become SDL_RenderGeometry batches.
#include "engine_sdl/sdl_renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/log.h"
#include "engine/quad_clip.h"
#include "png_decode.h"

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
    bool opaque = false;             // no pixel with alpha below 255
    SDL_ScaleMode scaleMode = SDL_ScaleModeLinear;
    uint64_t queuedInFrame = 0;          // the last frame that queued geometry with it
    SDL_Color tint{255, 255, 255, 255};  // its colour and alpha modulation, for copies
    SDL_BlendMode blendMode = SDL_BLENDMODE_INVALID;
    Size size;  // pixels
};

// A size drawn, on a scale of steps 3% apart: a round image's copies at sizes this close look alike,
// and a particle growing through its life needs a few dozen of them, not one a frame.
int sizeStep(float pixels) {
    if (pixels <= 32)
        return std::max(1, static_cast<int>(std::lround(pixels)));
    const double k = std::round(std::log(pixels) / std::log(1.03));
    return static_cast<int>(std::lround(std::pow(1.03, k)));
}

// A quad's corners in target pixels, y down: bottom-left, bottom-right, top-right, top-left on screen
// when the quad is upright.
using Corners = SDL_Vertex[4];

// Texture coordinates on the image's own corners only: the whole image, however turned or mirrored.
bool wholeImage(const Corners& v) {
    for (const SDL_Vertex& c : v)
        if ((c.tex_coord.x != 0 && c.tex_coord.x != 1) || (c.tex_coord.y != 0 && c.tex_coord.y != 1))
            return false;
    return true;
}

// Upright and unmirrored: corners exactly on their screen corners, texture coordinates growing right
// and down. SDL's software renderer copies such a quad as a rectangle, when its two triangles share
// the top-left to bottom-right diagonal.
bool uprightUnmirrored(const Corners& v) {
    return v[1].position.x > v[0].position.x && v[1].position.y == v[0].position.y &&
           v[3].position.x == v[0].position.x && v[3].position.y < v[0].position.y &&
           v[2].position.x == v[1].position.x && v[2].position.y == v[3].position.y &&
           v[1].tex_coord.x > v[0].tex_coord.x && v[1].tex_coord.y == v[0].tex_coord.y &&
           v[3].tex_coord.x == v[0].tex_coord.x && v[3].tex_coord.y < v[0].tex_coord.y &&
           v[2].tex_coord.x == v[1].tex_coord.x && v[2].tex_coord.y == v[3].tex_coord.y;
}

// SDL's software renderer copies any two triangles that share the top-left to bottom-right diagonal of
// an axis-aligned rectangle as a plain rectangle, reading the texture coordinates of those two corners
// only: a quad turned by 90 or 270 degrees comes out mirrored instead. Upright, unmirrored quads are put on
// that diagonal for the fast copy; all others keep the diagonal 0-2, which a turned quad can bring onto it,
// and a hundredth of a pixel off the grid sends them down the triangle path.
void avoidSoftwareRectPath(Corners& v) {
    v[2].position.x += 0.01f;
}

// Nearest whole number, inline (std::round is a library call on baseline x86-64); |x| < 2^31.
inline float roundHalfAway(float x) {
    return static_cast<float>(static_cast<int64_t>(x + (x < 0 ? -0.5f : 0.5f)));
}

bool nearWhole(float x, float* whole = nullptr) {
    const float r = roundHalfAway(x);
    if (whole)
        *whole = r;
    return std::fabs(x - r) < 1.0f / 64.0f;
}

// Whether linear sampling would only ever read one texel per pixel: an axis-aligned quad on the pixel
// grid whose texels each cover a whole number (at least one) of pixels on either axis.
bool texelsOnPixelGrid(const Corners& v, float texW, float texH) {
    auto pixelsPerTexel = [&](int corner) {
        const float dx = v[corner].position.x - v[0].position.x;
        const float dy = v[corner].position.y - v[0].position.y;
        const float du = (v[corner].tex_coord.x - v[0].tex_coord.x) * texW;
        const float dv = (v[corner].tex_coord.y - v[0].tex_coord.y) * texH;
        // The edge and its texture span must each lie along one axis.
        if ((dx != 0 && dy != 0) || (du != 0 && dv != 0))
            return 0.0f;
        const float texels = std::fabs(du + dv);
        return texels > 0 ? std::fabs(dx + dy) / texels : 0.0f;
    };
    float whole = 0;
    for (int corner : {1, 3}) {
        const float k = pixelsPerTexel(corner);
        if (!nearWhole(k, &whole) || whole < 1)
            return false;
    }
    const float x = v[0].position.x, y = v[0].position.y;
    return nearWhole(x) && nearWhole(y) && nearWhole(v[0].tex_coord.x * texW) &&
           nearWhole(v[0].tex_coord.y * texH) &&
           std::fabs(v[2].position.x - (v[1].position.x + v[3].position.x - x)) < 0.01f &&
           std::fabs(v[2].position.y - (v[1].position.y + v[3].position.y - y)) < 0.01f;
}

bool oneColour(const Corners& v) {
    for (int i = 1; i < 4; ++i) {
        if (v[i].color.r != v[0].color.r || v[i].color.g != v[0].color.g || v[i].color.b != v[0].color.b ||
            v[i].color.a != v[0].color.a)
            return false;
    }
    return true;
}

bool outside(const Corners& v, float width, float height) {
    float minX = v[0].position.x, maxX = minX, minY = v[0].position.y, maxY = minY;
    for (int i = 1; i < 4; ++i) {
        minX = std::min(minX, v[i].position.x);
        maxX = std::max(maxX, v[i].position.x);
        minY = std::min(minY, v[i].position.y);
        maxY = std::max(maxY, v[i].position.y);
    }
    return maxX <= 0 || maxY <= 0 || minX >= width || minY >= height;
}

bool within(const Corners& v, float width, float height) {
    for (const SDL_Vertex& c : v)
        if (c.position.x < 0 || c.position.y < 0 || c.position.x > width || c.position.y > height)
            return false;
    return true;
}

Vertex toVertex(const SDL_Vertex& v) {
    return {{v.position.x, v.position.y},
            {v.tex_coord.x, v.tex_coord.y},
            {v.color.r, v.color.g, v.color.b, v.color.a}};
}

SDL_Vertex toSdl(const Vertex& v) {
    return {{v.position.x, v.position.y}, {v.color.r, v.color.g, v.color.b, v.color.a}, {v.uv.x, v.uv.y}};
}

// An upright quad cut at the target's edge, widened again to whole texels (its corners back along the
// original's scale): SDL's rectangle copy takes whole texels, and a part texel would shift the image.
void snapToTexels(Corners& v, const Corners& whole, float texW, float texH) {
    const float u0 = whole[0].tex_coord.x, u1 = whole[1].tex_coord.x;
    const float t0 = whole[3].tex_coord.y, t1 = whole[0].tex_coord.y;
    const float x0 = whole[0].position.x, x1 = whole[1].position.x;
    const float y0 = whole[3].position.y, y1 = whole[0].position.y;
    // One texel more than reaches the edge: SDL's smooth scaling holds a copy's outermost texels
    // still, where the whole image would blend them with their neighbours.
    auto snap = [](float t, float size, bool up, float lo, float hi) {
        const float texel = t * size;
        const float w = up ? std::ceil(texel - 1.0f / 256) + 1 : std::floor(texel + 1.0f / 256) - 1;
        return std::clamp(w / size, lo, hi);
    };
    const float cu0 = snap(v[0].tex_coord.x, texW, false, u0, u1),
                cu1 = snap(v[1].tex_coord.x, texW, true, u0, u1);
    const float ct0 = snap(v[3].tex_coord.y, texH, false, t0, t1),
                ct1 = snap(v[0].tex_coord.y, texH, true, t0, t1);
    const float left = x0 + (cu0 - u0) / (u1 - u0) * (x1 - x0),
                right = x0 + (cu1 - u0) / (u1 - u0) * (x1 - x0);
    const float top = y0 + (ct0 - t0) / (t1 - t0) * (y1 - y0),
                bottom = y0 + (ct1 - t0) / (t1 - t0) * (y1 - y0);
    v[0].position = {left, bottom};
    v[1].position = {right, bottom};
    v[2].position = {right, top};
    v[3].position = {left, top};
    v[0].tex_coord = {cu0, ct1};
    v[1].tex_coord = {cu1, ct1};
    v[2].tex_coord = {cu1, ct0};
    v[3].tex_coord = {cu0, ct0};
}

bool surfaceOpaque(SDL_Surface* rgba) {
    if (SDL_LockSurface(rgba) != 0)
        return false;
    bool opaque = true;
    for (int y = 0; y < rgba->h && opaque; ++y) {
        const auto* row = static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x) {
            if (row[x * 4 + 3] != 255) {
                opaque = false;
                break;
            }
        }
    }
    SDL_UnlockSurface(rgba);
    return opaque;
}

}  // namespace

struct SdlRenderer::Impl {
    SDL_Renderer* renderer = nullptr;
    std::unordered_map<const Texture*, CachedTexture> textures;
    // Round images at the sizes drawn, for the software renderer: image, width, height.
    std::map<std::tuple<const Texture*, int, int>, CachedTexture> sized;
    std::unordered_map<uint64_t, SDL_BlendMode> blendModes;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    FrameStats stats;
    uint64_t frame = 0;
    DrawList previous;  // the last frame's list, at its scale and size
    float previousScale = 0;
    int previousW = 0, previousH = 0;
    SDL_Texture* layerTexture = nullptr;  // the still bottom of the screen
    int layerW = 0, layerH = 0;
    size_t layerCount = 0;  // commands it holds, from the first
    uint64_t scene = 0;     // the scene whose first frame alone let go of the images it did not draw
    bool customBlend = false;
    bool software = false;
    int maxTextureWidth = 16384;
    int maxTextureHeight = 16384;

    explicit Impl(SDL_Renderer* r) : renderer(r) {
        SDL_RendererInfo info{};
        if (SDL_GetRendererInfo(renderer, &info) == 0) {
            software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
            // Zero means no stated limit; the pixels of a larger image would not fit memory well.
            if (info.max_texture_width > 0)
                maxTextureWidth = info.max_texture_width;
            if (info.max_texture_height > 0)
                maxTextureHeight = info.max_texture_height;
        }
        // Probe once: the software renderer refuses composed modes.
        SDL_BlendMode probe = SDL_ComposeCustomBlendMode(
            SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
            SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
        SDL_BlendMode old = SDL_BLENDMODE_NONE;
        SDL_GetRenderDrawBlendMode(renderer, &old);
        customBlend = SDL_SetRenderDrawBlendMode(renderer, probe) == 0;
        SDL_SetRenderDrawBlendMode(renderer, old);
    }

    ~Impl() {
        clear();
        if (layerTexture)
            SDL_DestroyTexture(layerTexture);
    }

    // Images this frame did not draw: a new scene shows alone, what the old one drew goes (and is
    // decoded again if it is drawn again). Those that failed to decode stay, so they are logged once.
    size_t releaseUnused() {
        size_t n = 0;
        for (auto it = textures.begin(); it != textures.end();) {
            if (it->second.texture && it->second.queuedInFrame != frame) {
                SDL_DestroyTexture(it->second.texture);
                it = textures.erase(it);
                ++n;
            } else {
                ++it;
            }
        }
        for (auto it = sized.begin(); it != sized.end();) {
            if (it->second.queuedInFrame != frame) {
                if (it->second.texture)
                    SDL_DestroyTexture(it->second.texture);
                it = sized.erase(it);
            } else {
                ++it;
            }
        }
        return n;
    }

    void clear() {
        for (auto& [key, cached] : textures) {
            if (cached.texture)
                SDL_DestroyTexture(cached.texture);
        }
        textures.clear();
        for (auto& [key, cached] : sized) {
            if (cached.texture)
                SDL_DestroyTexture(cached.texture);
        }
        sized.clear();
    }

    // The image scaled once to w x h pixels (smoothly), so it is then copied pixel for pixel. Null
    // when it cannot be made; the image is then drawn as it is.
    CachedTexture* sizedCopy(const Texture* t, int w, int h) {
        const auto key = std::make_tuple(t, w, h);
        auto it = sized.find(key);
        if (it != sized.end() && it->second.path == t->path)
            return it->second.texture ? &it->second : nullptr;
        if (it != sized.end() && it->second.texture)
            SDL_DestroyTexture(it->second.texture);
        CachedTexture cached;
        cached.path = t->path;
        cached.size = Size(static_cast<float>(w), static_cast<float>(h));
        std::string why;
        SDL_Surface* rgba = detail::decodePng(t->path, maxTextureWidth, maxTextureHeight, &why);
        SDL_Surface* argb = rgba ? SDL_ConvertSurfaceFormat(rgba, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
        SDL_Surface* scaled =
            argb ? SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888) : nullptr;
        if (scaled && SDL_SoftStretch(argb, nullptr, scaled, nullptr) == 0)
            cached.texture = SDL_CreateTextureFromSurface(renderer, scaled);
        if (cached.texture)
            SDL_SetTextureScaleMode(cached.texture, SDL_ScaleModeNearest);
        if (scaled)
            SDL_FreeSurface(scaled);
        if (argb)
            SDL_FreeSurface(argb);
        if (rgba)
            SDL_FreeSurface(rgba);
        CachedTexture& stored = sized[key] = cached;
        return stored.texture ? &stored : nullptr;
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

    CachedTexture* texture(const Texture* t) {
        auto it = textures.find(t);
        if (it != textures.end() && it->second.path == t->path)
            return it->second.texture ? &it->second : nullptr;
        if (it != textures.end() && it->second.texture)
            SDL_DestroyTexture(it->second.texture);
        CachedTexture cached;
        cached.path = t->path;
        cached.size = t->size;
        // RGBA32: one known layout to look at the alpha of.
        std::string why;
        SDL_Surface* rgba = detail::decodePng(t->path, maxTextureWidth, maxTextureHeight, &why);
        if (rgba) {
            cached.opaque = surfaceOpaque(rgba);
            // ARGB8888: the layout SDL's software blitters have their fast paths for.
            SDL_Surface* argb = SDL_ConvertSurfaceFormat(rgba, SDL_PIXELFORMAT_ARGB8888, 0);
            cached.texture = SDL_CreateTextureFromSurface(renderer, argb ? argb : rgba);
            if (argb)
                SDL_FreeSurface(argb);
            if (cached.texture) {
                SDL_SetTextureScaleMode(cached.texture, SDL_ScaleModeLinear);
            } else {
                log("renderer: cannot upload image \"%s\": %s", t->path.c_str(), SDL_GetError());
            }
        } else {
            log("renderer: cannot decode image \"%s\": %s", t->path.c_str(), why.c_str());
        }
        if (rgba)
            SDL_FreeSurface(rgba);
        CachedTexture& stored = textures[t] = cached;
        return stored.texture ? &stored : nullptr;
    }

    void use(CachedTexture* tex, SDL_BlendMode mode, SDL_ScaleMode scale) {
        if (tex->scaleMode != scale) {
            // SDL applies a texture's scale mode when it draws, not when geometry is queued: what
            // this frame already queued with the other mode goes out first.
            if (tex->queuedInFrame == frame)
                SDL_RenderFlush(renderer);
            SDL_SetTextureScaleMode(tex->texture, scale);
            tex->scaleMode = scale;
        }
        tex->queuedInFrame = frame;
        if (tex->blendMode != mode) {
            SDL_SetTextureBlendMode(tex->texture, mode);
            tex->blendMode = mode;
        }
    }

    void flush(CachedTexture* tex, SDL_BlendMode mode, SDL_ScaleMode scale) {
        if (vertices.empty())
            return;
        if (tex) {
            use(tex, mode, scale);
        } else {
            SDL_SetRenderDrawBlendMode(renderer, mode);
        }
        SDL_RenderGeometry(renderer, tex ? tex->texture : nullptr, vertices.data(),
                           static_cast<int>(vertices.size()), indices.data(),
                           static_cast<int>(indices.size()));
        ++stats.batches;
        vertices.clear();
        indices.clear();
    }

    // A quad that is not axis-aligned, cut to the target triangle by triangle, as a fan of each
    // triangle's polygon.
    void addClippedTriangles(const std::array<Vertex, 4>& q, const ClipBox& box) {
        std::array<Vertex, kMaxClippedCorners> poly;
        for (const auto& tri : {std::array<int, 3>{0, 1, 2}, std::array<int, 3>{0, 2, 3}}) {
            const size_t n = clipTriangle(q[tri[0]], q[tri[1]], q[tri[2]], box, poly);
            if (n < 3)
                continue;
            const int base = static_cast<int>(vertices.size());
            for (size_t i = 0; i < n; ++i) vertices.push_back(toSdl(poly[i]));
            for (size_t i = 1; i + 1 < n; ++i) {
                indices.push_back(base);
                indices.push_back(base + static_cast<int>(i));
                indices.push_back(base + static_cast<int>(i) + 1);
            }
        }
    }

    // The software renderer copies an upright quad of one colour as a rectangle anyway; asked for
    // directly, SDL need not search the triangles for it.
    void copy(CachedTexture* tex, SDL_BlendMode mode, SDL_ScaleMode scale, const Corners& v, Size size) {
        use(tex, mode, scale);
        tint(tex, v[0].color);
        // Top left (corner 3) to bottom right (corner 1).
        const SDL_Rect src{
            static_cast<int>(roundHalfAway(v[3].tex_coord.x * size.width)),
            static_cast<int>(roundHalfAway(v[3].tex_coord.y * size.height)),
            static_cast<int>(roundHalfAway((v[1].tex_coord.x - v[3].tex_coord.x) * size.width)),
            static_cast<int>(roundHalfAway((v[1].tex_coord.y - v[3].tex_coord.y) * size.height))};
        const SDL_FRect dst{v[3].position.x, v[3].position.y, v[1].position.x - v[3].position.x,
                            v[1].position.y - v[3].position.y};
        SDL_RenderCopyF(renderer, tex->texture, &src, &dst);
        ++stats.copies;
    }

    // Draws commands [begin, end) of the list over what the target holds.
    void drawRange(const DrawList& list, size_t begin, size_t end, float pointsToPixels, int outW, int outH) {
        Impl& m = *this;
        const float width = static_cast<float>(outW);
        const float height = static_cast<float>(outH);
        const float s = pointsToPixels;
        CachedTexture* batchTexture = nullptr;
        const Texture* lastTexture = nullptr;
        CachedTexture* lastCached = nullptr;
        SDL_BlendMode batchMode = SDL_BLENDMODE_BLEND;
        SDL_ScaleMode batchScale = SDL_ScaleModeLinear;
        m.vertices.reserve(list.commands.size() * 4);
        m.indices.reserve(list.commands.size() * 6);

        for (size_t index = begin; index < end; ++index) {
            const DrawCommand& cmd = list.commands[index];
            CachedTexture* tex = nullptr;
            if (cmd.texture) {
                if (!cmd.texture->valid || cmd.texture->path.empty())
                    continue;
                // Runs of quads share an image; the cache is looked up once a run.
                if (cmd.texture != lastTexture) {
                    lastTexture = cmd.texture;
                    lastCached = m.texture(cmd.texture);
                }
                tex = lastCached;
                if (!tex)
                    continue;
            }
            Corners v;
            for (int i = 0; i < 4; ++i) {
                const Vertex& in = cmd.quad[i];
                v[i].position.x = in.position.x * s;
                v[i].position.y = height - in.position.y * s;
                v[i].color = SDL_Color{in.color.r, in.color.g, in.color.b, in.color.a};
                v[i].tex_coord.x = in.uv.x;
                v[i].tex_coord.y = in.uv.y;
            }
            // Off the target, or wholly transparent under a blend that scales the colour by its alpha.
            const bool clear = v[0].color.a == 0 && v[1].color.a == 0 && v[2].color.a == 0 &&
                               v[3].color.a == 0 &&
                               (cmd.blend == BlendFunc::alpha() || cmd.blend == BlendFunc::additive());
            if (clear || outside(v, width, height)) {
                ++m.stats.culled;
                continue;
            }
            // A round image drawn turned or scaled: upright, from a copy at the size it is drawn, which SDL's
            // software renderer copies pixel for pixel instead of turning and scaling every pixel of it.
            if (m.software && cmd.anyTurn && tex && oneColour(v) && wholeImage(v)) {
                const float cx = (v[0].position.x + v[2].position.x) / 2,
                            cy = (v[0].position.y + v[2].position.y) / 2;
                const int w = sizeStep(
                    std::hypot(v[1].position.x - v[0].position.x, v[1].position.y - v[0].position.y));
                const int h = sizeStep(
                    std::hypot(v[3].position.x - v[0].position.x, v[3].position.y - v[0].position.y));
                if (CachedTexture* copy = m.sizedCopy(cmd.texture, w, h)) {
                    tex = copy;
                    const float left = roundHalfAway(cx - w / 2.0f), top = roundHalfAway(cy - h / 2.0f);
                    const float right = left + w, bottom = top + h;
                    v[0].position = {left, bottom};
                    v[1].position = {right, bottom};
                    v[2].position = {right, top};
                    v[3].position = {left, top};
                    v[0].tex_coord = {0, 1};
                    v[1].tex_coord = {1, 1};
                    v[2].tex_coord = {1, 0};
                    v[3].tex_coord = {0, 0};
                    lastTexture = nullptr;  // the next quad looks its image up again
                }
            }
            // Partly off the target: cut to it, so no quad costs more the further it reaches. SDL's software
            // triangles are cut to the target already, and cut by us they would move by up to a texel (it
            // rounds texture coordinates to whole texels): there only its rectangle copies are cut.
            if (!within(v, width, height)) {
                std::array<Vertex, 4> q{toVertex(v[0]), toVertex(v[1]), toVertex(v[2]), toVertex(v[3])};
                const ClipBox box{0, 0, width, height};
                if (!m.software && !isAlignedQuad(q)) {
                    ++m.stats.clipped;
                    const SDL_BlendMode mode = m.blendMode(cmd.blend);
                    if (tex != batchTexture || mode != batchMode ||
                        (tex && batchScale != SDL_ScaleModeLinear)) {
                        m.flush(batchTexture, batchMode, batchScale);
                        batchTexture = tex;
                        batchMode = mode;
                        batchScale = SDL_ScaleModeLinear;
                    }
                    m.addClippedTriangles(q, box);
                    ++m.stats.quads;
                    continue;
                }
                if (!m.software || (tex && uprightUnmirrored(v) && oneColour(v))) {
                    ++m.stats.clipped;
                    clipAlignedQuad(q, box);
                    Corners whole;
                    std::copy(v, v + 4, whole);
                    for (int i = 0; i < 4; ++i) v[i] = toSdl(q[i]);
                    if (m.software)
                        snapToTexels(v, whole, tex->size.width, tex->size.height);
                }
            }
            const bool upright = uprightUnmirrored(v);
            if (m.software && upright) {
                // Its rectangle copy cuts coordinates to whole pixels; rounded first, no edge moves by one.
                for (SDL_Vertex& c : v) {
                    c.position.x = roundHalfAway(c.position.x);
                    c.position.y = roundHalfAway(c.position.y);
                }
            }

            SDL_ScaleMode scale = SDL_ScaleModeLinear;
            if (tex && texelsOnPixelGrid(v, tex->size.width, tex->size.height)) {
                scale = SDL_ScaleModeNearest;
                ++m.stats.nearest;
            }
            SDL_BlendMode mode = m.blendMode(cmd.blend);
            const bool solid = v[0].color.a == 255 && v[1].color.a == 255 && v[2].color.a == 255 &&
                               v[3].color.a == 255 && (!tex || tex->opaque);
            if (mode == SDL_BLENDMODE_BLEND && cmd.blend == BlendFunc::alpha() && solid) {
                mode = SDL_BLENDMODE_NONE;
                ++m.stats.unblended;
            }
            if (m.software && upright && tex && oneColour(v) && v[3].tex_coord.x >= 0 &&
                v[3].tex_coord.y >= 0 && v[1].tex_coord.x <= 1 && v[1].tex_coord.y <= 1) {
                m.flush(batchTexture, batchMode, batchScale);  // what comes before stays below
                m.copy(tex, mode, scale, v, tex->size);
                ++m.stats.quads;
                continue;
            }
            if (tex != batchTexture || mode != batchMode || (tex && scale != batchScale)) {
                m.flush(batchTexture, batchMode, batchScale);
                batchTexture = tex;
                batchMode = mode;
                batchScale = scale;
            }

            const int base = static_cast<int>(m.vertices.size());
            int quad[6];
            if (m.software && !upright) {
                avoidSoftwareRectPath(v);
                // Bottom-left, bottom-right, top-right, top-left: two triangles sharing the diagonal 0-2.
                const int order[6] = {0, 1, 2, 0, 2, 3};
                for (int i = 0; i < 6; ++i) quad[i] = base + order[i];
            } else {
                // The same corners on the diagonal 1-3, top left to bottom right when upright.
                const int order[6] = {0, 1, 3, 1, 2, 3};
                for (int i = 0; i < 6; ++i) quad[i] = base + order[i];
            }
            m.vertices.insert(m.vertices.end(), v, v + 4);
            m.indices.insert(m.indices.end(), quad, quad + 6);
            ++m.stats.quads;
        }
        m.flush(batchTexture, batchMode, batchScale);
    }

    // The still bottom of the screen: the longest run of commands from the first that the last frame
    // drew alike, drawn once into a texture of the target's size; each frame then copies it and
    // draws only what follows. Drawn over the clear colour as the target would be, so it holds the
    // same pixels. Returns how many commands the copy stands for (zero: none, the target is clear).
    size_t layer(const DrawList& list, float scale, int w, int h) {
        const std::vector<DrawCommand>& now = list.commands;
        size_t same = 0;
        if (previousScale == scale && previousW == w && previousH == h &&
            previous.clearColor == list.clearColor)
            while (same < now.size() && same < previous.commands.size() &&
                   now[same] == previous.commands[same])
                ++same;
        // Kept only as far as the layer could grow by next frame: a frame of ten thousand moving
        // sprites is not copied whole every frame.
        const size_t keep = std::min(now.size(), std::max<size_t>(256, 2 * same + 64));
        previous.clearColor = list.clearColor;
        previous.commands.assign(now.begin(), now.begin() + static_cast<std::ptrdiff_t>(keep));
        previousScale = scale;
        previousW = w;
        previousH = h;
        // Still valid: what it holds is still the bottom of this frame; drawn again when more of the
        // bottom stood still since.
        const bool valid = layerCount > 0 && layerCount <= same && layerW == w && layerH == h;
        if (!valid || same > layerCount) {
            layerCount = 0;
            if (same == 0 || !ensureLayer(w, h))
                return 0;
            SDL_Texture* was = SDL_GetRenderTarget(renderer);
            if (SDL_SetRenderTarget(renderer, layerTexture) != 0)
                return 0;
            SDL_SetRenderDrawColor(renderer, list.clearColor.r, list.clearColor.g, list.clearColor.b,
                                   list.clearColor.a);
            SDL_RenderClear(renderer);
            drawRange(list, 0, same, scale, w, h);
            SDL_SetRenderTarget(renderer, was);
            layerCount = same;
            ++stats.layerDrawn;
        }
        SDL_RenderCopy(renderer, layerTexture, nullptr, nullptr);
        stats.fromLayer = layerCount;
        return layerCount;
    }

    bool ensureLayer(int w, int h) {
        if (layerTexture && layerW == w && layerH == h)
            return true;
        if (layerTexture)
            SDL_DestroyTexture(layerTexture);
        layerTexture = nullptr;
        layerW = layerH = 0;
        if (!SDL_RenderTargetSupported(renderer))
            return false;
        layerTexture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
        if (!layerTexture)
            return false;
        SDL_SetTextureBlendMode(layerTexture, SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(layerTexture, SDL_ScaleModeNearest);
        layerW = w;
        layerH = h;
        return true;
    }

    void tint(CachedTexture* tex, SDL_Color c) {
        if (c.r != tex->tint.r || c.g != tex->tint.g || c.b != tex->tint.b)
            SDL_SetTextureColorMod(tex->texture, c.r, c.g, c.b);
        if (c.a != tex->tint.a)
            SDL_SetTextureAlphaMod(tex->texture, c.a);
        tex->tint = c;
    }
};

SdlRenderer::SdlRenderer(SDL_Renderer* renderer) : impl_(std::make_unique<Impl>(renderer)) {}

SdlRenderer::~SdlRenderer() = default;

void SdlRenderer::render(const DrawList& list, float pointsToPixels) {
    Impl& m = *impl_;
    m.stats = {};
    ++m.frame;
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(m.renderer, &outW, &outH);
    const size_t cached = m.layer(list, pointsToPixels, outW, outH);
    if (!cached) {
        SDL_SetRenderDrawColor(m.renderer, list.clearColor.r, list.clearColor.g, list.clearColor.b,
                               list.clearColor.a);
        SDL_RenderClear(m.renderer);
    }
    m.drawRange(list, cached, list.commands.size(), pointsToPixels, outW, outH);
    if (list.scene != 0 && list.scene != m.scene) {
        m.scene = list.scene;
        // What the still layer stands for is drawn this frame too.
        for (size_t i = 0; i < cached; ++i) {
            auto it = m.textures.find(list.commands[i].texture);
            if (it != m.textures.end())
                it->second.queuedInFrame = m.frame;
        }
        m.stats.released = m.releaseUnused();
    }
}

const SdlRenderer::FrameStats& SdlRenderer::lastFrame() const {
    return impl_->stats;
}

uint64_t SdlRenderer::framesRendered() const {
    return impl_->frame;
}

void SdlRenderer::clearTextures() {
    impl_->clear();
}

size_t SdlRenderer::textureCount() const {
    return impl_->textures.size() + impl_->sized.size();
}

bool SdlRenderer::customBlendSupported() const {
    return impl_->customBlend;
}

}  // namespace eng::sdl
