#pragma once

// Whole-process measurements: a program started as the server starts it and waited for, in a
// temporary folder made the session's drive C:, headless.

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

extern char** environ;

namespace korvex::bench {

inline void RunAndWait(const std::vector<std::string>& arguments) {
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

// Drive C: in a temporary folder, a headless console and a fixed clock; `current` (a folder of
// C:) is made the current folder for the programs started.
struct DriveCFolder {
    std::filesystem::path root;
    explicit DriveCFolder(const std::string& current) {
        std::string pattern = (std::filesystem::temp_directory_path() / "korvex-bench-XXXXXX");
        root = mkdtemp(pattern.data());
        std::filesystem::create_directories(root / "c" / current);
        setenv("KORVEX_DISPLAY", "headless", 1);
        setenv("KORVEX_CONSOLE", (root / "console").c_str(), 1);
        setenv("KORVEX_DRIVE_C", (root / "c").c_str(), 1);
        setenv("KORVEX_CLOCK", "12:00:00", 1);
        std::filesystem::current_path(root / "c" / current);
    }
    ~DriveCFolder() {
        std::error_code ignored;
        std::filesystem::current_path(std::filesystem::temp_directory_path(), ignored);
        std::filesystem::remove_all(root, ignored);
    }
    DriveCFolder(const DriveCFolder&) = delete;
    DriveCFolder& operator=(const DriveCFolder&) = delete;
};

inline double Median(std::vector<double>& values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

inline double MicrosecondsOf(const std::function<void()>& run) {
    const auto start = std::chrono::steady_clock::now();
    run();
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
        .count();
}

// Times `run` against `baseline`, one after the other, and reports the medians of both and their
// ratio (the counter `ratio_name`), so that a machine whose speed drifts moves both alike. For
// benchmarks registered with UseManualTime().
template <class State>
void PairedWith(State& state, const std::function<void()>& run,
                const std::function<void()>& baseline, const char* ratio_name) {
    std::vector<double> runs, baselines;
    for (auto _ : state) {
        const double us = MicrosecondsOf(run);
        state.SetIterationTime(us / 1e6);
        runs.push_back(us);
        baselines.push_back(MicrosecondsOf(baseline));
    }
    const double median = Median(runs), baseline_median = Median(baselines);
    state.counters["median_us"] = median;
    state.counters["baseline_us"] = baseline_median;
    state.counters[ratio_name] = baseline_median > 0 ? median / baseline_median : 0.0;
}

// Against the spawn and exit of /bin/true (`x_true`).
template <class State> void PairedWithTrue(State& state, const std::function<void()>& run) {
    PairedWith(
        state, run, [] { RunAndWait({"/bin/true"}); }, "x_true");
}

} // namespace korvex::bench
