#pragma once

// The yardstick the drawing benchmarks are read against: a plain memset of a whole screen of
// video memory, a new colour each time so that no pass can be skipped.

#include "platform/console/console_layout.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <span>

namespace korvex {

inline void MemsetWholeScreen(benchmark::State& state, std::span<uint8_t, kVideoBytes> video) {
    int colour = 0;
    for (auto _ : state) {
        std::memset(video.data(), ++colour & 0xFF, video.size());
        benchmark::DoNotOptimize(video.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kVideoBytes);
}

} // namespace korvex
