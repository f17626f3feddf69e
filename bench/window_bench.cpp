// The window display under Xvfb, as a person would meet it: the CPU that an idle program costs in
// a real window (ZUL's desktop, and a program that polls as ZUL's main loop does), measured over
// 10 seconds as a share of one core, and the time from a move of the X pointer to the first frame
// on the screen that shows the program's answer to it.
//
// The latency of one move: the clock is read, the X pointer is warped into the window, and the
// benchmark watches the console's video memory until the program has drawn its answer; the
// first frame the window copied after that moment is the frame that shows it, and its shown time
// (the console's display state) less the clock reading is the latency. Between moves the
// benchmark waits a while, so that every move finds the program and the window idle.
//
// Run (Xvfb must be installed):
//   cmake --preset release && cmake --build build-release -j2 --target korvex_bench
//   build-release/bench/korvex_bench --benchmark_filter=Window

#include "bench/process_cpu.h"
#include "common/pointer_routine.h"
#include "platform/console/console_file.h"

#include <X11/Xlib.h>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace korvex {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using bench::CpuSeconds;

constexpr auto kTimeout = 10s;
constexpr auto kSettle = 2s; // after the window is up: the program's start is not idle
constexpr auto kIdleSpan = 10s;
constexpr int kMoves = 200;
constexpr int kScale = 3;

uint64_t MonotonicNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return uint64_t(now.tv_sec) * 1000000000u + uint64_t(now.tv_nsec);
}

bool WaitFor(const auto& condition, std::chrono::milliseconds timeout = kTimeout) {
    auto give_up = Clock::now() + timeout;
    while (!condition()) {
        if (Clock::now() >= give_up) {
            return false;
        }
        std::this_thread::sleep_for(20us);
    }
    return true;
}

pid_t Spawn(const std::vector<std::string>& arguments, const std::string& folder, int pass_fd) {
    std::vector<char*> argv;
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    posix_spawn_file_actions_addopen(&actions, 1, (folder + "/output").c_str(),
                                     O_WRONLY | O_CREAT | O_APPEND, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    if (pass_fd >= 0) {
        posix_spawn_file_actions_adddup2(&actions, pass_fd, 3);
    }
    pid_t pid = -1;
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
        pid = -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

void Stop(pid_t pid, int signal) {
    if (pid > 0) {
        kill(pid, signal);
        waitpid(pid, nullptr, 0);
    }
}

// A line from a pipe up to its line end; empty when the writer closes it or time runs out.
std::string ReadLine(int fd) {
    std::string line;
    auto give_up = Clock::now() + kTimeout;
    while (line.find('\n') == std::string::npos && Clock::now() < give_up) {
        pollfd ready{fd, POLLIN, 0};
        char buffer[16];
        ssize_t got = poll(&ready, 1, 100) == 1 ? read(fd, buffer, sizeof buffer) : 0;
        if (got < 0 || (got == 0 && (ready.revents & POLLHUP) != 0)) {
            return "";
        }
        line.append(buffer, size_t(std::max<ssize_t>(got, 0)));
    }
    return line.substr(0, line.find('\n'));
}

// A folder of its own, and in it an X server (Xvfb, which picks a free display itself and
// writes its number down, the number and its line end in two writes) and drive C:.
class Session {
public:
    std::filesystem::path root;
    pid_t x_server = -1;
    pid_t program = -1;
    ConsoleState* console = nullptr;

    Session() {
        std::string pattern = (std::filesystem::temp_directory_path() / "korvex-window-XXXXXX");
        root = mkdtemp(pattern.data());
    }
    ~Session() {
        Stop(program, SIGKILL);
        UnmapConsole(console);
        Stop(x_server, SIGTERM);
        std::filesystem::remove_all(root);
    }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    std::optional<std::string> StartX();
    std::optional<std::string> StartProgram(const std::string& path, const std::string& folder);
    void WriteZulFolder() const;
};

std::optional<std::string> Session::StartX() {
    int pipe_fds[2];
    if (pipe(pipe_fds) != 0) {
        return "no pipe";
    }
    x_server = Spawn({"Xvfb", "-displayfd", "3", "-screen", "0", "1024x768x24", "-nolisten", "tcp"},
                     root.string(), pipe_fds[1]);
    close(pipe_fds[1]);
    std::string number = x_server > 0 ? ReadLine(pipe_fds[0]) : "";
    close(pipe_fds[0]);
    if (number.empty()) {
        return "Xvfb did not start (is it installed?)";
    }
    setenv("DISPLAY", (":" + number).c_str(), 1);
    return std::nullopt;
}

// ZUL's working files as the installer leaves them: an empty desktop.
void Session::WriteZulFolder() const {
    std::filesystem::path zul = root / "c" / "zul";
    std::filesystem::create_directories(zul);
    std::ofstream(zul / "pfad.dat") << "\"C:\\ZUL\",\"2\",\"\",0\r\n1,0,14,3,11,12,4\r\n";
    std::ofstream(zul / "maus.dat") << FormatPointerRoutine(kStandardPointerRoutine);
    std::ofstream desktop(zul / "desktop.dat");
    for (int slot = 0; slot < 30; ++slot) {
        desktop << "0,0,0,0,0,\"\"\r\n";
    }
    std::ofstream(zul / "zul.dat") << "";
}

std::optional<std::string> Session::StartProgram(const std::string& path,
                                                 const std::string& folder) {
    std::string console_path = (root / "console").string();
    setenv("KORVEX_DISPLAY", "window", 1);
    setenv("KORVEX_SCALE", std::to_string(kScale).c_str(), 1);
    setenv("KORVEX_CONSOLE", console_path.c_str(), 1);
    setenv("KORVEX_DRIVE_C", (root / "c").c_str(), 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    for (const char* name : {"KORVEX_INPUT", "KORVEX_CLOCK", "KORVEX_DATE", "KORVEX_SHOTS"}) {
        unsetenv(name);
    }
    std::filesystem::create_directories(folder);
    program = Spawn({path}, folder, -1);
    bool up = program > 0 && WaitFor([&] {
                  if (console == nullptr && access(console_path.c_str(), R_OK) == 0) {
                      auto mapped = MapConsole(console_path);
                      console = mapped.Ok() ? mapped.Value().state : nullptr;
                  }
                  return console != nullptr && console->display.owner_pid.load() != 0 &&
                         console->video_mode == 0x13;
              });
    if (!up) {
        return path + " did not open its window in mode 13h";
    }
    std::this_thread::sleep_for(kSettle);
    return std::nullopt;
}

struct IdleCost {
    double program_percent;
    double x_server_percent;
};

IdleCost MeasureIdle(const Session& session) {
    auto start = Clock::now();
    double program = CpuSeconds(session.program);
    double x_server = CpuSeconds(session.x_server);
    std::this_thread::sleep_for(kIdleSpan);
    double wall = std::chrono::duration<double>(Clock::now() - start).count();
    return {100 * (CpuSeconds(session.program) - program) / wall,
            100 * (CpuSeconds(session.x_server) - x_server) / wall};
}

void RunIdle(benchmark::State& state, Session& session, const std::string& program,
             const std::string& folder) {
    std::optional<std::string> problem = session.StartX();
    problem = problem ? problem : session.StartProgram(program, folder);
    if (problem) {
        state.SkipWithError(problem->c_str());
        return;
    }
    for (auto _ : state) {
        IdleCost cost = MeasureIdle(session);
        state.SetIterationTime(std::chrono::duration<double>(kIdleSpan).count());
        state.counters["cpu_percent"] = cost.program_percent;
        state.counters["x_server_cpu_percent"] = cost.x_server_percent;
    }
}

void WindowIdlePoller(benchmark::State& state) {
    Session session;
    RunIdle(state, session, KORVEX_WINDOW_POLLER, (session.root / "c").string());
}
BENCHMARK(WindowIdlePoller)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

void WindowIdleZul(benchmark::State& state) {
    Session session;
    session.WriteZulFolder();
    RunIdle(state, session, std::string(KORVEX_DIST_DIR) + "/zul.exe",
            (session.root / "c" / "zul").string());
}
BENCHMARK(WindowIdleZul)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

// The window's position on the X screen; without a window manager it is a child of the root.
std::optional<std::pair<int, int>> WindowOrigin(::Display* display) {
    Window root = DefaultRootWindow(display);
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    std::optional<std::pair<int, int>> origin;
    if (XQueryTree(display, root, &root, &parent, &children, &count) == 0) {
        return origin;
    }
    for (unsigned i = 0; i < count && !origin; ++i) {
        char* name = nullptr;
        XWindowAttributes attributes{};
        if (XFetchName(display, children[i], &name) != 0 && name != nullptr &&
            std::strcmp(name, "KORVEX") == 0 &&
            XGetWindowAttributes(display, children[i], &attributes) != 0 &&
            attributes.map_state == IsViewable) {
            origin = std::pair{attributes.x, attributes.y};
        }
        XFree(name);
    }
    XFree(children);
    return origin;
}

// One move: when it was made, when video memory was first seen with the program's answer, and
// when the first frame that shows it was copied and shown (monotonic ns).
struct MoveTimes {
    uint64_t moved_ns, answered_ns, copied_ns, shown_ns;
};

// Whether the last frame drawn was copied at `after_ns` or later; its times go into `times`.
bool FrameSince(const ConsoleState& console, uint64_t after_ns, MoveTimes& times) {
    times.copied_ns = console.display.last_frame_copy_ns.load();
    times.shown_ns = console.display.last_frame_shown_ns.load();
    // The shown time read belongs to the copy read when it is not older.
    return times.copied_ns >= after_ns && times.shown_ns >= times.copied_ns;
}

// Nothing when the program's answer or its frame did not come in time.
std::optional<MoveTimes> Move(::Display* display, const ConsoleState& console, int x, int y) {
    std::vector<uint8_t> before(console.video, console.video + kVideoBytes);
    MoveTimes times{MonotonicNs(), 0, 0, 0};
    XWarpPointer(display, None, DefaultRootWindow(display), 0, 0, 0, 0, x, y);
    XFlush(display);
    bool answered =
        WaitFor([&] { return std::memcmp(before.data(), console.video, kVideoBytes) != 0; }, 1s);
    times.answered_ns = MonotonicNs();
    // A frame copied while the answer was being looked for may show it already; when no later
    // frame comes, the last one did, as the window draws every change within a few frames.
    bool shown = answered &&
                 (WaitFor([&] { return FrameSince(console, times.answered_ns, times); }, 100ms) ||
                  FrameSince(console, times.moved_ns, times));
    return shown ? std::optional(times) : std::nullopt;
}

double Percentile(std::vector<double> values, double share) {
    std::sort(values.begin(), values.end());
    size_t at = std::min(values.size() - 1, size_t(share * double(values.size())));
    return values[at];
}

double Ms(uint64_t from_ns, uint64_t to_ns) {
    return double(to_ns - from_ns) / 1e6;
}

void Report(benchmark::State& state, const std::vector<MoveTimes>& moves) {
    std::vector<double> latencies, answers, draws;
    for (const MoveTimes& move : moves) {
        latencies.push_back(Ms(move.moved_ns, move.shown_ns));
        answers.push_back(Ms(move.moved_ns, move.answered_ns));
        draws.push_back(Ms(move.copied_ns, move.shown_ns));
    }
    state.counters["moves"] = double(moves.size());
    state.counters["lost_moves"] = double(kMoves) - double(moves.size());
    state.counters["median_ms"] = Percentile(latencies, 0.5);
    state.counters["p95_ms"] = Percentile(latencies, 0.95);
    state.counters["worst_ms"] = Percentile(latencies, 1.0);
    state.counters["answer_median_ms"] = Percentile(answers, 0.5); // the program has drawn
    state.counters["draw_median_ms"] = Percentile(draws, 0.5);     // a frame's copy to its show
}

void MeasureMoves(benchmark::State& state, ::Display* display, const ConsoleState& console) {
    std::optional<std::pair<int, int>> origin = WindowOrigin(display);
    if (!origin) {
        state.SkipWithError("the KORVEX window is not on the X screen");
        return;
    }
    std::mt19937 random(6);
    std::uniform_int_distribution<int> x(0, kScreenWidth - 1), y(0, kScreenHeight - 1);
    std::uniform_int_distribution<int> pause_ms(30, 80);
    std::vector<MoveTimes> moves;
    std::pair<int, int> at{-1, -1};
    for (int move = 0; move < kMoves; ++move) {
        std::this_thread::sleep_for(std::chrono::milliseconds(pause_ms(random)));
        std::pair<int, int> to{x(random), y(random)};
        if (to == at) {
            to.first = (to.first + 1) % kScreenWidth; // the same pixel would show no answer
        }
        at = to;
        if (std::optional<MoveTimes> times =
                Move(display, console, origin->first + to.first * kScale + kScale / 2,
                     origin->second + to.second * kScale + kScale / 2)) {
            moves.push_back(*times);
        }
    }
    if (moves.empty()) {
        state.SkipWithError("no move reached the screen");
        return;
    }
    Report(state, moves);
}

void RunMoves(benchmark::State& state, Session& session, const std::string& program,
              const std::string& folder) {
    std::optional<std::string> problem = session.StartX();
    problem = problem ? problem : session.StartProgram(program, folder);
    ::Display* display = problem ? nullptr : XOpenDisplay(nullptr);
    if (problem || display == nullptr) {
        state.SkipWithError(problem ? problem->c_str() : "cannot open the X display");
        return;
    }
    for (auto _ : state) {
        auto start = Clock::now();
        MeasureMoves(state, display, *session.console);
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
    XCloseDisplay(display);
}

void WindowPointerToFramePoller(benchmark::State& state) {
    Session session;
    RunMoves(state, session, KORVEX_WINDOW_POLLER, (session.root / "c").string());
}
BENCHMARK(WindowPointerToFramePoller)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

void WindowPointerToFrameZul(benchmark::State& state) {
    Session session;
    session.WriteZulFolder();
    RunMoves(state, session, std::string(KORVEX_DIST_DIR) + "/zul.exe",
             (session.root / "c" / "zul").string());
}
BENCHMARK(WindowPointerToFrameZul)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

} // namespace
} // namespace korvex
