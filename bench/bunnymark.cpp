// Bunnymark: N 32x32 sprites moving and bouncing in an 800x600 window, drawn by the engine through an
// SDL renderer (OpenGL unless told), reported as ms per frame. Compare with SDL's testsprite2
// (run_bunnymark.sh).
//   bunnymark [--counts 1000,10000] [--frames 600] [--renderer opengl] [--image FILE.png]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/director.h"
#include "engine/node.h"
#include "engine/sprite.h"
#include "engine_sdl/window_host.h"

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;
constexpr float kSpriteSize = 32;

// Loop state for one sprite. The position here is the master copy, pushed to the node with
// setPosition each frame and not read back; the sprite pointer is borrowed from the scene graph.
struct Bunny {
    eng::Sprite* sprite;
    eng::Vec2 position;
    eng::Vec2 velocity;
};

using Clock = std::chrono::steady_clock;

double ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

bool runOnce(int count, int frames, const std::string& renderDriver, const std::string& image) {
    eng::Director director;
    eng::sdl::WindowOptions options;
    options.title = "bunnymark";
    options.width = kWidth;
    options.height = kHeight;
    options.resizable = false;
    // Landscape, like testsprite2's window: the frame fills it, with no bars and no copy between.
    options.widestShape = static_cast<float>(kWidth) / kHeight;
    options.vsync = false;
    options.renderDriver = renderDriver;
    eng::sdl::WindowHost host(director, options);
    if (!host.open())
        return false;
    // The bounce limits and the comparison both assume exactly 800x600 pixels, so a window given
    // any other size ends the run with a message instead of a misleading figure.
    if (!(director.frameSize() == eng::Size(kWidth, kHeight))) {
        std::fprintf(stderr, "bunnymark: the frame is %gx%g, not %dx%d\n", director.frameSize().width,
                     director.frameSize().height, kWidth, kHeight);
        return false;
    }
    // With the design size equal to the frame, one point is one pixel, so a velocity of 1 moves a
    // sprite one pixel a frame.
    director.setDesignResolution({kWidth, kHeight}, eng::ResolutionPolicy::FixedHeight);
    director.textures().setAssetRoot(BENCH_DATA_DIR);

    auto scene = eng::Scene::create();
    auto* layer = scene->addChild(eng::Layer::create());
    // Same start as testsprite2: random spots, each axis moving -1, 0 or +1 pixel a frame, never both 0.
    std::mt19937 rng(1234);
    // Both ends are included: x starts in 0..768 and y in 0..568, so a 32-pixel sprite begins
    // wholly inside. The fixed seed gives repeated runs the same start.
    std::uniform_int_distribution<int> px(0, kWidth - static_cast<int>(kSpriteSize));
    std::uniform_int_distribution<int> py(0, kHeight - static_cast<int>(kSpriteSize));
    std::uniform_int_distribution<int> speed(-1, 1);
    if (!director.textures().get(image)->valid) {
        std::fprintf(stderr, "bunnymark: no image %s\n", image.c_str());
        return false;
    }
    std::vector<Bunny> bunnies;
    bunnies.reserve(count);
    for (int i = 0; i < count; ++i) {
        Bunny b{layer->addChild(eng::Sprite::create(director.textures(), image)), {}, {}};
        // Anchored at a corner, a position is the sprite's edge on both axes, so the limits need
        // no half-size offset.
        b.sprite->setAnchorPoint({0, 0});
        b.position = {static_cast<float>(px(rng)), static_cast<float>(py(rng))};
        // Velocity starts at 0,0, so this runs at least once; of the nine pairs it can draw, only
        // 0,0 is drawn again.
        while (b.velocity.x == 0 && b.velocity.y == 0) {
            b.velocity = {static_cast<float>(speed(rng)), static_cast<float>(speed(rng))};
        }
        b.sprite->setPosition(b.position);
        bunnies.push_back(b);
    }
    director.runWithScene(std::move(scene));

    // 600 frames give 61 warm-up frames, so the loop runs 661 times. The + 1 keeps one warm-up
    // frame even when fewer than 10 are asked for.
    const int warmup = frames / 10 + 1;
    Clock::duration update{}, draw{};
    Clock::time_point start;
    for (int f = 0; f < warmup + frames; ++f) {
        if (f == warmup) {
            update = draw = {};
            start = Clock::now();
        }
        if (!host.pollEvents())
            break;
        // Taken after the events are polled, so polling counts in the total but in neither part;
        // update and draw can add up to less than ms/frame.
        const auto t0 = Clock::now();
        for (Bunny& b : bunnies) {
            b.position = b.position + b.velocity;
            // A step past the limit is undone in the same frame. At x = 767 moving +1, x becomes
            // 768, the velocity flips to -1 and x returns to 767, so a sprite can't stick to the
            // edge flipping every frame.
            if (b.position.x < 0 || b.position.x >= kWidth - kSpriteSize) {
                b.velocity.x = -b.velocity.x;
                b.position.x += b.velocity.x;
            }
            if (b.position.y < 0 || b.position.y >= kHeight - kSpriteSize) {
                b.velocity.y = -b.velocity.y;
                b.position.y += b.velocity.y;
            }
            b.sprite->setPosition(b.position);
        }
        director.tick(1.0 / 60.0);
        const auto t1 = Clock::now();
        host.draw();  // draw list, SDL geometry, present
        const auto t2 = Clock::now();
        update += t1 - t0;
        draw += t2 - t1;
    }
    const double total = ms(Clock::now() - start);
    // These counts describe the last frame drawn, not an average; without a renderer they print as
    // 0.
    const auto* stats = host.renderer() ? &host.renderer()->lastFrame() : nullptr;
    std::printf(
        "bunnymark: %d sprites, %d frames: %.3f ms/frame (update %.3f, draw+present %.3f), "
        "%zu draw calls/frame, %zu of %zu sprites sampled nearest, renderer %s\n",
        count, frames, total / frames, ms(update) / frames, ms(draw) / frames, stats ? stats->batches : 0,
        stats ? stats->nearest : 0, stats ? stats->quads : 0, host.rendererName().c_str());
    std::fflush(stdout);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<int> counts = {1000, 10000};
    int frames = 600;
    std::string renderDriver = "opengl";
    std::string image = "bunny.png";  // in bench/data, or a path
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--counts") && i + 1 < argc) {
            // The given list replaces the defaults. An item that is no number becomes 0, which
            // ends the run with status 1 when its turn comes.
            counts.clear();
            std::stringstream list(argv[++i]);
            std::string item;
            while (std::getline(list, item, ',')) counts.push_back(std::atoi(item.c_str()));
        } else if (!std::strcmp(argv[i], "--frames") && i + 1 < argc) {
            frames = std::atoi(argv[++i]);
        } else if (!std::strcmp(argv[i], "--renderer") && i + 1 < argc) {
            renderDriver = argv[++i];
        } else if (!std::strcmp(argv[i], "--image") && i + 1 < argc) {
            image = argv[++i];
        } else {
            std::fprintf(
                stderr,
                "usage: bunnymark [--counts N,M] [--frames F] [--renderer NAME] [--image FILE.png]\n");
            return 2;
        }
    }
    if (frames <= 0) {
        std::fprintf(stderr, "bunnymark: --frames must be positive\n");
        return 2;
    }
    // No display: SDL's offscreen driver still gives GL through EGL.
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("SDL_VIDEODRIVER")) {
        // Has to be set before runOnce opens a window, because SDL reads it when its video starts.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
    }
    for (int count : counts) {
        if (count <= 0 || !runOnce(count, frames, renderDriver, image))
            return 1;
    }
    return 0;
}
