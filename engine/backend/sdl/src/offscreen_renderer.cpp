// Draws frames into pixels with no display: GL through SDL's "offscreen" video driver, else software.
#include "engine_sdl/offscreen_renderer.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "engine/log.h"
#include "engine_sdl/sdl_renderer.h"
#include "sanitizer_quirks.h"
#include "scoped_hint.h"

namespace eng::sdl {

namespace {

// Appends most significant byte first, the order PNG fields and the zlib trailer need: 640 becomes
// 00 00 02 80.
void put32(std::vector<uint8_t>& out, uint32_t v) {
    const uint8_t b[4] = {uint8_t(v >> 24), uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v)};
    out.insert(out.end(), b, b + 4);
}

// The length counts only the data, while the CRC covers type and data, so start is taken after the
// length has gone in.
void chunk(std::vector<uint8_t>& out, const char* type, const uint8_t* data, size_t size) {
    put32(out, static_cast<uint32_t>(size));
    const size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    if (size)
        out.insert(out.end(), data, data + size);
    put32(out, static_cast<uint32_t>(crc32(0, out.data() + start, static_cast<uInt>(out.size() - start))));
}

// One band of rows, filtered and deflated on its own (raw deflate, no zlib header). Every band but the
// last ends on a byte boundary with a sync flush, so the bands follow each other as one stream.
struct Band {
    int firstRow = 0, rows = 0;
    bool last = false;
    std::vector<uint8_t> deflated;
    // 1 is the Adler-32 of no bytes, the value every such checksum starts from.
    uLong adler = 1;
    size_t rawSize = 0;
    // Stays false until deflateBand has seen the whole band compressed, so an early return there
    // counts as failure.
    bool ok = false;
};

// Runs on several threads at once: it only reads the image and writes only to its own band. A raw
// row is one filter byte plus the pixels, so 100 RGB pixels take 301 bytes.
void deflateBand(const Image& image, int channels, Band* band) {
    const size_t stride = static_cast<size_t>(image.width) * channels + 1;
    std::vector<uint8_t> raw(stride * band->rows);
    for (int r = 0; r < band->rows; ++r) {
        const uint8_t* src = image.rgba.data() + static_cast<size_t>(band->firstRow + r) * image.width * 4;
        uint8_t* dst = raw.data() + r * stride;
        *dst++ = 1;  // filter: each byte less the same channel of the pixel to its left
        // Starts at zero for each row, as the first pixel has no left neighbour. Differences wrap
        // modulo 256: 10 after 250 is stored as 16, and a decoder's addition wraps back to 10.
        uint8_t left[4] = {0, 0, 0, 0};
        for (int x = 0; x < image.width; ++x, src += 4, dst += channels) {
            for (int c = 0; c < channels; ++c) {
                dst[c] = static_cast<uint8_t>(src[c] - left[c]);
                left[c] = src[c];
            }
        }
    }
    band->rawSize = raw.size();
    // The zlib checksum is over the filtered bytes before compression; rawSize is kept because
    // joining checksums needs the length too.
    band->adler = adler32(1, raw.data(), static_cast<uInt>(raw.size()));
    z_stream z{};
    // Negative window bits ask for raw deflate, so no band carries a header or trailer of its own;
    // encodePng writes one pair around them all.
    if (deflateInit2(&z, Z_BEST_SPEED, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY) != Z_OK)
        return;
    // The 16 spare bytes leave room for the marker a sync flush adds after the data.
    band->deflated.resize(deflateBound(&z, static_cast<uLong>(raw.size())) + 16);
    z.next_in = raw.data();
    z.avail_in = static_cast<uInt>(raw.size());
    z.next_out = band->deflated.data();
    z.avail_out = static_cast<uInt>(band->deflated.size());
    const int result = deflate(&z, band->last ? Z_FINISH : Z_SYNC_FLUSH);
    // A sync flush returns Z_OK even when it ran out of output space, so space left over is the
    // proof that it finished. The last band must also reach the end of the stream.
    band->ok = (band->last ? result == Z_STREAM_END : result == Z_OK) && z.avail_in == 0 && z.avail_out > 0;
    band->deflated.resize(z.total_out);
    deflateEnd(&z);
}

}  // namespace

// Screenshots are written often (a walkthrough takes one a step): zlib's fastest level, bands of rows
// compressed on several threads, RGB when every pixel is opaque.
bool encodePng(const Image& image, std::vector<uint8_t>* out) {
    const size_t pixels = static_cast<size_t>(image.width) * image.height;
    bool opaque = true;
    for (size_t i = 3; i < pixels * 4 && opaque; i += 4) opaque = image.rgba[i] == 255;
    const int channels = opaque ? 3 : 4;

    // Bands of at least 64 rows; each restarts zlib's window, which costs little at that size.
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const int count = std::clamp(std::min(static_cast<int>(cores), 8), 1, std::max(1, image.height / 64));
    std::vector<Band> bands(count);
    for (int i = 0; i < count; ++i) {
        bands[i].firstRow = image.height * i / count;
        bands[i].rows = image.height * (i + 1) / count - bands[i].firstRow;
        bands[i].last = i + 1 == count;
    }
    std::vector<std::thread> helpers;
    helpers.reserve(static_cast<size_t>(count));
    int started = 1;
    for (; started < count; ++started) {
        try {
            helpers.emplace_back(deflateBand, std::cref(image), channels, &bands[started]);
        } catch (const std::system_error&) {
            break;  // no thread to be had (a tight process or memory limit): this one does the rest
        }
    }
    deflateBand(image, channels, &bands[0]);
    for (int i = started; i < count; ++i) deflateBand(image, channels, &bands[i]);
    for (std::thread& t : helpers) t.join();

    std::vector<uint8_t> idat = {0x78, 0x01};  // zlib: deflate, 32 KiB window, fastest
    uLong adler = 1;
    for (const Band& b : bands) {
        if (!b.ok)
            return false;
        idat.insert(idat.end(), b.deflated.begin(), b.deflated.end());
        adler = adler32_combine(adler, b.adler, static_cast<z_off_t>(b.rawSize));
    }
    put32(idat, static_cast<uint32_t>(adler));

    out->clear();
    out->reserve(idat.size() + 64);
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    out->insert(out->end(), kSignature, kSignature + 8);
    std::vector<uint8_t> header;
    put32(header, static_cast<uint32_t>(image.width));
    put32(header, static_cast<uint32_t>(image.height));
    // 8 bits a channel, RGB or RGBA, deflate, the standard filters, not interlaced.
    const uint8_t rest[5] = {8, static_cast<uint8_t>(opaque ? 2 : 6), 0, 0, 0};
    header.insert(header.end(), rest, rest + 5);
    chunk(*out, "IHDR", header.data(), header.size());
    chunk(*out, "IDAT", idat.data(), idat.size());
    chunk(*out, "IEND", nullptr, 0);
    return true;
}

struct OffscreenRenderer::Impl {
    Mode mode = Mode::Auto;
    bool glTried = false;
    // Never cleared: after one failure this object stays with software.
    bool glFailed = false;
    bool ownsVideo = false;
    SDL_Window* window = nullptr;
    SDL_Surface* surface = nullptr;  // software target
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<SdlRenderer> drawer;
    int width = 0;
    int height = 0;
    std::string name;
    // The name last logged, so that rebuilding the same kind of target at another size logs
    // nothing new.
    std::string reported;

    // The window and renderer must go before the video subsystem they live in, which is shut down
    // only if this object started it.
    ~Impl() {
        destroyTarget();
        if (ownsVideo)
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    // The drawer goes first because it destroys textures that belong to the renderer, and the
    // renderer goes before the window or surface it draws to. Clearing the pointers makes a second
    // call harmless and lets ensure() see that no target is left.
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
        // The driver is chosen during initialisation, so the hint need only last until this
        // function returns.
        detail::ScopedHint driver(SDL_HINT_VIDEODRIVER, "offscreen");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            log("offscreen: no offscreen video driver (%s)", SDL_GetError());
            return false;
        }
        // Survives destroyTarget(), so a new size gets a new window without starting video again.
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
        // Desktop GL is tried before GL ES. Each driver hint is undone at the end of its turn,
        // before the next is set.
        for (const char* driverName : {"opengl", "opengles2"}) {
            detail::ScopedHint driver(SDL_HINT_RENDER_DRIVER, driverName);
            renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
            if (renderer)
                break;
        }
        int outW = 0, outH = 0;
        if (renderer)
            SDL_GetRendererOutputSize(renderer, &outW, &outH);
        // Callers read back exactly w by h pixels, so a renderer of another size is refused like a
        // missing one.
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
        // Also catches a failed surface, since the renderer is still null then.
        if (!renderer) {
            log("offscreen: no software renderer (%s)", SDL_GetError());
            destroyTarget();
            return false;
        }
        name = "software";
        return true;
    }

    // Returns with a target of exactly this size, or false with none. Keeping the same target also
    // keeps the drawer and its decoded textures, while a change of size loads them afresh.
    bool ensure(int w, int h) {
        if (renderer && w == width && h == height)
            return true;
        // Must be read before destroyTarget() clears the window.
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
        // Set only once a target exists; after a failure the size stays 0 and the next call tries
        // again.
        width = w;
        height = h;
        drawer = std::make_unique<SdlRenderer>(renderer);
        if (name != reported) {
            log("offscreen: rendering with %s", name.c_str());
            reported = name;
        }
        return true;
    }

    // The list drawn into a target of that size, not yet read back nor presented.
    bool draw(const DrawList& list, float pointsToPixels, int w, int h) {
        if (w <= 0 || h <= 0 || w > 16384 || h > 16384) {
            log("offscreen: bad image size %dx%d", w, h);
            return false;
        }
        if (!ensure(w, h))
            return false;
        drawer->render(list, pointsToPixels);
        return true;
    }
};

OffscreenRenderer::OffscreenRenderer(Mode mode) : impl_(std::make_unique<Impl>()) {
    impl_->mode = mode;
}

OffscreenRenderer::~OffscreenRenderer() = default;

bool OffscreenRenderer::renderList(const DrawList& list, float pointsToPixels, int width, int height,
                                   Image* out) {
    Impl& m = *impl_;
    if (!m.draw(list, pointsToPixels, width, height))
        return false;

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

bool OffscreenRenderer::drawList(const DrawList& list, float pointsToPixels, int width, int height) {
    Impl& m = *impl_;
    if (!m.draw(list, pointsToPixels, width, height))
        return false;
    // One pixel read back is enough to wait for the whole frame.
    const SDL_Rect corner{0, 0, 1, 1};
    uint8_t pixel[4];
    const bool ok = SDL_RenderReadPixels(m.renderer, &corner, SDL_PIXELFORMAT_RGBA32, pixel, 4) == 0;
    SDL_RenderPresent(m.renderer);
    return ok;
}

bool OffscreenRenderer::renderFrame(const Director& director, int width, int height, Image* out) {
    const Size frame = director.frameSize();
    // If either size is missing both are replaced by the frame's own, rounded to the nearest
    // pixel.
    if (width <= 0 || height <= 0) {
        width = static_cast<int>(frame.width + 0.5f);
        height = static_cast<int>(frame.height + 0.5f);
    }
    float fit = 1.0f;
    // The smaller ratio keeps the whole frame inside the image: 800x600 into 1600x900 gives min(2,
    // 1.5) = 1.5.
    if (frame.width > 0 && frame.height > 0)
        fit = std::min(width / frame.width, height / frame.height);
    DrawList list;
    director.buildDrawList(list);
    return renderList(list, director.pointsToPixels() * fit, width, height, out);
}

bool OffscreenRenderer::writePng(const Director& director, const std::string& path, int width, int height,
                                 std::string* error) {
    Image image;
    if (!renderFrame(director, width, height, &image)) {
        if (error)
            *error = "the frame could not be drawn";
        return false;
    }
    return savePng(image, path, error);
}

namespace {

// Where a picture for `path` goes: the path itself, or the regular file a link there leads to, so
// the link stays. Empty, with the reason, when something other than a regular file is in the way.
std::string pictureTarget(const std::string& path, struct stat* existing, bool* exists, std::string* why) {
    *exists = false;
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) {
        if (errno == ENOENT)
            return path;
        *why = std::strerror(errno);
        return {};
    }
    std::string target = path;
    if (S_ISLNK(st.st_mode)) {
        char* real = ::realpath(path.c_str(), nullptr);
        if (!real) {
            *why = "it is a link to nothing that can be written (" + std::string(std::strerror(errno)) + ")";
            return {};
        }
        target = real;
        std::free(real);
        if (::lstat(target.c_str(), &st) != 0) {
            *why = std::strerror(errno);
            return {};
        }
    }
    if (S_ISDIR(st.st_mode)) {
        *why = "it is a folder";
        return {};
    }
    if (!S_ISREG(st.st_mode)) {
        *why = "it is not a regular file";
        return {};
    }
    *existing = st;
    *exists = true;
    return target;
}

}  // namespace

bool OffscreenRenderer::savePng(const Image& image, const std::string& path, std::string* error) {
    auto refuse = [&](const std::string& why) {
        log("offscreen: cannot write \"%s\": %s", path.c_str(), why.c_str());
        if (error)
            *error = "cannot write " + path + ": " + why;
        return false;
    };
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() != static_cast<size_t>(image.width) * image.height * 4)
        return refuse("empty image");
    // A device, a FIFO or a folder at the path is not ours to write into or replace.
    struct stat existing {};
    bool exists = false;
    std::string why;
    const std::string target = pictureTarget(path, &existing, &exists, &why);
    if (target.empty())
        return refuse(why);
    std::vector<uint8_t> png;
    if (!encodePng(image, &png))
        return refuse("the image does not compress");

    // Written whole beside it and renamed over it, so a failed write leaves what was there as it was
    // and removes only the temporary file this made.
    const size_t slash = target.find_last_of('/');
    std::string tmp = (slash == std::string::npos ? std::string() : target.substr(0, slash + 1)) + "." +
                      target.substr(slash == std::string::npos ? 0 : slash + 1) + ".tmp-XXXXXX";
    const int fd = ::mkostemp(tmp.data(), O_CLOEXEC);
    if (fd < 0)
        return refuse(std::strerror(errno));
    ::fchmod(fd, exists ? (existing.st_mode & 07777) : 0644);
    bool ok = true;
    int err = 0;
    for (size_t done = 0; ok && done < png.size();) {
        const ssize_t n = ::write(fd, png.data() + done, png.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            ok = false;
            err = n < 0 ? errno : ENOSPC;
        } else {
            done += static_cast<size_t>(n);
        }
    }
    if (::close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (ok && ::rename(tmp.c_str(), target.c_str()) != 0) {
        ok = false;
        err = errno;
    }
    if (!ok) {
        ::unlink(tmp.c_str());
        return refuse(std::strerror(err));
    }
    return true;
}

// Empty until a first target has been made.
std::string OffscreenRenderer::rendererName() const {
    return impl_->name;
}

// False before the first frame too, as the target is made only when something is drawn.
bool OffscreenRenderer::isAccelerated() const {
    return impl_->window != nullptr;
}

size_t OffscreenRenderer::textureCount() const {
    return impl_->drawer ? impl_->drawer->textureCount() : 0;
}

SdlRenderer::FrameStats OffscreenRenderer::lastFrame() const {
    return impl_->drawer ? impl_->drawer->lastFrame() : SdlRenderer::FrameStats{};
}

}  // namespace eng::sdl
