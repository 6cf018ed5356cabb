// Heap allocations made by the benchmark program so far, so per-frame benchmarks can report how many
// allocations a frame makes (a warm frame should make none).
#pragma once

#include <cstdint>

namespace bench {
uint64_t allocationCount();
}  // namespace bench
