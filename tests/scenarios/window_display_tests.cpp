// The window display in a real window: a program runs under Xvfb, a real X pointer and keyboard
// (xdotool) drive it, and a capture of the window (ImageMagick's import) is compared with the
// headless shot of the same console. Skipped where Xvfb, xdotool or import are missing, or the
// build has no window display. Every wait is bounded; the X server is ended at the end.

#include "platform/console/console_file.h"
#include "platform/display/screen_image.h"
#include "platform/video/indexed_png.h"
#include "platform/video/shots.h"
#include "tests/process_runner.h"
#include "tests/test_support.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <thread>

namespace korvex {
namespace {

using namespace std::chrono_literals;
using Settings = std::map<std::string, std::string>;

constexpr int kScale = 2;
constexpr auto kTimeout = 10s;

bool OnPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::stringstream folders(path != nullptr ? path : "");
    std::string folder;
    while (std::getline(folders, folder, ':')) {
        if (!folder.empty() && access((folder + "/" + name).c_str(), X_OK) == 0) {
            return true;
        }
    }
    return false;
}

// Starts a program with the test's environment less every KORVEX_ setting and DISPLAY, plus the
// settings given; its output goes to `output`, and `pass_fd`, when given, becomes its fd 3.
pid_t Spawn(const std::vector<std::string>& arguments, const Settings& settings,
            const std::string& folder, const std::string& output, int pass_fd = -1) {
    const std::vector<std::string> environment = test::ChildEnvironment(settings, {"DISPLAY"});
    std::vector<char*> argv = test::SpawnArray(arguments);
    std::vector<char*> envp = test::SpawnArray(environment);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    if (pass_fd >= 0) {
        posix_spawn_file_actions_adddup2(&actions, pass_fd, 3);
    }
    pid_t pid = -1;
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) {
        pid = -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// The exit status, or nothing when the process had to be killed after the timeout.
std::optional<int> WaitExit(pid_t pid, std::chrono::milliseconds timeout) {
    auto give_up = std::chrono::steady_clock::now() + timeout;
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() >= give_up) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            return std::nullopt;
        }
        std::this_thread::sleep_for(5ms);
    }
    return WIFEXITED(status) ? std::optional<int>(WEXITSTATUS(status)) : std::nullopt;
}

bool WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds timeout = kTimeout) {
    auto give_up = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= give_up) {
            return false;
        }
        std::this_thread::sleep_for(5ms);
    }
    return true;
}

// Under the sanitizers a program in a real window runs without the leak check: SDL unloads the
// GL and X libraries it loaded as it ends, and the few bytes those libraries keep for good are
// then reported from an unknown module, which no suppression can name. The window code's own
// memory lives in owners that free it; it is not leak-checked here.
std::string WithoutLeakChecks() {
    const char* options = std::getenv("ASAN_OPTIONS");
    std::string text = options != nullptr ? options : "";
    return text + (text.empty() ? "" : ":") + "detect_leaks=0";
}

struct Rgb {
    uint8_t r, g, b;
    bool operator==(const Rgb&) const = default;
};

class WindowUnderXvfb : public ::testing::Test {
protected:
    test::TempFolder folder;
    std::string display;
    std::string window;
    pid_t x_server = -1;
    pid_t poller = -1;
    ConsoleState* console = nullptr;
    Settings poller_settings; // more settings for the program, given before SetUp

    void SetUp() override {
#ifndef KORVEX_WINDOW_DISPLAY
        GTEST_SKIP() << "this build has no window display";
#else
        for (const char* tool : {"Xvfb", "xdotool", "import"}) {
            if (!OnPath(tool)) {
                GTEST_SKIP() << tool << " is not installed";
            }
        }
        ASSERT_TRUE(StartX()) << folder.Read("xvfb.log");
        ASSERT_TRUE(StartPoller()) << "display " << display << "\n"
                                   << folder.Read("poller.log") << folder.Read("xvfb.log");
#endif
    }

    void TearDown() override {
        if (poller > 0) {
            kill(poller, SIGKILL);
            WaitExit(poller, kTimeout);
        }
        if (x_server > 0) {
            kill(x_server, SIGTERM);
            WaitExit(x_server, kTimeout);
        }
        UnmapConsole(console);
    }

    // Xvfb picks a free display number itself and writes it to the pipe, the number and its
    // line end in two writes: the pipe stays open until the line is complete, since Xvfb ends
    // when the second write finds the pipe closed.
    bool StartX() {
        int pipe_fds[2];
        if (pipe(pipe_fds) != 0) {
            return false;
        }
        x_server =
            Spawn({"Xvfb", "-displayfd", "3", "-screen", "0", "1024x768x24", "-nolisten", "tcp"},
                  {}, folder.Path().string(), (folder / "xvfb.log").string(), pipe_fds[1]);
        close(pipe_fds[1]);
        std::string number = x_server > 0 ? ReadLine(pipe_fds[0]) : "";
        close(pipe_fds[0]);
        display = ":" + number;
        return !number.empty();
    }

    // A line from a pipe, up to its line end, the writer's end of the pipe closing or the
    // timeout.
    static std::string ReadLine(int fd) {
        std::string line;
        auto give_up = std::chrono::steady_clock::now() + kTimeout;
        while (line.find('\n') == std::string::npos) {
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                give_up - std::chrono::steady_clock::now());
            pollfd ready{fd, POLLIN, 0};
            char buffer[16];
            ssize_t got = left.count() > 0 && poll(&ready, 1, int(left.count())) == 1
                              ? read(fd, buffer, sizeof buffer)
                              : 0;
            if (got <= 0) {
                return "";
            }
            line.append(buffer, size_t(got));
        }
        return line.substr(0, line.find('\n'));
    }

    bool StartPoller() {
        std::string console_path = (folder / "console").string();
        Settings settings = poller_settings;
        settings.insert(
            {{"DISPLAY", display},
             {"KORVEX_DISPLAY", "window"},
             {"KORVEX_SCALE", std::to_string(kScale)},
             {"KORVEX_CONSOLE", console_path},
             {"KORVEX_DRIVE_C", folder.Path().string()},
             {"KORVEX_DRIVE_E", std::filesystem::path(KORVEX_WINDOW_POLLER).parent_path().string()},
             {"KORVEX_SHOTS", (folder / "shots").string()},
             {"SDL_AUDIODRIVER", "dummy"},
             {"ASAN_OPTIONS", WithoutLeakChecks()}});
        poller = Spawn({KORVEX_WINDOW_POLLER}, settings, folder.Path().string(),
                       (folder / "poller.log").string());
        bool up = poller > 0 && WaitFor([&] {
                      if (console == nullptr && access(console_path.c_str(), R_OK) == 0) {
                          auto mapped = MapConsole(console_path);
                          console = mapped.Ok() ? mapped.Value().state : nullptr;
                      }
                      return console != nullptr && console->display.owner_pid.load() != 0 &&
                             console->video_mode == 0x13;
                  });
        std::string found;
        up = up && WaitFor([&] {
                 return Tool({"xdotool", "search", "--name", "^KORVEX$"}, &found) == 0 &&
                        !found.empty();
             });
        window = found.substr(0, found.find('\n'));
        return up && !window.empty();
    }

    int Tool(const std::vector<std::string>& arguments, std::string* output = nullptr) {
        std::string log = (folder / "tool.out").string();
        pid_t pid = Spawn(arguments, {{"DISPLAY", display}}, folder.Path().string(), log);
        std::optional<int> status = pid > 0 ? WaitExit(pid, kTimeout) : std::nullopt;
        if (output != nullptr) {
            *output = folder.Read("tool.out");
        }
        return status.value_or(-1);
    }

    void Move(int window_x, int window_y) {
        ASSERT_EQ(Tool({"xdotool", "mousemove", "--window", window, std::to_string(window_x),
                        std::to_string(window_y)}),
                  0);
    }
    void MoveToPixel(int x, int y) {
        Move(x * kScale + kScale / 2, y * kScale + kScale / 2);
    }
    void Focus() {
        ASSERT_EQ(Tool({"xdotool", "windowfocus", window}), 0);
    }
    void Keys(const std::vector<std::string>& keys) {
        std::vector<std::string> arguments{"xdotool", "key"};
        arguments.insert(arguments.end(), keys.begin(), keys.end());
        ASSERT_EQ(Tool(arguments), 0);
    }
    // Presses one key and waits for the program to log it: whether what it logs is `code`. A
    // character outside ASCII xdotool sends by mapping a spare key to it for a moment and undoing
    // that after its delay; a window that looks the key up only after that, as a loaded machine
    // makes it, gets nothing. Such a key goes with a long delay, and again when nothing came.
    bool Typed(const std::string& keysym, const std::string& code, int attempts = 1) {
        for (int attempt = 0; attempt < attempts; ++attempt) {
            size_t logged = LoggedKeys().size();
            if (Tool({"xdotool", "key", "--delay", "300", keysym}) != 0) {
                return false;
            }
            if (WaitFor([&] { return LoggedKeys().size() > logged; }, 3s)) {
                return LoggedKeys().back() == code;
            }
        }
        return false;
    }
    bool PointerAt(int x, int y) {
        return WaitFor(
            [&] { return console->mouse.x.load() == x && console->mouse.y.load() == y; });
    }
    uint8_t Pixel(int x, int y) const {
        return console->video[y * kScreenWidth + x];
    }

    // Returns once a whole frame has been taken since the call: the window shows the console
    // as it stood then.
    bool FrameShown() {
        uint32_t frames = console->display.frames.load();
        return WaitFor([&] { return console->display.frames.load() - frames >= 2; });
    }

    std::vector<Rgb> Capture(int width, int height) {
        std::string path = (folder / "capture.rgb").string();
        EXPECT_EQ(Tool({"import", "-window", window, "-depth", "8", "rgb:" + path}), 0);
        std::string bytes = folder.Read("capture.rgb");
        std::vector<Rgb> pixels(size_t(width) * height);
        EXPECT_EQ(bytes.size(), pixels.size() * 3);
        for (size_t i = 0; i < pixels.size() && 3 * i + 2 < bytes.size(); ++i) {
            pixels[i] = {uint8_t(bytes[3 * i]), uint8_t(bytes[3 * i + 1]),
                         uint8_t(bytes[3 * i + 2])};
        }
        return pixels;
    }

    std::optional<IndexedImage> HeadlessShot(const std::string& name) {
        const ConsoleFontResult font = LoadConsoleFontFromEnvironment();
        EXPECT_TRUE(
            WriteShot(*console, folder.Path().string(), name, font.font ? &*font.font : nullptr)
                .Ok());
        return ReadIndexedPng((folder / (name + ".png")).string());
    }

    std::vector<std::string> LoggedKeys() {
        std::vector<std::string> lines;
        std::stringstream log(folder.Read("keys.log"));
        for (std::string line; std::getline(log, line);) {
            lines.push_back(line);
        }
        return lines;
    }
};

Rgb PaletteColour(const IndexedImage& image, uint8_t index) {
    return {image.palette[index][0], image.palette[index][1], image.palette[index][2]};
}

// The pixels of a capture of the window in mode 13h that differ from a shot.
int DifferingPixels(const std::vector<Rgb>& capture, const IndexedImage& shot) {
    int differing = 0;
    for (int y = 0; y < kScreenHeight * kScale; ++y) {
        for (int x = 0; x < kScreenWidth * kScale; ++x) {
            uint8_t index = shot.pixels[(y / kScale) * kScreenWidth + x / kScale];
            differing +=
                capture[y * kScreenWidth * kScale + x] == PaletteColour(shot, index) ? 0 : 1;
        }
    }
    return differing;
}

TEST_F(WindowUnderXvfb, PointerAndClicksShowAsTheHeadlessShotShowsThem) {
    const std::pair<int, int> moves[] = {{10, 10}, {319, 199}, {0, 0}, {123, 45}};
    for (const auto& [x, y] : moves) {
        SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
        MoveToPixel(x, y);
        ASSERT_TRUE(PointerAt(x, y));
        ASSERT_TRUE(WaitFor([&] { return Pixel(x, y) == 15; })) << "the program marks it";
    }
    // Outside the window the pointer stays on the picture's edge.
    ASSERT_EQ(Tool({"xdotool", "mousemove", "0", "767"}), 0); // the screen's corner
    ASSERT_TRUE(PointerAt(0, 199));
    MoveToPixel(100, 57);
    ASSERT_TRUE(PointerAt(100, 57));
    ASSERT_EQ(Tool({"xdotool", "click", "1"}), 0);
    ASSERT_TRUE(WaitFor([&] { return Pixel(101, 58) == 12; })) << "a quick click is not lost";
    MoveToPixel(200, 150);
    ASSERT_TRUE(PointerAt(200, 150));
    ASSERT_EQ(Tool({"xdotool", "click", "3"}), 0);
    ASSERT_TRUE(WaitFor([&] { return Pixel(199, 149) == 10; }));
    EXPECT_EQ(console->mouse.buttons.load(), 0);
    MoveToPixel(50, 120);
    ASSERT_TRUE(WaitFor([&] { return Pixel(50, 120) == 15; }));
    ASSERT_TRUE(FrameShown());

    std::vector<Rgb> capture = Capture(kScreenWidth * kScale, kScreenHeight * kScale);
    std::optional<IndexedImage> shot = HeadlessShot("same");
    ASSERT_TRUE(shot);
    EXPECT_EQ(DifferingPixels(capture, *shot), 0);
}

TEST_F(WindowUnderXvfb, KeysArriveAsDosCodesAndTheWindowKeysStayWithTheWindow) {
    MoveToPixel(160, 100);
    ASSERT_TRUE(WaitFor([&] { return Pixel(160, 100) == 15; }));
    const std::vector<uint8_t> screen(console->video, console->video + kVideoBytes);
    Focus();
    // "aä öüß": the keys arrive as the code page 437 characters of the text they type.
    struct TypedKey {
        const char* keysym;
        const char* code;
        int attempts; // more for the characters outside ASCII
    };
    const TypedKey text[] = {{"a", "97", 1},           {"adiaeresis", "132", 3},
                             {"space", "32", 1},       {"odiaeresis", "148", 3},
                             {"udiaeresis", "129", 3}, {"ssharp", "225", 3}};
    for (const TypedKey& key : text) {
        EXPECT_TRUE(Typed(key.keysym, key.code, key.attempts)) << key.keysym;
    }
    Keys({"Return", "Escape", "BackSpace", "Tab",    "Up", "Down", "Left", "Right", "Home", "End",
          "Prior",  "Next",   "Insert",    "Delete", "F1", "F10",  "F12",  "F11",   "F11",  "q"});
    std::optional<int> status = WaitExit(poller, kTimeout);
    poller = -1;
    EXPECT_EQ(status, 0);
    const std::vector<std::string> expected = {"97",    "132",   "32",    "148",   "129",   "225",
                                               "13",    "27",    "8",     "9",     "18432", "20480",
                                               "19200", "19712", "18176", "20224", "18688", "20736",
                                               "20992", "21248", "15104", "17408", "113"};
    EXPECT_EQ(LoggedKeys(), expected);
    // The keys before F12 leave the screen as it was; F11 may move the pointer afterwards, as
    // the window changes its place under the host pointer.
    std::optional<IndexedImage> shot = ReadIndexedPng((folder / "shots/shot-0001.png").string());
    ASSERT_TRUE(shot) << "F12 writes a shot";
    EXPECT_TRUE(shot->pixels == screen) << "the shot shows the screen at F12";
    EXPECT_FALSE(folder.Exists("shots/shot-0002.png"));
}

TEST_F(WindowUnderXvfb, TheWindowShowsAndFeedsAChildWhileItsOwnerWaits) {
    MoveToPixel(160, 100);
    Focus();
    Keys({"c"});
    ASSERT_TRUE(WaitFor([&] { return Pixel(5, 5) == 4; })) << "the child draws its bar";
    MoveToPixel(30, 150);
    ASSERT_TRUE(PointerAt(30, 150));
    ASSERT_TRUE(WaitFor([&] { return Pixel(30, 150) == 15; })) << "the child marks the pointer";
    ASSERT_TRUE(FrameShown());
    std::vector<Rgb> capture = Capture(kScreenWidth * kScale, kScreenHeight * kScale);
    std::optional<IndexedImage> shot = HeadlessShot("child");
    ASSERT_TRUE(shot);
    EXPECT_EQ(DifferingPixels(capture, *shot), 0);
    Keys({"x", "q"});
    ASSERT_TRUE(WaitFor([&] { return LoggedKeys().size() >= 4; }));
    Keys({"q"});
    std::optional<int> status = WaitExit(poller, kTimeout);
    poller = -1;
    EXPECT_EQ(status, 0);
    const std::vector<std::string> expected = {"99", "child 120", "child 113", "child ended 0",
                                               "113"};
    EXPECT_EQ(LoggedKeys(), expected);
}

// As in full screen: a window of another shape shows the picture centred at a whole multiple,
// black beside it, and the pointer maps through that.
TEST_F(WindowUnderXvfb, AResizedWindowKeepsTheAspectAndMapsThePointer) {
    ASSERT_EQ(Tool({"xdotool", "windowmove", window, "0", "0"}), 0); // all of it on the screen
    ASSERT_EQ(Tool({"xdotool", "windowsize", window, "1000", "400"}), 0);
    std::string geometry;
    ASSERT_TRUE(WaitFor([&] {
        Tool({"xdotool", "getwindowgeometry", window}, &geometry);
        return geometry.find("Position: 0,0") != std::string::npos &&
               geometry.find("1000x400") != std::string::npos;
    })) << geometry;
    constexpr int kLeft = (1000 - 640) / 2;
    auto move_and_see = [&](int window_x, int window_y, int x, int y) {
        Move(window_x, window_y);
        return PointerAt(x, y) && WaitFor([&] { return Pixel(x, y) == 15; });
    };
    ASSERT_TRUE(move_and_see(kLeft + 2 * 50 + 1, 2 * 60 + 1, 50, 60));
    ASSERT_TRUE(move_and_see(kLeft + 2 * 319, 399, 319, 199));
    ASSERT_TRUE(move_and_see(10, 200, 0, 100)) << "the black bar counts as the picture's edge";
    ASSERT_TRUE(FrameShown());
    std::vector<Rgb> capture = Capture(1000, 400);
    std::optional<IndexedImage> shot = HeadlessShot("resized");
    ASSERT_TRUE(shot);
    int differing = 0;
    for (int y = 0; y < 400; ++y) {
        for (int x = 0; x < 1000; ++x) {
            bool inside = x >= kLeft && x < kLeft + 640;
            Rgb expected =
                inside
                    ? PaletteColour(*shot, shot->pixels[(y / 2) * kScreenWidth + (x - kLeft) / 2])
                    : Rgb{0, 0, 0};
            differing += capture[y * 1000 + x] == expected ? 0 : 1;
        }
    }
    EXPECT_EQ(differing, 0);
}

TEST_F(WindowUnderXvfb, RangesHoldAndTheProgramMovesTheHostPointer) {
    MoveToPixel(160, 100);
    Focus();
    Keys({"r"});
    ASSERT_TRUE(WaitFor([&] { return console->mouse.max_y == 169; }));
    Move(0, 0);
    ASSERT_TRUE(PointerAt(40, 30));
    Move(639, 399);
    ASSERT_TRUE(PointerAt(279, 169));
    Keys({"w"});
    ASSERT_TRUE(PointerAt(160, 100));
    std::string pointer, geometry;
    auto value = [](const std::string& shell, const std::string& name) {
        size_t at = shell.find(name + "=");
        return at == std::string::npos ? -1 : std::atoi(shell.c_str() + at + name.size() + 1);
    };
    bool warped = WaitFor([&] {
        Tool({"xdotool", "getmouselocation", "--shell"}, &pointer);
        Tool({"xdotool", "getwindowgeometry", "--shell", window}, &geometry);
        return value(pointer, "X") - value(geometry, "X") == 160 * kScale + kScale / 2 &&
               value(pointer, "Y") - value(geometry, "Y") == 100 * kScale + kScale / 2;
    });
    EXPECT_TRUE(warped) << pointer << geometry;
    EXPECT_TRUE(PointerAt(160, 100)) << "the warp maps back to the same position";
}

TEST_F(WindowUnderXvfb, TextModeShowsTheFontAndTheDriversCursor) {
    MoveToPixel(160, 100);
    Focus();
    Keys({"t"});
    ASSERT_TRUE(
        WaitFor([&] { return console->video_mode == 0x03 && console->mouse.cursor_shown; }));
    Move(6 * 8 + 3, 4 * 16 + 7); // the cell of column 7, row 5: at scale 2 text mode is 1:1
    ASSERT_TRUE(PointerAt(48, 32));
    ASSERT_TRUE(FrameShown());
    std::vector<Rgb> capture = Capture(640, 400);
    std::optional<IndexedImage> shot = HeadlessShot("text");
    if (!shot) {
        GTEST_SKIP() << "no console font here, so no picture of the text screen to compare";
    }
    const TextCell& cell = console->text.cells[4 * kTextColumns + 6];
    uint8_t shown = PointerCellAttribute(cell.attribute);
    int differing = 0;
    for (int y = 0; y < 400; ++y) {
        for (int x = 0; x < 640; ++x) {
            uint8_t index = shot->pixels[y * 640 + x];
            if (x / 8 == 6 && y / 16 == 4) {
                index = index == (cell.attribute & 0x0F) ? (shown & 0x0F) : (shown >> 4);
            }
            differing += capture[y * 640 + x] == PaletteColour(*shot, index) ? 0 : 1;
        }
    }
    EXPECT_EQ(differing, 0);
}

// The window of a machine without the console font.
class WindowWithoutFont : public WindowUnderXvfb {
protected:
    WindowWithoutFont() { poller_settings["KORVEX_FONT"] = (folder / "none.psf.gz").string(); }
};

TEST_F(WindowWithoutFont, SaysWhatIsMissingAndShowsTextAsBoxes) {
    const std::string log = folder.Read("poller.log");
    for (const char* part : {"no text-mode font", "none.psf.gz", "console-data", "KORVEX_FONT"}) {
        EXPECT_NE(log.find(part), std::string::npos) << part << " in: " << log;
    }
    MoveToPixel(160, 100);
    Focus();
    Keys({"t"});
    ASSERT_TRUE(
        WaitFor([&] { return console->video_mode == 0x03 && console->mouse.cursor_shown; }));
    ASSERT_TRUE(FrameShown());
    std::vector<Rgb> capture = Capture(640, 400);
    auto colour = [&](int index) {
        return Rgb{console->palette[index][0], console->palette[index][1],
                   console->palette[index][2]};
    };
    // The "K" at row 3, column 5, yellow on blue: a box in yellow inside its blue cell.
    EXPECT_EQ(capture[(2 * 16 + 7) * 640 + 4 * 8 + 3], colour(14));
    EXPECT_EQ(capture[(2 * 16 + 7) * 640 + 4 * 8], colour(1));
    EXPECT_EQ(capture[(2 * 16) * 640 + 4 * 8 + 3], colour(1));
}

TEST_F(WindowUnderXvfb, ForegroundMusicIsWaitedForAndClosingPowersOff) {
    MoveToPixel(160, 100);
    Focus();
    Keys({"s"});
    ASSERT_TRUE(WaitFor([&] { return LoggedKeys().size() >= 2; }));
    EXPECT_EQ(LoggedKeys()[1], "played 1") << "Play came back after the sound had played";
#ifdef KORVEX_X_CLOSE_WINDOW
    ASSERT_EQ(Tool({KORVEX_X_CLOSE_WINDOW, window}), 0);
    std::optional<int> status = WaitExit(poller, kTimeout);
    poller = -1;
    EXPECT_EQ(status, 124);
    EXPECT_EQ(console->powered_off.load(), 1u);
#endif
}

// A window asked for where no window system answers: the program says so and runs headless, so
// the script is its input and its end powers the PC off, whichever video driver SDL tried.
TEST(WindowWithoutAWindowSystem, SaysSoAndEndsAtTheScriptsEnd) {
#ifndef KORVEX_WINDOW_DISPLAY
    GTEST_SKIP() << "this build has no window display";
#else
    const char* drivers[] = {"", "x11"};
    for (const char* driver : drivers) {
        SCOPED_TRACE(std::string("SDL_VIDEODRIVER=") + driver);
        test::TempFolder folder;
        folder.Write("script.txt", "key x\nwait 2\n");
        Settings settings{{"DISPLAY", "unix:" + (folder / "no-x-server").string()},
                          {"WAYLAND_DISPLAY", (folder / "no-wayland").string()},
                          {"SDL_VIDEODRIVER", driver},
                          {"SDL_AUDIODRIVER", "dummy"},
                          {"KORVEX_DISPLAY", "window"},
                          {"KORVEX_INPUT", (folder / "script.txt").string()},
                          {"KORVEX_CONSOLE", (folder / "console").string()},
                          {"KORVEX_DRIVE_C", folder.Path().string()},
                          {"ASAN_OPTIONS", WithoutLeakChecks()}};
        pid_t pid = Spawn({KORVEX_WINDOW_POLLER}, settings, folder.Path().string(),
                          (folder / "poller.log").string());
        ASSERT_GT(pid, 0);
        EXPECT_EQ(WaitExit(pid, kTimeout), 124);
        const std::string log = folder.Read("poller.log");
        EXPECT_NE(log.find("cannot open a window"), std::string::npos) << log;
        EXPECT_NE(log.find("running headless"), std::string::npos) << log;
        EXPECT_EQ(folder.Read("keys.log"), "120\n");
    }
#endif
}

} // namespace
} // namespace korvex
