// One "DRAW" of each hosted game as a whole process (MUNO's board, MAZO's view), next to the spawn
// and exit of a trivial program: how much of a hosted application's event is the program's own
// work, and how the two games compare.

#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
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

struct GamesFolder {
    std::filesystem::path root;
    GamesFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "korvex-bench-XXXXXX");
        root = mkdtemp(pattern.data());
        std::filesystem::create_directories(root / "c" / "games");
        std::ofstream(root / "c" / "games" / "pos.dat") << "54,36,196,146\r\n";
        setenv("KORVEX_DISPLAY", "headless", 1);
        setenv("KORVEX_CONSOLE", (root / "console").c_str(), 1);
        setenv("KORVEX_DRIVE_C", (root / "c").c_str(), 1);
        setenv("KORVEX_CLOCK", "12:00:00", 1);
        std::filesystem::current_path(root / "c" / "games");
    }
    ~GamesFolder() { std::filesystem::remove_all(root); }
};

void MunoDrawProcess(benchmark::State& state) {
    GamesFolder folder;
    std::string muno = std::string(KORVEX_DIST_DIR) + "/muno.exe";
    RunAndWait({muno, "  INIT"});
    for (auto _ : state) {
        RunAndWait({muno, "  DRAW"});
    }
}
BENCHMARK(MunoDrawProcess)->Unit(benchmark::kMicrosecond);

// A click outside the field: the labyrinth is read, the view drawn and the file written again,
// the same every time.
void MazoDrawProcess(benchmark::State& state) {
    GamesFolder folder;
    std::string mazo = std::string(KORVEX_DIST_DIR) + "/mazo.exe";
    RunAndWait({mazo, "  INIT"});
    std::ofstream(folder.root / "c" / "games" / "cursor.dat") << "300,190\r\n";
    for (auto _ : state) {
        RunAndWait({mazo, "  DRAW"});
    }
}
BENCHMARK(MazoDrawProcess)->Unit(benchmark::kMicrosecond);

void TrivialProcess(benchmark::State& state) {
    for (auto _ : state) {
        RunAndWait({"/bin/true"});
    }
}
BENCHMARK(TrivialProcess)->Unit(benchmark::kMicrosecond);

} // namespace
