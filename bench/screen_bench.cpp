// The screen's fill of the whole screen next to a plain memset of the same 64,000 bytes: what the
// clipping and the row-by-row fill cost over the bare memory bandwidth.

#include "bench/memset_baseline.h"
#include "common/screen.h"

#include <benchmark/benchmark.h>

#include <array>

namespace korvex {
namespace {

void FullScreenFillBox(benchmark::State& state) {
    std::array<uint8_t, kVideoBytes> video{};
    Screen screen{video};
    int colour = 0;
    for (auto _ : state) {
        screen.FillBox(0, 0, kScreenRight, kScreenBottom, ++colour);
        benchmark::DoNotOptimize(video.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kVideoBytes);
}
BENCHMARK(FullScreenFillBox);

void FullScreenMemset(benchmark::State& state) {
    std::array<uint8_t, kVideoBytes> video{};
    MemsetWholeScreen(state, video);
}
BENCHMARK(FullScreenMemset);

} // namespace
} // namespace korvex
