// One hosted event of a window script as a whole, run in this process on a headless machine: a
// `pause` ended by a click in MUNO's window, MUNO "DRAW" started through the command interpreter
// as its own process, the `if` test of answer.dat, the jump back and the next `pause`, next to
// the spawn and exit of /bin/true timed in turn with it (`x_true`: the medians' ratio).
//
// Each iteration runs the script twice, once with N clicks and once with 2N; the difference
// divided by N is one event, without the window's opening, INIT and the script's end.

#include "bench/whole_process.h"
#include "server/scripts/window_script.h"
#include "tests/server/zul_folder.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace korvex {
namespace {

constexpr int kEvents = 40;

// The medium's MUNO script, with its window where muno.zul puts it.
constexpr const char* kEventScript = "pos1x 116\r\npos1y 40\r\npos2x 204\r\npos2y 140\r\n"
                                     "open MUNO\r\nmuno init\r\nmuno draw\r\n:zug\r\npause\r\n"
                                     "muno draw\r\nif answer.dat,munoover,ende\r\ngoto zug\r\n"
                                     ":ende\r\npause\r\n";

// Clicks on the area's last column, beside the board: every "DRAW" draws the whole board and
// leaves the game as it is. A right click ends the script.
std::string Clicks(int count) {
    std::string input;
    for (int i = 0; i < count; ++i) {
        input += "click 200 96\n";
    }
    return input + "click 5 5 right\n";
}

double RunSeconds(test::ZulFolder& zul, int clicks) {
    Machine& pc = zul.Pc();
    pc.State().powered_off.store(0);
    pc.State().script = ScriptState{};
    pc.LoadScript(Clicks(clicks));
    const auto start = std::chrono::steady_clock::now();
    RunWindowScript(zul.Server(), "event.zul");
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void ZulHostedMunoEvent(benchmark::State& state) {
    setenv("KORVEX_DISPLAY", "headless", 1);
    test::ZulFolder zul;
    for (const char* file : {"muno.exe", "interpre.dat"}) {
        std::filesystem::copy_file(test::DistProgram(file), zul.folder / "c/zul" / file);
    }
    zul.Write("event.zul", kEventScript);
    zul.Boot();
    std::vector<double> events_us, trues_us;
    for (auto _ : state) {
        try {
            const double few = RunSeconds(zul, kEvents);
            const double many = RunSeconds(zul, 2 * kEvents);
            const double event = std::max(many - few, 0.0) / kEvents;
            state.SetIterationTime(event);
            events_us.push_back(event * 1e6);
        } catch (const PowerOff&) {
            state.SkipWithError("the input ran out before the script ended");
            break;
        }
        for (int i = 0; i < kEvents; ++i) {
            trues_us.push_back(bench::MicrosecondsOf([] { bench::RunAndWait({"/bin/true"}); }));
        }
    }
    const double median = bench::Median(events_us), true_median = bench::Median(trues_us);
    state.counters["median_us"] = median;
    state.counters["baseline_us"] = true_median;
    state.counters["x_true"] = true_median > 0 ? median / true_median : 0.0;
}
BENCHMARK(ZulHostedMunoEvent)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace korvex
