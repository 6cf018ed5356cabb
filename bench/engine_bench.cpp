// Scene-graph costs per frame: updating sprites that run actions, building a scene, building the draw list.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>

#include "alloc_count.h"
#include "engine/action.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/sprite.h"

// Every plain new of the program goes through here and is counted.
namespace {
// Constant-initialized, so allocations made by static constructors before main are counted too.
// Relaxed order is enough, as the count guards no other data.
std::atomic<uint64_t> g_allocations{0};
}  // namespace

// The default array and nothrow forms of new end up here as well. A size of 0 asks for 1 byte
// because malloc(0) may return null, which would be taken for a failure.
void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
// GCC 12 sees malloc'd memory reach free through operator delete and flags it, once inlined.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept {
    std::free(p);
}
// Sized deletes must reach free too, since the memory came from malloc.
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop

uint64_t bench::allocationCount() {
    // The count only grows; frees are not subtracted. A difference of two readings is therefore
    // the allocations made between them, not the memory still held.
    return g_allocations.load(std::memory_order_relaxed);
}

namespace {

constexpr double kFrame = 1.0 / 60.0;

// Heap allocations per iteration since `start`, as a benchmark counter.
benchmark::Counter allocationsPerIteration(uint64_t start) {
    // Reads the count when called, so call it right after the timed loop. 600 allocations over 200
    // iterations report as 3.
    return benchmark::Counter(static_cast<double>(bench::allocationCount() - start),
                              benchmark::Counter::kAvgIterations);
}

// A director showing a fresh scene with one layer; the bench image is cached once.
struct World {
    eng::Director director;
    // Borrowed: the scene handed to the director holds the layer.
    eng::Layer* layer = nullptr;

    World() {
        director.setFrameSize({768, 1024});
        director.setDesignResolution({768, 1024}, eng::ResolutionPolicy::FixedHeight);
        director.textures().setAssetRoot(BENCH_DATA_DIR);
        director.textures().get("bunny.png");
        auto scene = eng::Scene::create();
        layer = scene->addChild(eng::Layer::create());
        director.runWithScene(std::move(scene));
    }

    // Places and moves depend only on i, so every run does the same work. For i = 21 the start is
    // (9, 887), the first leg goes to (665.25, 9) in 0.6 s and the second returns in 0.7 s.
    // Repeating forever keeps every sprite busy however many iterations run.
    void addMovingSprites(int n) {
        for (int i = 0; i < n; ++i) {
            auto* s = layer->addChild(eng::Sprite::create(director.textures(), "bunny.png"), i % 7);
            const float x = static_cast<float>((i * 37) % 768);
            const float y = static_cast<float>((i * 91) % 1024);
            s->setPosition(x, y);
            s->runAction(eng::act::repeatForever(eng::act::sequence(
                eng::act::moveTo(0.5f + (i % 5) * 0.1f, {y * 0.75f, x}), eng::act::moveTo(0.7f, {x, y}))));
        }
    }
};

void BM_Update300MovingSprites(benchmark::State& state) {
    World world;
    world.addMovingSprites(300);
    // One second of ticks also takes every sprite past its first leg, which lasts 0.9 s at most.
    for (int i = 0; i < 60; ++i) world.director.tick(kFrame);  // past the first allocations
    const uint64_t allocations = bench::allocationCount();
    for (auto _ : state) world.director.tick(kFrame);
    state.counters["allocs/frame"] = allocationsPerIteration(allocations);
    state.SetItemsProcessed(state.iterations() * 300);
}
BENCHMARK(BM_Update300MovingSprites)->Unit(benchmark::kMicrosecond);

void BM_Build70SpriteScene(benchmark::State& state) {
    World world;
    for (auto _ : state) {
        // The scene dies at the end of each iteration, so its teardown is timed along with the
        // building.
        auto scene = eng::Scene::create();
        auto* layer = scene->addChild(eng::Layer::create());
        for (int i = 0; i < 70; ++i) {
            auto* s = layer->addChild(eng::Sprite::create(world.director.textures(), "bunny.png"), i % 3);
            s->setPosition(static_cast<float>(i * 10), static_cast<float>(i * 14));
            s->setName("sprite");
        }
        benchmark::DoNotOptimize(scene.get());
    }
}
BENCHMARK(BM_Build70SpriteScene)->Unit(benchmark::kMicrosecond);

void BM_DrawList300Sprites(benchmark::State& state) {
    World world;
    world.addMovingSprites(300);
    world.director.tick(kFrame);
    eng::DrawList list;
    // A first build outside the loop keeps the list's initial growth out of the count. Nothing
    // ticks in the loop, so each iteration builds the same frame.
    world.director.buildDrawList(list);
    const uint64_t allocations = bench::allocationCount();
    for (auto _ : state) {
        list.clear();
        world.director.buildDrawList(list);
        benchmark::DoNotOptimize(list.commands.data());
    }
    state.counters["allocs/frame"] = allocationsPerIteration(allocations);
}
BENCHMARK(BM_DrawList300Sprites)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
