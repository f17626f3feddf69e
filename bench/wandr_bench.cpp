// One WANDR "mouse" event as a whole process: a click on the file column's upper band, which
// lists the folder, scrolls, redraws the list area and writes the state file, in a folder of
// 1,000 files next to an empty one. Each is paired with the spawn and exit of /bin/true
// (`x_true`).

#include "bench/whole_process.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace {

void WandrMouseProcess(benchmark::State& state) {
    korvex::bench::DriveCFolder folder("ZUL");
    std::filesystem::create_directories(folder.root / "c" / "DATA");
    for (int64_t i = 1; i <= state.range(0); ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "F%04d.TXT", static_cast<int>(i));
        std::ofstream(folder.root / "c" / "DATA" / name);
    }
    std::ofstream("pos.dat") << "54,36,196,146\r\n";
    std::ofstream("cursor.dat") << "150,40\r\n";
    std::ofstream(folder.root / "c" / "wandr2.dat") << "\"C:\\DATA\",0,0\r\n";
    const std::string wandr = std::string(KORVEX_DIST_DIR) + "/wandr.exe";
    korvex::bench::PairedWithTrue(state, [&wandr] {
        korvex::bench::RunAndWait({wandr, "  mouse"});
    });
}
BENCHMARK(WandrMouseProcess)->Arg(0)->Arg(1000)->Unit(benchmark::kMicrosecond)->UseManualTime();

} // namespace
