// The terminal display as a person meets it over ssh: ZUL's empty desktop on a pseudo-terminal of
// 330x110 cells, with the benchmark as the terminal (it reads everything written and sends SGR
// mouse reports). Reported: the CPU that ZUL (its display thread included) uses on an idle
// desktop over 10 seconds, in percent of one core, with the bytes written meanwhile; and the
// bytes written to the terminal per pointer move of one cell, and per move of 20 pixels.
//
// Run:
//   cmake --preset release && cmake --build build-release -j2 --target korvex_bench
//   build-release/bench/korvex_bench --benchmark_filter=Terminal

#include "bench/process_cpu.h"
#include "platform/console/console_file.h"
#include "tests/server/zul_folder.h"

#include <benchmark/benchmark.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <numeric>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace korvex {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr int kColumns = 330;
constexpr int kRows = 110;
constexpr int kBorder = 5; // the picture's place in the middle of the terminal
constexpr auto kTimeout = 10s;
constexpr auto kSettle = 2s;
constexpr auto kIdleSpan = 10s;
constexpr auto kAfterMove = 60ms; // the answer to a move is drawn and written within this
constexpr int kMoves = 100;

bool WaitFor(const auto& condition, std::chrono::milliseconds timeout = kTimeout) {
    auto give_up = Clock::now() + timeout;
    while (!condition()) {
        if (Clock::now() >= give_up) {
            return false;
        }
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

// ZUL on a pseudo-terminal whose other side is this benchmark: a thread reads and counts
// everything ZUL writes to it.
class TerminalSession {
public:
    test::ZulFolder zul;
    pid_t program = -1;
    int terminal = -1; // the pseudo-terminal's master side
    ConsoleState* console = nullptr;
    std::atomic<uint64_t> written{0};

    ~TerminalSession() {
        if (program > 0) {
            kill(program, SIGKILL);
            waitpid(program, nullptr, 0);
        }
        m_stop.store(true);
        if (m_reader.joinable()) {
            m_reader.join();
        }
        if (terminal >= 0) {
            close(terminal);
        }
        UnmapConsole(console);
    }

    std::optional<std::string> Start() {
        winsize size{};
        size.ws_col = kColumns;
        size.ws_row = kRows;
        std::string console_path = (zul.folder / "console").string();
        std::string folder = (zul.folder / "c/zul").string();
        std::string drive = (zul.folder / "c").string();
        std::string errors = (zul.folder / "stderr").string();
        std::string program_path = test::DistProgram("zul.exe");
        program = forkpty(&terminal, nullptr, nullptr, &size);
        if (program == 0) {
            for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "KORVEX_INPUT", "KORVEX_CLOCK",
                                     "KORVEX_DATE", "KORVEX_SHOTS"}) {
                unsetenv(name);
            }
            setenv("KORVEX_DISPLAY", "terminal", 1);
            setenv("KORVEX_CONSOLE", console_path.c_str(), 1);
            setenv("KORVEX_DRIVE_C", drive.c_str(), 1);
            setenv("TERM", "xterm-256color", 1);
            if (chdir(folder.c_str()) == 0 && freopen(errors.c_str(), "w", stderr) != nullptr) {
                execl(program_path.c_str(), program_path.c_str(), nullptr);
            }
            _exit(127);
        }
        if (program < 0) {
            return "no pseudo-terminal";
        }
        m_reader = std::thread([this] { Read(); });
        bool up = WaitFor([&] {
            if (console == nullptr && access(console_path.c_str(), R_OK) == 0) {
                auto mapped = MapConsole(console_path);
                console = mapped.Ok() ? mapped.Value().state : nullptr;
            }
            return console != nullptr && console->display.owner_pid.load() != 0 &&
                   console->video_mode == 0x13;
        });
        if (!up) {
            return "zul.exe did not show its desktop on the terminal: " + zul.folder.Read("stderr");
        }
        std::this_thread::sleep_for(kSettle);
        return std::nullopt;
    }

    // An SGR report of a move without buttons to driver position (x, y).
    void MoveTo(int x, int y) const {
        std::string report = "\x1b[<35;" + std::to_string(kBorder + x + 1) + ";" +
                             std::to_string(kBorder + y / 2 + 1) + "M";
        if (write(terminal, report.data(), report.size()) != ssize_t(report.size())) {
            std::abort();
        }
    }

private:
    void Read() {
        char buffer[65536];
        while (!m_stop.load()) {
            pollfd ready{terminal, POLLIN, 0};
            if (poll(&ready, 1, 20) == 1) {
                ssize_t got = read(terminal, buffer, sizeof buffer);
                if (got <= 0) {
                    return;
                }
                written.fetch_add(uint64_t(got));
            }
        }
    }

    std::atomic<bool> m_stop{false};
    std::thread m_reader;
};

void TerminalIdleZul(benchmark::State& state) {
    TerminalSession session;
    if (std::optional<std::string> problem = session.Start()) {
        state.SkipWithError(problem->c_str());
        return;
    }
    for (auto _ : state) {
        auto start = Clock::now();
        double cpu = bench::CpuSeconds(session.program);
        uint64_t bytes = session.written.load();
        std::this_thread::sleep_for(kIdleSpan);
        double wall = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(wall);
        state.counters["cpu_percent"] = 100 * (bench::CpuSeconds(session.program) - cpu) / wall;
        state.counters["bytes_written"] = double(session.written.load() - bytes);
    }
}
BENCHMARK(TerminalIdleZul)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

// Moves back and forth along a line in the middle of the desktop, `step` pixels at a time; each
// move's bytes are those written until the next.
void MeasureMoves(benchmark::State& state, TerminalSession& session, int step) {
    std::vector<double> bytes;
    int x = 100;
    int direction = 1;
    for (int move = 0; move < kMoves; ++move) {
        if (x + direction * step > 220 || x + direction * step < 100) {
            direction = -direction;
        }
        x += direction * step;
        uint64_t before = session.written.load();
        session.MoveTo(x, 100);
        std::this_thread::sleep_for(kAfterMove);
        bytes.push_back(double(session.written.load() - before));
    }
    std::sort(bytes.begin(), bytes.end());
    state.counters["bytes_per_move_mean"] =
        std::accumulate(bytes.begin(), bytes.end(), 0.0) / double(bytes.size());
    state.counters["bytes_per_move_median"] = bytes[bytes.size() / 2];
    state.counters["bytes_per_move_max"] = bytes.back();
}

void TerminalBytesPerPointerMove(benchmark::State& state) {
    TerminalSession session;
    if (std::optional<std::string> problem = session.Start()) {
        state.SkipWithError(problem->c_str());
        return;
    }
    for (auto _ : state) {
        auto start = Clock::now();
        MeasureMoves(state, session, static_cast<int>(state.range(0)));
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
}
BENCHMARK(TerminalBytesPerPointerMove)
    ->Arg(1)
    ->Arg(20)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

} // namespace
} // namespace korvex
