// Per-frame cost of particle effects: endless effects tick and draw every frame of a screen.
#include <benchmark/benchmark.h>

#include <memory>

#include "alloc_count.h"
#include "engine/director.h"
#include "engine/particles.h"
#include "engine/render.h"

namespace {

// A full pool of 80 particles in steady state, like the title screen's star flow.
eng::ParticleConfig starFlow() {
    eng::ParticleConfig c;
    c.textureFileName = "bunny.png";
    // This cap sets the load that both benchmarks are named after.
    c.maxParticles = 80;
    c.life = 5;
    // Lifetimes reach at most 6.5 seconds, which the 600 warm-up ticks of both benchmarks must
    // exceed.
    c.lifeVariance = 1.5f;
    c.sourcePositionVariance = {400, 530};
    c.angle = 90;
    c.angleVariance = 20;
    c.speed = 22;
    c.speedVariance = 10;
    c.startSize = 14;
    c.startSizeVariance = 8;
    c.finishSize = 34;
    c.rotationStartVariance = 180;
    c.rotationEnd = 90;
    // Sets only the final alpha, so particles fade out while the other colour channels keep their
    // defaults.
    c.finishColor.a = 0;
    return c;
}

void BM_ParticleUpdate80(benchmark::State& state) {
    eng::Director director;
    director.textures().setAssetRoot(BENCH_DATA_DIR);
    auto ps = eng::ParticleSystem::create(starFlow(), "bench");
    // A fixed seed makes the random variances repeat from run to run.
    ps->setSeed(1);
    // 600 ticks are 10 simulated seconds, so the first particles have died and been replaced
    // before anything is measured.
    for (int i = 0; i < 600; ++i) ps->tickTree(1.0 / 60.0);  // reach steady state
    const uint64_t allocations = bench::allocationCount();
    for (auto _ : state) {
        // Ticks the system directly, without a scene, so the figure holds no other node's work.
        ps->tickTree(1.0 / 60.0);
        benchmark::DoNotOptimize(ps->particleCount());
    }
    state.counters["allocs/frame"] = benchmark::Counter(
        static_cast<double>(bench::allocationCount() - allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ParticleUpdate80)->Unit(benchmark::kMicrosecond);

void BM_ParticleDrawList80(benchmark::State& state) {
    eng::Director director;
    director.textures().setAssetRoot(BENCH_DATA_DIR);
    auto ps = eng::ParticleSystem::create(starFlow(), "bench");
    ps->setSeed(1);
    for (int i = 0; i < 600; ++i) ps->tickTree(1.0 / 60.0);
    eng::DrawList list;
    // Room for 100 commands is taken before the allocation reading, so this reservation is not
    // charged to the frames.
    list.commands.reserve(100);
    const uint64_t allocations = bench::allocationCount();
    for (auto _ : state) {
        // Emptied first so that the list holds one frame's commands; the particles are not ticked
        // here, so each pass draws the same state.
        list.clear();
        ps->drawTree(list, eng::Transform{});
        benchmark::DoNotOptimize(list.commands.data());
    }
    state.counters["allocs/frame"] = benchmark::Counter(
        static_cast<double>(bench::allocationCount() - allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ParticleDrawList80)->Unit(benchmark::kMicrosecond);

}  // namespace
