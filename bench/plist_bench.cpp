// Reading particle descriptions: the cost grows with the file, not with its square (each value's
// line number comes from one table of line starts).
#include <benchmark/benchmark.h>

#include <string>

#include "engine/particles.h"

namespace {

std::string plistWithKeys(int keys) {
    std::string xml = "<?xml version=\"1.0\"?>\n<plist version=\"1.0\">\n<dict>\n";
    for (int i = 0; i < keys; ++i) xml += "<key>editorKey" + std::to_string(i) + "</key>\n<real>1.5</real>\n";
    xml += "<key>maxParticles</key>\n<integer>40</integer>\n</dict>\n</plist>\n";
    return xml;
}

void BM_ParsePlist(benchmark::State& state) {
    const std::string xml = plistWithKeys(static_cast<int>(state.range(0)));
    std::string error;
    for (auto _ : state) benchmark::DoNotOptimize(eng::parseParticlePlist(xml, &error));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(xml.size()));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ParsePlist)->RangeMultiplier(8)->Range(64, 32768)->Complexity();

}  // namespace
