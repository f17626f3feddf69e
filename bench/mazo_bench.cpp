// One MAZO "DRAW" as a whole process, beside MUNO's: the labyrinth read, the view drawn and the
// file written again, as the server's window script runs it for a click.

#include "bench/whole_process.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

namespace {

using korvex::bench::RunAndWait;

// A click outside the field: the same view is drawn every time.
void MazoDrawProcess(benchmark::State& state) {
    korvex::bench::DriveCFolder folder("games");
    std::ofstream("pos.dat") << "54,36,196,146\r\n";
    std::ofstream("cursor.dat") << "300,190\r\n";
    std::string mazo = std::string(KORVEX_DIST_DIR) + "/mazo.exe";
    RunAndWait({mazo, "  INIT"});
    for (auto _ : state) {
        RunAndWait({mazo, "  DRAW"});
    }
}
BENCHMARK(MazoDrawProcess)->Unit(benchmark::kMicrosecond);

} // namespace
