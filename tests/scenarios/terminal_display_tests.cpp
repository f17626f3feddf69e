// The terminal display in a real terminal: the programs run in a tmux pane of their own server,
// with no graphical display, so that the terminal is their default display; keys and SGR mouse
// reports go in through tmux, and what the pane shows (capture-pane, colours included) is
// compared with the console. After every way out the pane's modes must be as they were. Skipped
// where tmux is missing. Every wait is bounded; the tmux server is ended at the end.
//
// And where there is no terminal: a run without a display, a terminal or an input script says
// so in one line and ends.

#include "platform/display/terminal_output.h"
#include "platform/video/codepage437.h"
#include "tests/process_runner.h"
#include "tests/server/zul_folder.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

namespace korvex {
namespace {

using namespace std::chrono_literals;
using Settings = std::map<std::string, std::string>;

constexpr auto kTimeout = 15s;
// The terminal: room for mode 13h whole (320x100 cells) with a border of five cells.
constexpr int kColumns = 330;
constexpr int kRows = 110;
constexpr int kBorder = 5;

bool WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds timeout = kTimeout) {
    auto give_up = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= give_up) {
            return false;
        }
        std::this_thread::sleep_for(10ms);
    }
    return true;
}

// One cell of a captured pane: its glyph and colours as SGR parameters set them ("" for the
// terminal's default, "3" and a PC colour number for the 16, "rgb" and the value for 24 bits).
struct CapturedCell {
    std::string glyph = " ";
    std::string foreground;
    std::string background;
};

void ApplySgr(std::string_view parameters, CapturedCell& pen) {
    std::vector<int> numbers;
    std::stringstream fields{std::string(parameters)};
    std::string field;
    while (std::getline(fields, field, ';')) {
        numbers.push_back(field.empty() ? 0 : std::stoi(field));
    }
    if (numbers.empty()) {
        numbers.push_back(0);
    }
    constexpr int kPcOf[8] = {0, 4, 2, 6, 1, 5, 3, 7};
    for (size_t i = 0; i < numbers.size(); ++i) {
        int n = numbers[i];
        if (n == 0) {
            pen.foreground.clear();
            pen.background.clear();
        } else if ((n == 38 || n == 48) && i + 4 < numbers.size() && numbers[i + 1] == 2) {
            char rgb[16];
            std::snprintf(rgb, sizeof rgb, "rgb%02x%02x%02x", numbers[i + 2], numbers[i + 3],
                          numbers[i + 4]);
            (n == 38 ? pen.foreground : pen.background) = rgb;
            i += 4;
        } else if (n >= 30 && n <= 37) {
            pen.foreground = "pc" + std::to_string(kPcOf[n - 30]);
        } else if (n >= 90 && n <= 97) {
            pen.foreground = "pc" + std::to_string(8 + kPcOf[n - 90]);
        } else if (n >= 40 && n <= 47) {
            pen.background = "pc" + std::to_string(kPcOf[n - 40]);
        } else if (n >= 100 && n <= 107) {
            pen.background = "pc" + std::to_string(8 + kPcOf[n - 100]);
        } else if (n == 39) {
            pen.foreground.clear();
        } else if (n == 49) {
            pen.background.clear();
        }
    }
}

// capture-pane -p -e -N: lines of glyphs with the SGR sequences that set their colours.
std::vector<std::vector<CapturedCell>> ParseCapture(const std::string& text) {
    std::vector<std::vector<CapturedCell>> rows;
    std::stringstream lines(text);
    std::string line;
    CapturedCell pen;
    while (std::getline(lines, line)) {
        std::vector<CapturedCell> row;
        std::string_view rest = line;
        while (!rest.empty()) {
            if (rest.substr(0, 2) == "\x1b[") {
                size_t end = rest.find('m');
                if (end == std::string_view::npos) {
                    break;
                }
                ApplySgr(rest.substr(2, end - 2), pen);
                rest.remove_prefix(end + 1);
                continue;
            }
            std::optional<Utf8Character> glyph = DecodeUtf8(rest);
            size_t length = glyph ? glyph->length : 1;
            CapturedCell cell = pen;
            cell.glyph = std::string(rest.substr(0, length));
            row.push_back(cell);
            rest.remove_prefix(length);
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

std::string Rgb(const uint8_t* rgb) {
    char text[16];
    std::snprintf(text, sizeof text, "rgb%02x%02x%02x", rgb[0], rgb[1], rgb[2]);
    return text;
}

// The first pixel where the captured pane differs from the console's mode-13h picture, placed
// whole in the middle of the pane; empty when they agree.
std::optional<std::string> PictureDifference(const std::vector<std::vector<CapturedCell>>& pane,
                                             const ConsoleState& console) {
    for (int y = 0; y < kScreenHeight; ++y) {
        size_t row = size_t(kBorder + y / 2);
        for (int x = 0; x < kScreenWidth; ++x) {
            size_t column = size_t(kBorder + x);
            if (row >= pane.size() || column >= pane[row].size()) {
                return "no cell for (" + std::to_string(x) + ", " + std::to_string(y) + ")";
            }
            const CapturedCell& cell = pane[row][column];
            bool upper = y % 2 == 0 && cell.glyph == "\u2580";
            std::string shown = upper ? cell.foreground : cell.background;
            std::string wanted = Rgb(console.palette[console.video[y * kScreenWidth + x]]);
            if (shown != wanted) {
                return "(" + std::to_string(x) + ", " + std::to_string(y) + ") shows " + shown +
                       " for " + wanted;
            }
        }
    }
    return std::nullopt;
}

// A tmux server of the test's own (its socket in the test's folder, no status line) with one
// pane.
class TmuxPane {
public:
    // A server of its own for each name: one that is still going away keeps its socket a while.
    explicit TmuxPane(const std::filesystem::path& folder, const std::string& name = "tmux")
        : m_folder(folder), m_socket((folder / (name + ".sock")).string()),
          m_config((folder / "tmux.conf").string()) {
        std::ofstream(m_config) << "set -g status off\n";
    }
    ~TmuxPane() { Tmux({"kill-server"}); }
    TmuxPane(const TmuxPane&) = delete;
    TmuxPane& operator=(const TmuxPane&) = delete;

    // Starts the command in a pane of the terminal's size. The server, and so the pane, gets the
    // test's environment less every KORVEX_ setting and the graphical display, plus `settings`.
    bool Start(const std::vector<std::string>& command, const Settings& settings,
               TerminalSize size = {kColumns, kRows}) {
        std::vector<std::string> arguments = {"new-session", "-d",
                                              "-x",          std::to_string(size.columns),
                                              "-y",          std::to_string(size.rows),
                                              "--"};
        arguments.insert(arguments.end(), command.begin(), command.end());
        return Tmux(arguments, settings).has_value();
    }
    // What tmux printed, or nothing when it failed.
    std::optional<std::string> Tmux(const std::vector<std::string>& arguments,
                                    const Settings& settings = {}) const {
        std::vector<std::string> all = {"tmux", "-S", m_socket, "-f", m_config};
        all.insert(all.end(), arguments.begin(), arguments.end());
        std::vector<std::string> environment =
            test::ChildEnvironment(settings, {"DISPLAY", "WAYLAND_DISPLAY", "TMUX", "TMUX_PANE"});
        std::vector<char*> argv = test::SpawnArray(all);
        std::vector<char*> envp = test::SpawnArray(environment);
        std::string output = (m_folder / "tmux.out").string();
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        pid_t pid = 0;
        int started = posix_spawnp(&pid, "tmux", &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        int status = 0;
        if (started != 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) ||
            WEXITSTATUS(status) != 0) {
            return std::nullopt;
        }
        std::ifstream file(output, std::ios::binary);
        std::ostringstream text;
        text << file.rdbuf();
        return text.str();
    }

    void Keys(const std::vector<std::string>& keys) const {
        std::vector<std::string> arguments = {"send-keys", "-t", "0"};
        arguments.insert(arguments.end(), keys.begin(), keys.end());
        Tmux(arguments);
    }
    void Bytes(const std::string& bytes) const { Tmux({"send-keys", "-t", "0", "-l", bytes}); }
    // An SGR mouse report for driver position (x, y) of mode 13h shown whole: `code` 0 for the
    // left button, 2 for the right one, 35 for a move without buttons, 32 for one with the left.
    void Mouse(int code, int x, int y, char final = 'M') const {
        Bytes("\x1b[<" + std::to_string(code) + ";" + std::to_string(kBorder + x + 1) + ";" +
              std::to_string(kBorder + y / 2 + 1) + final);
    }
    std::string Capture() const {
        return Tmux({"capture-pane", "-p", "-e", "-N", "-t", "0"}).value_or("");
    }
    std::string Text() const { return Tmux({"capture-pane", "-p", "-t", "0"}).value_or(""); }
    std::string Format(const std::string& format) const {
        std::string text = Tmux({"display-message", "-p", "-t", "0", format}).value_or("");
        return text.substr(0, text.find('\n'));
    }
    // The pane's modes as a program found them: main screen, cursor shown, no mouse reports,
    // line wrap on.
    std::string Modes() const {
        return Format("alternate=#{alternate_on} cursor=#{cursor_flag} mouse=#{mouse_any_flag}"
                      "#{mouse_button_flag}#{mouse_standard_flag}#{mouse_sgr_flag} "
                      "wrap=#{wrap_flag}");
    }

private:
    std::filesystem::path m_folder;
    std::string m_socket;
    std::string m_config;
};

constexpr const char* kRestoredModes = "alternate=0 cursor=1 mouse=0000 wrap=1";

bool TmuxMissing() {
    return std::system("command -v tmux >/dev/null 2>&1") != 0;
}

// ZUL in its system folder, three entries in the programs menu, no graphical display.
class TerminalZul : public ::testing::Test {
protected:
    test::ZulFolder zul;
    std::unique_ptr<TmuxPane> pane;
    ConsoleState* m_console = nullptr;

    void SetUp() override {
        if (TmuxMissing()) {
            GTEST_SKIP() << "tmux is not installed";
        }
        zul.SetWindowFiles({{"Spiele", "spiele.hrp"}, {"", "ohne.hrp"}, {"Texte", "texte.hrp"}},
                           20);
        for (const char* file : {"spiele.hrp", "ohne.hrp", "texte.hrp"}) {
            zul.SetIcons(file, {});
        }
        pane = std::make_unique<TmuxPane>(zul.folder.Path());
    }

    Settings Session() const {
        return {{"KORVEX_CONSOLE", (zul.folder / "console").string()},
                {"KORVEX_DRIVE_C", (zul.folder / "c").string()}};
    }

    // Starts the program in C:\ZUL in a shell that writes a line on the main screen before it
    // and its exit status after it, then stays: the terminal must be as it was when the shell
    // takes it back. The shell lives through a Ctrl+C, as an interactive one does.
    bool StartInShell(const std::string& program) {
        return pane->Start({"sh", "-c",
                            "trap : INT; cd \"$1\" && echo before-korvex && \"$2\"; "
                            "echo korvex-ended $?; exec sleep 60",
                            "sh", (zul.folder / "c/zul").string(), program},
                           Session());
    }

    ~TerminalZul() override { ForgetConsole(); }

    // The session's console, mapped once the program has made it (mapping a console that does
    // not exist would make it, and the program would only attach to it).
    ConsoleState* Console() {
        if (m_console == nullptr && std::filesystem::exists(zul.folder / "console")) {
            auto mapped = MapConsole((zul.folder / "console").string());
            m_console = mapped.Ok() ? mapped.Value().state : nullptr;
        }
        return m_console;
    }
    void ForgetConsole() {
        UnmapConsole(m_console);
        m_console = nullptr;
    }
    bool Showing(VideoMode mode) {
        ConsoleState* console = Console();
        return console != nullptr && console->display.owner_pid.load() != 0 &&
               console->video_mode == static_cast<uint8_t>(mode);
    }
    int Pixel(int x, int y) { return Console()->video[y * kScreenWidth + x]; }

    // The terminal after the program ended, back with the shell: its modes as they were, the
    // main screen as it was with the program's exit status below; the status.
    std::string ExpectTerminalGivenBack() {
        std::string shown;
        EXPECT_TRUE(WaitFor([&] {
            shown = pane->Capture();
            return shown.find("korvex-ended") != std::string::npos;
        })) << shown;
        EXPECT_EQ(pane->Modes(), kRestoredModes);
        EXPECT_EQ(shown.rfind("before-korvex", 0), 0u) << shown;
        EXPECT_EQ(shown.find("\x1b[38;2"), std::string::npos);
        EXPECT_EQ(shown.find("\u2580"), std::string::npos);
        size_t at = shown.find("korvex-ended ");
        return at == std::string::npos
                   ? ""
                   : shown.substr(at + 13, shown.find_first_of(" \n", at + 13) - at - 13);
    }
};

TEST_F(TerminalZul, OpensAWindowFromTheStartMenuMovesItWithTheMouseAndShowsThePicture) {
    ASSERT_TRUE(StartInShell(test::DistProgram("zul.exe")));
    ASSERT_TRUE(WaitFor([&] { return Showing(VideoMode::Graphics) && Pixel(250, 50) == 3; }))
        << pane->Capture();
    EXPECT_EQ(pane->Format("#{alternate_on} #{mouse_any_flag} #{mouse_sgr_flag}"), "1 1 1");
    // Each report waits until ZUL has read the mouse after it, as a hand is slower than tmux.
    auto mouse = [&](int code, int x, int y, char final = 'M') {
        uint32_t reads = Console()->display.mouse_reads.load();
        pane->Mouse(code, x, y, final);
        ASSERT_TRUE(WaitFor([&] { return Console()->display.mouse_reads.load() - reads >= 3; }))
            << "no read after the report at " << x << ", " << y;
    };

    // The start button, then "Programme", then the first entry.
    mouse(35, 20, 190);
    mouse(0, 20, 190);
    mouse(0, 20, 190, 'm');
    ASSERT_TRUE(WaitFor([&] { return Pixel(40, 160) != 3; })) << "no start menu";
    mouse(35, 70, 148);
    ASSERT_TRUE(WaitFor([&] { return Pixel(77, 120) == 15; })) << "no programs menu";
    mouse(35, 120, 124);
    mouse(0, 120, 124);
    mouse(0, 120, 124, 'm');
    ASSERT_TRUE(WaitFor([&] { return Pixel(100, 24) == 1 && Pixel(140, 130) == 3; }))
        << "no window";

    // Its title bar dragged 100 to the right and 50 down.
    mouse(35, 60, 24);
    mouse(0, 60, 24);
    for (int step = 1; step <= 5; ++step) {
        mouse(32, 60 + 20 * step, 24 + 10 * step);
    }
    mouse(0, 160, 74, 'm');
    ASSERT_TRUE(WaitFor([&] { return Pixel(200, 74) == 1 && Pixel(100, 24) == 3; }))
        << "the window did not move";

    std::optional<std::string> difference;
    EXPECT_TRUE(WaitFor([&] {
        difference = PictureDifference(ParseCapture(pane->Capture()), *Console());
        return !difference;
    })) << *difference;

    // The shutdown from the start menu ends ZUL; the window table keeps the moved window.
    mouse(0, 20, 190);
    mouse(0, 20, 190, 'm');
    ASSERT_TRUE(WaitFor([&] { return Pixel(40, 160) != 3; }));
    mouse(35, 70, 173);
    pane->Mouse(0, 70, 173);
    pane->Mouse(0, 70, 173, 'm');
    EXPECT_EQ(ExpectTerminalGivenBack(), "0");
    EXPECT_EQ(zul.Read("desktop.dat").rfind("120,70,220,170,1,\"Spiele\"\r\n", 0), 0u)
        << zul.Read("desktop.dat");
}

// The launcher, the README's way to boot, types into its prompt from the terminal's keys and
// runs ZUL, whose boot log stays on the text screen when a working file is missing, and MUNO,
// whose error message waits until the terminal is back.
TEST_F(TerminalZul, TextModeShowsTheBootLogInItsColours) {
    zul.Remove("desktop.dat");
    ASSERT_TRUE(StartInShell(KORVEX_LAUNCHER));
    ASSERT_TRUE(WaitFor([&] { return Showing(VideoMode::Text); }));
    ASSERT_TRUE(WaitFor([&] { return pane->Capture().find("D:\\>") != std::string::npos; }))
        << pane->Capture();
    pane->Keys({"c:", "Enter"});
    pane->Keys({"cd \\zul", "Enter"});
    pane->Keys({"d:\\zul.exe", "Enter"});
    std::vector<std::vector<CapturedCell>> shown;
    auto find_row = [&](const std::string& word) -> const std::vector<CapturedCell>* {
        for (const auto& row : shown) {
            std::string text;
            for (const CapturedCell& cell : row) {
                text += cell.glyph;
            }
            if (text.find(word) != std::string::npos) {
                return &row;
            }
        }
        return nullptr;
    };
    ASSERT_TRUE(WaitFor([&] {
        shown = ParseCapture(pane->Capture());
        return find_row("failed") != nullptr && find_row("C:\\zul>") != nullptr;
    })) << pane->Capture();
    // The picture sits in the middle of the terminal.
    const size_t left = (kColumns - kTextColumns) / 2;
    const std::vector<CapturedCell>& title = *find_row("KORVEX Boot Up");
    EXPECT_EQ(title.at(left).glyph, "K");
    EXPECT_EQ(title.at(left).foreground, "pc7");
    EXPECT_EQ(title.at(left - 1).background, "pc0");
    const std::vector<CapturedCell>& done = *find_row("Lade Maustreiber");
    const std::vector<CapturedCell>& failed = *find_row("failed");
    EXPECT_EQ(done.at(left + 32).glyph, "d");
    EXPECT_EQ(done.at(left + 32).foreground, "pc10"); // light green
    EXPECT_EQ(failed.at(left + 32).glyph, "f");
    EXPECT_EQ(failed.at(left + 32).foreground, "pc12"); // light red
    EXPECT_EQ(failed.at(left + 32).background, "pc0");

    // A program's message on standard error would scribble over the picture: it is shown when the
    // terminal is back.
    pane->Keys({"d:\\muno.exe DRAW", "Enter"});
    // MUNO's graphics mode clears the boot log; then the prompt is back with nothing after it.
    auto back_at_prompt = [&] {
        std::string text = pane->Text();
        size_t prompt = text.rfind("C:\\zul>");
        if (prompt == std::string::npos || text.find("Suche Dateien") != std::string::npos) {
            return false;
        }
        std::string after = text.substr(prompt + 7, text.find('\n', prompt) - prompt - 7);
        return after.find_first_not_of(' ') == std::string::npos;
    };
    ASSERT_TRUE(WaitFor(back_at_prompt)) << pane->Capture();
    EXPECT_EQ(pane->Capture().find("run-time error"), std::string::npos);
    pane->Keys({"exit", "Enter"});
    EXPECT_EQ(ExpectTerminalGivenBack(), "0");
    EXPECT_NE(pane->Capture().find("muno.exe: run-time error 53"), std::string::npos)
        << pane->Capture();
}

// Ctrl+C, a kill, a hang-up and a crash signal each end the session and give the terminal back.
TEST_F(TerminalZul, EveryWayOutGivesTheTerminalBack) {
    const struct {
        const char* name;
        int signal;         // sent to the process that owns the display; 0: Ctrl+C typed
        const char* status; // as the shell reports it
    } cases[] = {
        {"ctrl-c", 0, "130"},
        {"kill", SIGTERM, "143"},
        {"hang-up", SIGHUP, "129"},
        // The sanitizers report the crash and end the program themselves.
        {"crash", SIGSEGV, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        pane = std::make_unique<TmuxPane>(zul.folder.Path(), c.name);
        std::filesystem::remove(zul.folder / "console");
        ASSERT_TRUE(StartInShell(KORVEX_LAUNCHER));
        ASSERT_TRUE(WaitFor([&] { return Showing(VideoMode::Text); }));
        ASSERT_TRUE(WaitFor([&] { return pane->Capture().find("D:\\>") != std::string::npos; }));
        EXPECT_EQ(pane->Format("#{alternate_on}"), "1");
        if (c.signal == 0) {
            pane->Keys({"C-c"});
        } else {
            kill(pid_t(Console()->display.owner_pid.load()), c.signal);
        }
        std::string status = ExpectTerminalGivenBack();
        if (c.status != nullptr) {
            EXPECT_EQ(status, c.status);
        } else {
            EXPECT_NE(status, "0");
        }
        pane.reset();
        ForgetConsole(); // the next case has a console of its own
    }
}

// A terminal too small for the whole picture shows it scaled down with a note of the size it
// needs, and the keyboard pointer still works through the terminal's keys.
TEST_F(TerminalZul, ASmallTerminalShowsThePictureScaledDownAndTheSizeItNeeds) {
    ASSERT_TRUE(pane->Start({"sh", "-c", "cd \"$1\" && exec \"$2\"", "sh",
                             (zul.folder / "c/zul").string(), test::DistProgram("zul.exe")},
                            Session(), {200, 60}));
    ASSERT_TRUE(WaitFor([&] { return Showing(VideoMode::Graphics) && Pixel(250, 50) == 3; }));
    std::string text;
    ASSERT_TRUE(WaitFor([&] {
        text = pane->Text();
        return text.find("the whole picture needs 320x100") != std::string::npos;
    })) << text;
    std::vector<std::vector<CapturedCell>> shown = ParseCapture(pane->Capture());
    ASSERT_EQ(shown.size(), 60u);
    std::string last_row;
    for (const CapturedCell& cell : shown.back()) {
        last_row += cell.glyph;
    }
    EXPECT_EQ(last_row.rfind("KORVEX: the terminal has 200x60; the whole picture needs 320x100", 0),
              0u)
        << last_row;
    // The desktop's colour fills the scaled picture's middle (the pointer aside).
    EXPECT_EQ(shown.at(10).at(150).background, "rgb00aaaa");

    int x = Console()->mouse.x.load();
    pane->Keys({"Right", "Right", "Down"});
    EXPECT_TRUE(WaitFor([&] { return Console()->mouse.x.load() > x; }))
        << "the arrow keys do not move the pointer";
}

// A terminal that goes away under a program that ignores the hang-up (as nohup starts one) powers
// the PC off, and the program ends instead of polling a terminal that is gone.
TEST_F(TerminalZul, ATerminalThatGoesAwayPowersOff) {
    ASSERT_TRUE(
        pane->Start({"sh", "-c", "trap '' HUP; exec \"$1\"", "sh", KORVEX_LAUNCHER}, Session()));
    ASSERT_TRUE(WaitFor([&] { return Showing(VideoMode::Text); }));
    auto owner = pid_t(Console()->display.owner_pid.load());
    pane->Tmux({"kill-pane", "-t", "0"});
    EXPECT_TRUE(WaitFor([&] { return Console()->powered_off.load() != 0; }));
    EXPECT_TRUE(WaitFor([&] { return kill(owner, 0) != 0; })) << "the launcher still runs";
}

// Without a graphical display, a terminal or an input script a run cannot be used; with a script
// it runs headless as before.
TEST(NoDisplay, ARunWithoutDisplayTerminalOrScriptSaysSoInOneLineAndEnds) {
    const struct {
        const char* name;
        Settings settings;
        int status;
        const char* message; // in the one line of standard error, or "" for none
    } cases[] = {
        {"nothing at all", {}, 2, "KORVEX_INPUT"},
        {"a terminal asked for", {{"KORVEX_DISPLAY", "terminal"}}, 2, "KORVEX_INPUT"},
        {"a bad setting", {{"KORVEX_DISPLAY", "tty"}}, 2, "window, terminal or headless"},
        {"an input script", {{"KORVEX_INPUT", "script"}}, 124, ""},
        {"headless asked for",
         {{"KORVEX_DISPLAY", "headless"}, {"KORVEX_INPUT", "script"}},
         124,
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempFolder folder;
        folder.Write("script", "wait 3\n");
        Settings settings = c.settings;
        settings.emplace("KORVEX_CONSOLE", (folder / "console").string());
        settings.emplace("KORVEX_DRIVE_C", folder.Path().string());
        std::vector<std::string> environment =
            test::ChildEnvironment(settings, {"DISPLAY", "WAYLAND_DISPLAY"});
        std::vector<std::string> arguments = {KORVEX_LAUNCHER};
        std::vector<char*> argv = test::SpawnArray(arguments);
        std::vector<char*> envp = test::SpawnArray(environment);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addchdir_np(&actions, folder.Path().c_str());
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, (folder / "stderr").c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        pid_t pid = 0;
        ASSERT_EQ(posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()), 0);
        posix_spawn_file_actions_destroy(&actions);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), c.status);
        std::string errors = folder.Read("stderr");
        if (*c.message == '\0') {
            EXPECT_EQ(errors, "");
            continue;
        }
        EXPECT_NE(errors.find(c.message), std::string::npos) << errors;
        // One line says what is missing; a terminal asked for says first why there is none.
        size_t lines = size_t(std::count(errors.begin(), errors.end(), '\n'));
        EXPECT_EQ(lines, c.settings.contains("KORVEX_DISPLAY") &&
                                 c.settings.at("KORVEX_DISPLAY") == "terminal"
                             ? 2u
                             : 1u)
            << errors;
    }
}

} // namespace
} // namespace korvex
