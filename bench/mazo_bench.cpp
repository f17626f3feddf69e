// One MAZO "DRAW" as a whole process: the labyrinth read, the view drawn and the file written
// again, as the server's window script runs it for a click; next to the spawn and exit of
// /bin/true (`x_true`) and next to MUNO's "DRAW" in the same folder (`x_muno`).

#include "bench/whole_process.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

namespace {

using korvex::bench::RunAndWait;

const std::string kMazo = std::string(KORVEX_DIST_DIR) + "/mazo.exe";
const std::string kMuno = std::string(KORVEX_DIST_DIR) + "/muno.exe";

// A click outside the field and the board: the same view and board are drawn every time.
struct GamesFolder {
    korvex::bench::DriveCFolder folder{"games"};
    GamesFolder() {
        std::ofstream("pos.dat") << "54,36,196,146\r\n";
        std::ofstream("cursor.dat") << "300,190\r\n";
        RunAndWait({kMazo, "  INIT"});
        RunAndWait({kMuno, "  INIT"});
        std::ofstream("cursor.dat") << "300,190\r\n"; // MUNO's INIT wrote 0,0
    }
};

void MazoDrawProcess(benchmark::State& state) {
    GamesFolder games;
    korvex::bench::PairedWithTrue(state, [] { RunAndWait({kMazo, "  DRAW"}); });
}
BENCHMARK(MazoDrawProcess)->Unit(benchmark::kMicrosecond)->UseManualTime();

void MazoDrawNextToMunoDraw(benchmark::State& state) {
    GamesFolder games;
    korvex::bench::PairedWith(
        state,
        [] {
            RunAndWait({kMazo, "  DRAW"});
        },
        [] {
            RunAndWait({kMuno, "  DRAW"});
        },
        "x_muno");
}
BENCHMARK(MazoDrawNextToMunoDraw)->Unit(benchmark::kMicrosecond)->UseManualTime();

} // namespace
