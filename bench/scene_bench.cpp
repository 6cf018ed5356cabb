// Scene benchmark: every level in the build, made through the game's level factory, drawn for N frames
// on its first screen and on its heaviest one (the level-complete frame over the last step's stars, all
// particles running), offscreen on SDL's OpenGL renderer and on its software one, in ms per frame. Then
// the cost of a screenshot of that heaviest screen (draw, read back, PNG, file).
//   scene_bench [--frames 300] [--size 768x1024] [--screenshots 20] [--level N] [--dump]
// With --steps it plays each level's demo (desktop/demo/levelN.txt) instead and draws every Nth
// frame of its waits on both renderers: each level's busiest step and its complete screen, in ms of
// the busiest frame drawn, at the size and layout given.
//   scene_bench --steps [--every 4] [--size 1179x2556] [--layout fit|stretch] [--level N]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/FootClinicApp.h"
#include "app/GameState.h"
#include "app/registry.h"
#include "engine/director.h"
#include "engine/store.h"
#include "engine_sdl/offscreen_renderer.h"
#include "host/runner.h"
#include "host/script.h"
#include "host/session.h"
#include "levels/common/LevelLayer.h"

namespace {

using Clock = std::chrono::steady_clock;
using eng::sdl::OffscreenRenderer;

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The size is the output in pixels. The frames, screenshots and dump settings matter only without
// --steps; every and layout matter only with it.
struct Options {
    int frames = 300;
    int width = 768;
    int height = 1024;
    int screenshots = 20;
    int level = 0;  // 0: all
    bool dump = false;
    bool steps = false;
    int every = 4;
    ScreenLayout layout = ScreenLayout::Fit;
};

constexpr double kFrame = 1.0 / 60.0;

// Advances game time in fixed steps, as fast as they compute. One second is about 60 ticks;
// rounding in the sum of t may add one.
void run(eng::Director& director, double seconds) {
    for (double t = 0; t < seconds; t += kFrame) director.tick(kFrame);
}

// Ticks a frame, then builds and draws it; only the drawing is timed (it waits for the pixels).
double drawMs(eng::Director& director, OffscreenRenderer& renderer, const Options& o, size_t* quads) {
    eng::DrawList list;
    // The smaller ratio keeps the whole frame inside the output. A 768x1024 frame on 1179x2556
    // would give min(1.54, 2.50) = 1.54, leaving the spare room in the height.
    const float fit = std::min(o.width / director.frameSize().width, o.height / director.frameSize().height);
    double total = 0;
    // Negative f marks warm-up frames, drawn but not added up. 300 frames start at -31, so 31 are
    // left out; even a count below 10 starts at -1 and gets one.
    for (int f = -o.frames / 10 - 1; f < o.frames; ++f) {
        director.tick(kFrame);
        // Started after the tick, so game logic stays out of the figure, while building the draw
        // list is part of it.
        const auto start = Clock::now();
        director.buildDrawList(list);
        // A negative result is the failure signal that measure tests for; quads is then left as
        // the caller set it.
        if (!renderer.drawList(list, director.pointsToPixels() * fit, o.width, o.height))
            return -1;
        if (f >= 0)
            total += msSince(start);
    }
    *quads = renderer.lastFrame().quads;
    return total / o.frames;
}

// Each quad of the frame: its image, its box in points, its blend function and opacity.
void dump(const eng::Director& director) {
    eng::DrawList list;
    director.buildDrawList(list);
    for (const eng::DrawCommand& c : list.commands) {
        // The box starts as the first corner and widens over the others, so a rotated or mirrored
        // quad still gets its upright bounding box.
        float x0 = c.quad[0].position.x, x1 = x0, y0 = c.quad[0].position.y, y1 = y0;
        for (const eng::Vertex& v : c.quad) {
            x0 = std::min(x0, v.position.x);
            x1 = std::max(x1, v.position.x);
            y0 = std::min(y0, v.position.y);
            y1 = std::max(y1, v.position.y);
        }
        // A command without a texture is listed as solid, and the opacity is that of the first
        // corner alone.
        std::printf("    %-28s %7.1f,%7.1f %6.1f x %6.1f  blend %d/%d  alpha %3d\n",
                    c.texture ? c.texture->name.c_str() : "(solid)", x0, y0, x1 - x0, y1 - y0, c.blend.src,
                    c.blend.dst, c.quad[0].color.a);
    }
}

// Both renderers advance the same director, so the software pass starts where the first one left
// the animation: with 300 frames, 331 ticks later. The two figures cover the same screen but not
// the same moments.
void measure(eng::Director& director, const Options& o, const char* what) {
    if (o.dump)
        dump(director);
    std::printf("  %-9s", what);
    for (auto mode : {OffscreenRenderer::Mode::Auto, OffscreenRenderer::Mode::Software}) {
        // A new renderer for each mode, so neither profits from what the other has loaded; the
        // warm-up in drawMs absorbs its start.
        OffscreenRenderer renderer(mode);
        size_t quads = 0;
        const double ms = drawMs(director, renderer, o, &quads);
        // One renderer failing leaves the other's figure in the row.
        if (ms < 0) {
            std::printf(" | %s: failed", renderer.rendererName().c_str());
            continue;
        }
        std::printf(" | %s: %7.3f ms/frame (%zu quads)",
                    renderer.isAccelerated() ? "opengl" : renderer.rendererName().c_str(), ms, quads);
    }
    std::printf("\n");
    std::fflush(stdout);
}

// Needs a screenshot count above 0, because the averages divide by it; main skips the call
// otherwise.
void screenshots(eng::Director& director, const Options& o) {
    OffscreenRenderer renderer;
    const auto dir = std::filesystem::temp_directory_path() / "scene_bench_shots";
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "shot.png").string();
    renderer.writePng(director, path, o.width, o.height);  // the GL stack starts here, once
    double shot = 0, encode = 0;
    size_t bytes = 0;
    for (int i = 0; i < o.screenshots; ++i) {
        director.tick(kFrame);
        auto start = Clock::now();
        if (!renderer.writePng(director, path, o.width, o.height)) {
            std::printf("  screenshot: cannot write %s\n", path.c_str());
            return;
        }
        shot += msSince(start);
        // The PNG share is measured on a second rendering of the same frame, encoded in memory. It
        // is not added to the shot time, which already includes an encoding of its own, so the two
        // figures can be compared directly.
        eng::sdl::Image image;
        renderer.renderFrame(director, o.width, o.height, &image);
        std::vector<uint8_t> png;
        start = Clock::now();
        eng::sdl::encodePng(image, &png);
        encode += msSince(start);
        bytes = png.size();
    }
    std::filesystem::remove_all(dir);
    std::printf("  screenshot %dx%d on %s: %.2f ms each (PNG encoding %.2f ms, %zu KiB)\n", o.width, o.height,
                renderer.rendererName().c_str(), shot / o.screenshots, encode / o.screenshots, bytes / 1024);
}

// An option given last without its value fails the "more" test, falls through to the final else
// and is refused like an unknown one.
bool parse(int argc, char** argv, Options* o) {
    for (int i = 1; i < argc; ++i) {
        const bool more = i + 1 < argc;
        if (!std::strcmp(argv[i], "--frames") && more) {
            o->frames = std::atoi(argv[++i]);
        } else if (!std::strcmp(argv[i], "--screenshots") && more) {
            o->screenshots = std::atoi(argv[++i]);
        } else if (!std::strcmp(argv[i], "--steps")) {
            o->steps = true;
        } else if (!std::strcmp(argv[i], "--every") && more) {
            o->every = std::atoi(argv[++i]);
        } else if (!std::strcmp(argv[i], "--layout") && more) {
            const std::string l = argv[++i];
            if (l != "fit" && l != "stretch")
                return false;
            o->layout = l == "fit" ? ScreenLayout::Fit : ScreenLayout::Stretch;
        } else if (!std::strcmp(argv[i], "--dump")) {
            o->dump = true;
        } else if (!std::strcmp(argv[i], "--level") && more) {
            o->level = std::atoi(argv[++i]);
        } else if (!std::strcmp(argv[i], "--size") && more) {
            if (std::sscanf(argv[++i], "%dx%d", &o->width, &o->height) != 2)
                return false;
        } else {
            return false;
        }
    }
    // These limits protect later arithmetic: drawMs divides by frames, and playSteps takes a
    // remainder by every. Zero screenshots is allowed and means none are made. A --frames or
    // --every value that is no number reads as 0 and is refused.
    return o->frames > 0 && o->every > 0 && o->screenshots >= 0 && o->width > 0 && o->height > 0;
}

// The busiest frame of each step of level n's demo, on each renderer: step -> {gl ms, software ms}.
bool playSteps(int n, const Options& o) {
    const std::filesystem::path root = std::filesystem::path(SCENE_BENCH_ASSETS).parent_path();
    std::ifstream in(root / "desktop" / "demo" / ("level" + std::to_string(n) + ".txt"));
    std::stringstream text;
    text << in.rdbuf();
    std::vector<fc::Command> commands;
    fc::ScriptError error;
    if (!in || !fc::parseScript(text.str(), &commands, &error)) {
        std::fprintf(stderr, "scene_bench: no demo for level %d (%s)\n", n, error.text().c_str());
        return false;
    }
    // The level open from the start, as a player who got there has it.
    const auto dir = std::filesystem::temp_directory_path() / ("scene_bench_store_" + std::to_string(n));
    std::filesystem::create_directories(dir);
    const std::string store = (dir / "progress.txt").string();
    // Progress left by an interrupted run would change how the demo plays, so each run starts
    // without any.
    std::filesystem::remove(store);
    // Only a level that has an unlock flag needs an entry. The store is written and closed in this
    // block, before the session opens the same path.
    if (const UnlockKey open = GameState().levelUnlock(n, 1); open.flag) {
        eng::Store s(store);
        s.setInt(open.key, 1);
        s.flush();
    }
    fc::SessionOptions so;
    so.screen = {static_cast<float>(o.width), static_cast<float>(o.height)};
    so.layout = o.layout;
    so.assetRoot = SCENE_BENCH_ASSETS;
    so.storePath = store;
    fc::GameSession session(std::move(so));
    if (!session.launch())
        return false;
    fc::AutomationRunner runner(session);
    // Both live through the whole demo, so an image decoded for one step stays ready for later
    // ones.
    OffscreenRenderer gl(OffscreenRenderer::Mode::Auto), soft(OffscreenRenderer::Mode::Software);
    // Each pair holds two separate maxima, so the two times of a step may come from different
    // frames.
    std::map<int, std::pair<double, double>> busiest;
    // Stays -1 until a level has been drawn; no step is then found for it below and the run counts
    // as failed.
    int complete = -1;
    eng::DrawList list;
    long frame = 0;
    auto drawFrame = [&] {
        // Frames outside a level, or in the middle of a fade, belong to no step and are not drawn.
        auto* level = dynamic_cast<LevelLayer*>(session.runningLayer());
        if (!level || session.director().isFading())
            return;
        complete = level->completeStep();
        eng::Director& d = session.director();
        const float fit = std::min(o.width / d.frameSize().width, o.height / d.frameSize().height);
        d.buildDrawList(list);
        double ms[2];
        OffscreenRenderer* renderers[2] = {&gl, &soft};
        for (int r = 0; r < 2; ++r) {
            // Once untimed: images seen for the first time are decoded then, not every frame.
            renderers[r]->drawList(list, d.pointsToPixels() * fit, o.width, o.height);
            const auto start = Clock::now();
            renderers[r]->drawList(list, d.pointsToPixels() * fit, o.width, o.height);
            ms[r] = msSince(start);
        }
        // A step seen for the first time starts at 0 and 0, so its first frame always sets both
        // maxima.
        auto& b = busiest[level->currentStep];
        b.first = std::max(b.first, ms[0]);
        b.second = std::max(b.second, ms[1]);
    };
    // Waits are played here one frame at a time so that drawing can happen inside them. Other
    // commands go to the runner whole, except screenshots, which are skipped.
    for (const fc::Command& c : commands) {
        if (c.op == fc::Command::Op::Screenshot)
            continue;
        if (c.op != fc::Command::Op::Wait && c.op != fc::Command::Op::Frames) {
            runner.execute(c);
            continue;
        }
        const long frames =
            c.op == fc::Command::Op::Wait ? fc::AutomationRunner::framesFor(c.numbers.at(0)) : c.count;
        for (long f = 0; f < frames; ++f) {
            runner.frames(1);
            // The counter runs on across waits. With every = 4, two waits of 2 frames each still
            // give one drawn frame; a counter restarted for each wait would give none.
            if (++frame % o.every == 0)
                drawFrame();
        }
    }
    std::filesystem::remove_all(dir);
    // The worst step is chosen by its software time, with the complete screen left out. The first
    // time printed is that same step's, which need not be the highest on that renderer.
    int worst = -1;
    for (const auto& [step, ms] : busiest)
        if (step != complete && (worst < 0 || ms.second > busiest[worst].second))
            worst = step;
    if (worst < 0 || !busiest.count(complete)) {
        std::printf("level %d: the demo showed %s\n", n, worst < 0 ? "no step" : "no complete screen");
        return false;
    }
    std::printf(
        "level %d %dx%d %-7s busiest step %d: %s %6.2f ms, software %6.2f ms | complete: %s %6.2f ms, "
        "software %6.2f ms\n",
        n, o.width, o.height, o.layout == ScreenLayout::Fit ? "fit" : "stretch", worst,
        gl.isAccelerated() ? "opengl" : "(no gl)", busiest[worst].first, busiest[worst].second,
        gl.isAccelerated() ? "opengl" : "(no gl)", busiest[complete].first, busiest[complete].second);
    std::fflush(stdout);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (!parse(argc, argv, &o)) {
        std::fprintf(
            stderr,
            "usage: scene_bench [--frames N] [--size WxH] [--screenshots N] [--level N] [--dump]\n"
            "       scene_bench --steps [--every N] [--size WxH] [--layout fit|stretch] [--level N]\n");
        return 2;
    }
    if (o.steps) {
        // The call stands left of && so that later levels are still played after one has failed;
        // the exit status remembers the failure.
        bool ok = true;
        for (int n = 1; n <= kLevelCount; ++n)
            if ((!o.level || n == o.level))
                ok = playSteps(n, o) && ok;
        return ok ? 0 : 1;
    }
    int measured = 0;
    for (int n = 1; n <= kLevelCount; ++n) {
        if ((o.level && n != o.level))
            continue;
        fc::SessionOptions so;
        so.screen = {static_cast<float>(o.width), static_cast<float>(o.height)};
        so.assetRoot = SCENE_BENCH_ASSETS;
        // Each level gets a session of its own, so nothing done to one level's state reaches the
        // next.
        fc::GameSession session(std::move(so));
        if (!session.launch()) {
            std::fprintf(stderr, "scene_bench: the game did not launch\n");
            return 1;
        }
        eng::Director& director = session.director();
        // Puts the level in place directly, without playing the way to it, then gives it a second
        // of game time before the first measurement.
        director.replaceScene(makeLevelScene(n, session.director(), session.state()), 0.0f);
        run(director, 1.0);
        std::printf("level %d (%s)\n", n, session.sceneClass().c_str());
        measure(director, o, "start");

        // Fetched again for each level, since the layer belongs to the scene just installed. Any
        // other kind of layer has no last step to jump to, so it gets the start figure only and
        // does not count as measured.
        auto* level = dynamic_cast<LevelLayer*>(session.runningLayer());
        if (!level) {
            std::printf("  complete: not a LevelLayer, not measured\n");
            continue;
        }
        // The last step done: its stars, then the tool list closed and the complete frame slid in.
        level->currentStep = level->lastStep();
        level->ParticalCleanStars();
        level->list_screen_out(0);
        run(director, 1.2);
        measure(director, o, "complete");
        if (o.screenshots > 0)
            screenshots(director, o);
        ++measured;
    }
    // Also reached when --level names a number outside 1..kLevelCount, as the loop then skips
    // every level.
    if (!measured) {
        std::fprintf(stderr, "scene_bench: no level measured\n");
        return 1;
    }
    return 0;
}
