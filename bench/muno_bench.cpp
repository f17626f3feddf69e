// One MUNO "DRAW" as a whole process, next to the spawn and exit of a trivial program: how much
// of a hosted application's event is the start of a program and how much its own work. The same
// DRAW run as a child through the command interpreter, as the server runs it at every click,
// measures the parent's side too (finding the program, its environment, the spawn, the wait);
// with the server's exchange files around it (cursor.dat written, answer.dat read), it is the
// server's whole part of a click less its own drawing.
// Each pairs its runs with runs of /bin/true, one after the other, and reports the medians of
// both and their ratio (`x_true`), so that a machine whose speed drifts moves both alike.

#include "common/hosting.h"
#include "platform/dos/dos_file.h"
#include "platform/machine.h"

#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

extern char** environ;

namespace {

void RunAndWait(const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    for (const auto& a : arguments) {
        argv.push_back(const_cast<char*>(a.c_str()));
    }
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
        std::abort();
    }
    int status = 0;
    waitpid(pid, &status, 0);
}

// Drive C: with C:\GAMES\POS.DAT, the current folder; the medium is drive D:.
struct MunoFolder {
    std::filesystem::path root;
    MunoFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "korvex-bench-XXXXXX");
        root = mkdtemp(pattern.data());
        std::filesystem::create_directories(root / "c" / "games");
        std::ofstream(root / "c" / "games" / "pos.dat") << "54,36,196,146\r\n";
        setenv("KORVEX_DISPLAY", "headless", 1);
        setenv("KORVEX_CONSOLE", (root / "console").c_str(), 1);
        setenv("KORVEX_DRIVE_C", (root / "c").c_str(), 1);
        setenv("KORVEX_DRIVE_D", KORVEX_DIST_DIR, 1);
        setenv("KORVEX_CLOCK", "12:00:00", 1);
        std::filesystem::current_path(root / "c" / "games");
        RunAndWait({std::string(KORVEX_DIST_DIR) + "/muno.exe", "INIT"});
    }
    ~MunoFolder() {
        std::filesystem::current_path(std::filesystem::temp_directory_path());
        std::filesystem::remove_all(root);
        unsetenv("KORVEX_DRIVE_D");
    }
};

double Median(std::vector<double>& values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

double MicrosecondsOf(const std::function<void()>& run) {
    auto start = std::chrono::steady_clock::now();
    run();
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
        .count();
}

// Times `run` against the spawn and exit of /bin/true, in turn.
void PairedWithTrue(benchmark::State& state, const std::function<void()>& run) {
    std::vector<double> runs, trues;
    for (auto _ : state) {
        double us = MicrosecondsOf(run);
        state.SetIterationTime(us / 1e6);
        runs.push_back(us);
        trues.push_back(MicrosecondsOf([] { RunAndWait({"/bin/true"}); }));
    }
    const double median = Median(runs), true_median = Median(trues);
    state.counters["median_us"] = median;
    state.counters["true_us"] = true_median;
    state.counters["x_true"] = true_median > 0 ? median / true_median : 0.0;
}

void MunoDrawProcess(benchmark::State& state) {
    MunoFolder folder;
    const std::string muno = std::string(KORVEX_DIST_DIR) + "/muno.exe";
    PairedWithTrue(state, [&muno] { RunAndWait({muno, "DRAW"}); });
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
