// The server's boot, from the first line of the boot log to the first idle pass of the main loop,
// run in this process on a headless machine, next to one memset of the console's 64,000 bytes of
// video memory. The virtual clock moves half a second at every reading, so the boot's wait of
// 0.5 seconds is a single reading and the figure is the boot's own work: reading the working
// files, the log, the desktop, the task bar and the windows with their icons.

#include "bench/memset_baseline.h"
#include "server/zul_program.h"
#include "tests/server/zul_folder.h"

#include <benchmark/benchmark.h>

namespace korvex {
namespace {

// Three windows with a few icons each, as after an installation.
void FillInstallation(const test::ZulFolder& zul) {
    zul.SetWindows({{10, 10, 200, 120, 3, "Programme"},
                    {60, 40, 260, 160, 2, "Spiele"},
                    {120, 70, 310, 175, 1, "Zubehoer"}});
    zul.SetWindowFiles(
        {{"Programme", "prog.hrp"}, {"Spiele", "spiele.hrp"}, {"Zubehoer", "zubehoer.hrp"}});
    const std::vector<test::ZulIcon> icons = {{"Muno", "c:\\zul\\muno.zul"},
                                              {"Mazo", "c:\\zul\\mazo.zul"},
                                              {"Liesmich", "readme.txt"},
                                              {"Wandr", "c:\\zul\\wandr.zul"},
                                              {"Basic", "prog.bas"}};
    for (const char* file : {"prog.hrp", "spiele.hrp", "zubehoer.hrp"}) {
        zul.SetIcons(file, icons);
    }
}

void ZulBootToFirstIdlePass(benchmark::State& state) {
    test::ZulFolder zul;
    FillInstallation(zul);
    std::unique_ptr<Machine> machine = zul.StartMachine();
    machine->State().clock.step_ms = 500;
    for (auto _ : state) {
        // An empty script: the first poll, the input step of the first idle pass, powers off.
        machine->State().powered_off.store(0);
        machine->State().script = ScriptState{};
        machine->LoadScript("");
        machine->SetVideoMode(VideoMode::Text);
        try {
            RunZul(*machine, "");
            state.SkipWithError("the boot ended before its first idle pass");
            break;
        } catch (const PowerOff&) {
        }
        benchmark::DoNotOptimize(machine->VideoMemory().data());
    }
}
BENCHMARK(ZulBootToFirstIdlePass)->Unit(benchmark::kMicrosecond);

void ConsoleVideoMemset(benchmark::State& state) {
    test::ZulFolder zul;
    std::unique_ptr<Machine> machine = zul.StartMachine();
    MemsetWholeScreen(state, machine->VideoMemory());
}
BENCHMARK(ConsoleVideoMemset)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace korvex
