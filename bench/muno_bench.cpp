// One MUNO "DRAW" as a whole process, next to the spawn and exit of a trivial program: how much
// of a hosted application's event is the start of a program and how much its own work. The same
// DRAW run as a child through the command interpreter, as the server runs it at every click,
// measures the parent's side too (finding the program, its environment, the spawn, the wait);
// with the server's exchange files around it (cursor.dat written, answer.dat read), it is the
// server's whole part of a click less its own drawing.

#include "bench/whole_process.h"
#include "common/hosting.h"
#include "platform/dos/dos_file.h"
#include "platform/machine.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <string>

namespace {

using korvex::bench::PairedWithTrue;
using korvex::bench::RunAndWait;

// Drive C: with C:\GAMES\POS.DAT, the current folder, and a game laid out; the medium is D:.
struct MunoFolder {
    korvex::bench::DriveCFolder folder{"games"};
    MunoFolder() {
        std::ofstream("pos.dat") << "54,36,196,146\r\n";
        setenv("KORVEX_DRIVE_D", KORVEX_DIST_DIR, 1);
        RunAndWait({std::string(KORVEX_DIST_DIR) + "/muno.exe", "  INIT"});
    }
    ~MunoFolder() { unsetenv("KORVEX_DRIVE_D"); }
};

void MunoDrawProcess(benchmark::State& state) {
    MunoFolder folder;
    const std::string muno = std::string(KORVEX_DIST_DIR) + "/muno.exe";
    PairedWithTrue(state, [&muno] { RunAndWait({muno, "  DRAW"}); });
}
BENCHMARK(MunoDrawProcess)->Unit(benchmark::kMicrosecond)->UseManualTime();

void MunoDrawThroughInterpreter(benchmark::State& state) {
    MunoFolder folder;
    std::unique_ptr<korvex::Machine> machine = korvex::Machine::Start();
    PairedWithTrue(state, [&machine, &state] {
        if (machine->RunCommandLine("d:\\muno.exe DRAW") != 0) {
            state.SkipWithError("muno.exe DRAW failed");
        }
    });
}
BENCHMARK(MunoDrawThroughInterpreter)->Unit(benchmark::kMicrosecond)->UseManualTime();

void MunoClickAsTheServerRunsIt(benchmark::State& state) {
    MunoFolder folder;
    std::unique_ptr<korvex::Machine> machine = korvex::Machine::Start();
    PairedWithTrue(state, [&machine, &state] {
        korvex::WriteCursorFile(*machine, korvex::Click{0, 0}); // beside the board: nothing opens
        const int code = machine->RunCommandLine("d:\\muno.exe DRAW");
        auto answer = korvex::ReadWholeFile(machine->Drives(), korvex::kAnswerFile);
        if (code != 0 || !answer || answer.Value() != "\r\n") {
            state.SkipWithError("muno.exe DRAW failed");
        }
    });
}
BENCHMARK(MunoClickAsTheServerRunsIt)->Unit(benchmark::kMicrosecond)->UseManualTime();

void TrivialProcess(benchmark::State& state) {
    for (auto _ : state) {
        RunAndWait({"/bin/true"});
    }
}
BENCHMARK(TrivialProcess)->Unit(benchmark::kMicrosecond);

} // namespace
