#include "platform/machine.h"

#include "platform/console/console_file.h"
#include "platform/display/display.h"
#include "platform/display/idle_wait.h"
#include "platform/input/keyboard.h"
#include "platform/input/mouse_driver.h"
#include "platform/input/script_player.h"
#include "platform/shell/command_interpreter.h"
#include "platform/sound/music.h"
#include "platform/sound/speaker.h"
#include "platform/time/clock.h"
#include "platform/video/shots.h"
#include "platform/video/text_screen.h"

#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <stdexcept>

namespace korvex {

namespace {

// A problem of the environment found before the program runs; the program ends with status 2.
struct StartupError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::string HostFolder() {
    char buffer[4096];
    return getcwd(buffer, sizeof buffer) != nullptr ? buffer : ".";
}

// The drives as a program that started in `folder` finds them; the host folder stays.
DosDrives DrivesStartingIn(const std::string& folder) {
    const std::string here = HostFolder();
    if (folder.empty() || chdir(folder.c_str()) != 0) {
        return DosDrives::FromEnvironment();
    }
    DosDrives drives = DosDrives::FromEnvironment();
    if (chdir(here.c_str()) != 0) {
        std::fprintf(stderr, "korvex: cannot return to %s\n", here.c_str());
    }
    return drives;
}

// The settings that name files or folders, made absolute where they are relative: the program
// changes its host folder with the DOS current folder, and its children start in theirs, yet all
// of them must find the same console, script, shots, font and speaker log.
void AnchorPathSettings() {
    for (const char* name :
         {"KORVEX_CONSOLE", "KORVEX_INPUT", "KORVEX_SHOTS", "KORVEX_FONT", "KORVEX_SPEAKER_LOG"}) {
        const char* value = std::getenv(name);
        if (value == nullptr || *value == '\0' || *value == '/') {
            continue;
        }
        std::error_code failed;
        std::filesystem::path absolute = std::filesystem::absolute(value, failed);
        if (!failed) {
            setenv(name, absolute.c_str(), 1);
        }
    }
}

std::string ShotFolder(const std::string& start_folder) {
    const char* folder = std::getenv("KORVEX_SHOTS");
    return folder != nullptr && *folder != '\0' ? folder : start_folder;
}

} // namespace

Machine::Machine(ConsoleState* state, std::string console_path, DosDrives drives)
    : m_state(state), m_console_path(std::move(console_path)), m_drives(std::move(drives)),
      m_start_folder(HostFolder()), m_interpreter(std::make_unique<CommandInterpreter>(*this)) {}

Machine::~Machine() {
    if (m_read_mouse && m_player) {
        m_player->ProgramEnded();
    }
    m_display.reset();
    UnmapConsole(m_state);
    if (m_remove_console) {
        unlink(m_console_path.c_str());
    }
}

std::unique_ptr<Machine> Machine::Start(const std::string& start_folder) {
    AnchorPathSettings();
    const char* named = std::getenv("KORVEX_CONSOLE");
    bool fresh = named == nullptr || *named == '\0';
    std::string path = fresh ? NewConsolePath() : std::string(named);
    // The clock of a console made here is set before any other program can attach to it.
    std::optional<std::string> clock_problem;
    auto mapped = MapConsole(path, [&clock_problem](ConsoleState& made) {
        clock_problem = ConfigureClock(made.clock);
        return !clock_problem;
    });
    if (clock_problem) {
        throw StartupError(*clock_problem);
    }
    if (!mapped) {
        throw StartupError("KORVEX_CONSOLE: cannot use \"" + path + "\" as a console (error " +
                           std::to_string(ErrorNumber(mapped.Error())) + ")");
    }
    ConsoleState& state = *mapped.Value().state;
    bool owner = mapped.Value().created;
    setenv("KORVEX_CONSOLE", path.c_str(), 1);
    std::unique_ptr<Machine> machine(new Machine(&state, path, DrivesStartingIn(start_folder)));
    machine->m_remove_console = owner && fresh;
    if (owner) {
        machine->LoadScriptFromEnvironment();
        DisplayKind kind = DisplayKind::Headless;
        if (auto bad = ChooseDisplay(kind)) {
            throw StartupError(*bad);
        }
        if (auto alone = StartDisplay(state, kind, machine->m_display)) {
            throw StartupError(*alone);
        }
        // Live input only from a window or terminal that opened: a run that fell back to headless
        // powers off at the script's end instead of waiting for input that never comes.
        state.display.live_input.store(state.display.owner_pid.load() != 0 ? 1 : 0);
    }
    return machine;
}

std::unique_ptr<Machine> Machine::StartForTest(const std::string& console_path, DosDrives drives) {
    auto mapped = MapConsole(console_path);
    if (!mapped) {
        throw std::runtime_error("cannot map the test console " + console_path);
    }
    std::unique_ptr<Machine> machine(
        new Machine(mapped.Value().state, console_path, std::move(drives)));
    machine->m_player = ScriptPlayer::Empty(*mapped.Value().state);
    machine->m_display = std::make_unique<Display>();
    return machine;
}

// The program that made the console reads the input script as it starts, so that a bad script
// stops the session before anything runs; a program started within the session reads it at its
// first poll, and a hosted application that draws and ends, polling nothing, never reads it.
void Machine::LoadScriptFromEnvironment() {
    std::string problem;
    m_player = ScriptPlayer::FromEnvironment(*m_state, problem);
    if (!m_player) {
        throw StartupError(problem);
    }
}

void Machine::LoadScript(std::string_view script_text) {
    std::string problem;
    auto player = ScriptPlayer::FromText(*m_state, script_text, problem);
    if (!player) {
        throw std::runtime_error(problem);
    }
    m_player = std::move(player);
}

// Video adapter. Entering the graphics mode from another mode clears video memory; entering it
// while it is active keeps the picture, so a hosted application draws into the desktop. Text
// mode starts as 80x25 in colour 7 on 0, cleared.
void Machine::SetVideoMode(VideoMode mode) {
    VideoMode old = GetVideoMode();
    if (mode == VideoMode::Graphics && old != VideoMode::Graphics) {
        std::memset(m_state->video, 0, sizeof m_state->video);
    }
    if (mode == VideoMode::Vga640) {
        std::memset(m_state->video, 0, sizeof m_state->video);
    }
    if (mode == VideoMode::Text) {
        m_state->text.attribute = 0x07;
        ClearTextScreen(m_state->text, 0x07);
    }
    m_state->video_mode = static_cast<uint8_t>(mode);
}

VideoMode Machine::GetVideoMode() const {
    return static_cast<VideoMode>(m_state->video_mode);
}

std::span<uint8_t, kVideoBytes> Machine::VideoMemory() {
    return std::span<uint8_t, kVideoBytes>(m_state->video, kVideoBytes);
}

std::span<const uint8_t, kVideoBytes> Machine::VideoMemory() const {
    return std::span<const uint8_t, kVideoBytes>(m_state->video, kVideoBytes);
}

// Text screen.
void Machine::PrintAt(int row, int column, std::string_view text, int foreground, int background) {
    PutText(m_state->text, row, column, text, TextAttribute(foreground, background));
}

void Machine::Print(std::string_view text) {
    PrintAtCursor(m_state->text, text);
}

void Machine::Locate(int row, int column) {
    if (row >= 1 && row <= kTextRows) {
        m_state->text.cursor_row = static_cast<uint8_t>(row);
    }
    if (column >= 1 && column <= kTextColumns) {
        m_state->text.cursor_column = static_cast<uint8_t>(column);
    }
}

void Machine::SetTextColour(int foreground, int background) {
    m_state->text.attribute = TextAttribute(foreground, background);
}

void Machine::ClearText() {
    ClearTextScreen(m_state->text, m_state->text.attribute);
}

const TextState& Machine::Text() const {
    return m_state->text;
}

// Input. Every key read and every position read is one input poll.
std::string Machine::ReadKey() {
    Poll(PollKind::Key);
    if (auto key = TakeKey(m_state->keyboard)) {
        return KeyText(*key);
    }
    return {};
}

bool Machine::KeyWaiting() const {
    return korvex::KeyWaiting(m_state->keyboard);
}

bool Machine::KeyReadsWait() const {
    return m_state->display.owner_pid.load(std::memory_order_relaxed) != 0 &&
           m_state->display.live_input.load() != 0 &&
           (!m_player->HasScript() || m_state->script.finished != 0);
}

void Machine::MouseInterrupt(MouseRegisters& registers) {
    if (registers.ax == 3) {
        m_read_mouse = true;
        Poll(PollKind::Mouse);
    }
    MouseFunction(m_state->mouse, GetVideoMode(), registers);
}

void Machine::Poll(PollKind kind) {
    if (m_state->powered_off.load() != 0) {
        EndSession();
    }
    AdvanceVirtualClock(m_state->clock);
    if (!m_player) {
        LoadScriptFromEnvironment();
    }
    PollResult result = m_player->AtPoll(kind, [this](std::string_view name) { WriteShot(name); });
    if (result == PollResult::OutOfEvents && m_state->display.live_input.load() == 0) {
        m_state->powered_off.store(1);
        EndSession();
    }
    DisplayState& display = m_state->display;
    if (display.owner_pid.load(std::memory_order_relaxed) == 0) {
        // Headless: a scripted run never waits, so it stays fast and deterministic; without a
        // script no input can come, and an idle poll sleeps instead of spinning.
        if (!m_player->HasScript()) {
            if (!m_display) {
                m_display = HeadlessDisplay(*m_state);
            }
            m_display->Idle();
        }
        return;
    }
    if (kind == PollKind::Mouse) {
        display.mouse_reads.fetch_add(1); // the window holds a button change until it is read
    }
    if (!m_display) {
        m_display = AttachedWindowDisplay(*m_state); // another process drives the window
    }
    if (result != PollResult::Played) {
        m_display->Idle();
    }
}

void Machine::PowerDown() {
    m_state->powered_off.store(1);
    EndSession();
}

// The shot `end` shows the screen as the PC went off: the first program to end writes it, and a
// caller that ends after its child returned does not overwrite it with what it drew since.
[[noreturn]] void Machine::EndSession() {
    if (std::getenv("KORVEX_SHOTS") != nullptr && m_state->end_shot_written.exchange(1) == 0) {
        WriteShot("end");
    }
    throw PowerOff{};
}

// Clock.
std::string Machine::TimeOfDay() {
    return FormatTimeOfDay(ReadClock(m_state->clock));
}

double Machine::SecondsSinceMidnight() {
    return static_cast<double>(ReadClock(m_state->clock).ms_since_midnight) / 1000.0;
}

std::string Machine::Date() {
    return FormatDate(ReadClock(m_state->clock));
}

// Speaker.
// A window plays the music; in the foreground (BASIC's default, MF) the program goes on only
// when it has been played to its end. The wait is bounded, should the window stop answering.
void Machine::Play(std::string_view music) {
    LogMusic(music);
    SpeakerState& speaker = m_state->speaker;
    if (m_state->display.owner_pid.load() == 0) {
        return;
    }
    uint32_t ticket = speaker.tail.load();
    QueueMusic(speaker, music);
    if (speaker.tail.load() == ticket) {
        return; // a busy speaker dropped it
    }
    MusicScore score = ParseMusic(music);
    if (score.foreground) {
        auto limit = std::chrono::milliseconds(2000) +
                     std::chrono::milliseconds(std::lround(MusicSeconds(score) * 1000.0));
        WaitUntilPlayed(*m_state, ticket + 1, limit);
    }
}

int Machine::RunCommandLine(std::string_view line) {
    return m_interpreter->Run(line);
}

void Machine::WriteShot(std::string_view name) {
    Status written = korvex::WriteShot(*m_state, ShotFolder(m_start_folder), name);
    if (!written) {
        std::fprintf(stderr, "korvex: cannot write the shot %.*s (error %d)\n",
                     static_cast<int>(name.size()), name.data(), ErrorNumber(written.Error()));
    }
}

int RunProgram(int argc, char** argv, const std::function<int(Machine&, std::string_view)>& body,
               const std::string& start_folder) {
    std::string tail;
    for (int i = 1; i < argc; ++i) {
        tail += (i > 1 ? " " : "");
        tail += argv[i];
    }
    try {
        std::unique_ptr<Machine> machine = Machine::Start(start_folder);
        return body(*machine, tail);
    } catch (const StartupError& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 2;
    } catch (const PowerOff&) {
        return 124;
    } catch (const RunTimeError& error) {
        std::fprintf(stderr, "%s: run-time error %d\n", argc > 0 ? argv[0] : "korvex",
                     ErrorNumber(error.Code()));
        return 1;
    }
}

} // namespace korvex
