// One MUNO "DRAW" as a whole process, next to the spawn and exit of a trivial program: how much
// of a hosted application's event is the program's own work.

#include "bench/whole_process.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

namespace {

using korvex::bench::RunAndWait;

void MunoDrawProcess(benchmark::State& state) {
    korvex::bench::DriveCFolder folder("games");
    std::ofstream("pos.dat") << "54,36,196,146\r\n";
    std::string muno = std::string(KORVEX_DIST_DIR) + "/muno.exe";
    RunAndWait({muno, "  INIT"});
    for (auto _ : state) {
        RunAndWait({muno, "  DRAW"});
    }
}
BENCHMARK(MunoDrawProcess)->Unit(benchmark::kMicrosecond);

void TrivialProcess(benchmark::State& state) {
    for (auto _ : state) {
        RunAndWait({"/bin/true"});
    }
}
BENCHMARK(TrivialProcess)->Unit(benchmark::kMicrosecond);

} // namespace
