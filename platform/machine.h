#pragma once

// The virtual PC as one program sees it: the seam between the system's programs and the host.
// It reads like the platform services the programs were written for: enter a video mode, reach
// video memory and the text screen, read a key without waiting, call the mouse driver, read the
// clock, play a music string, open DOS paths, run a command line.

#include "platform/console/console_layout.h"
#include "platform/dos/dos_drives.h"
#include "platform/error.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace korvex {

// The registers of a mouse driver call (interrupt 33h). Function in AX.
struct MouseRegisters {
    uint16_t ax = 0, bx = 0, cx = 0, dx = 0;
};

// Ends a program when the PC powers off (the input script has run out, the window was closed).
// Not a run-time error: no program's error handler sees it.
struct PowerOff {};

class CommandInterpreter;
class ScriptPlayer;
class Display;
enum class PollKind : int;

class Machine {
public:
    // Attaches to the console named by KORVEX_CONSOLE, or creates it (exporting the variable to
    // children); loads the input script (at the first poll when the console was there already);
    // starts the display when this process owns the console.
    // Problems of the environment (a bad input script) are reported by RunProgram. The drives
    // are taken as if the program had started in `start_folder` (the launcher boots with the
    // medium there); empty: the host folder it started in.
    static std::unique_ptr<Machine> Start(const std::string& start_folder = {});
    // A machine on a private console file, headless, for tests.
    static std::unique_ptr<Machine> StartForTest(const std::string& console_path, DosDrives drives);
    ~Machine();
    Machine(const Machine&) = delete;
    Machine& operator=(const Machine&) = delete;

    // Video adapter.
    void SetVideoMode(VideoMode mode);
    VideoMode GetVideoMode() const;
    std::span<uint8_t, kVideoBytes> VideoMemory();
    std::span<const uint8_t, kVideoBytes> VideoMemory() const;

    // Text screen: rows and columns from 1, colours 0 to 15.
    void PrintAt(int row, int column, std::string_view text, int foreground, int background);
    // Prints at the cursor in the current colour, wrapping and scrolling; "\n" ends the line.
    void Print(std::string_view text);
    void Locate(int row, int column);
    void SetTextColour(int foreground, int background);
    void ClearText();
    const TextState& Text() const;

    // Keyboard: "" when no key waits, one character, or "\0" and the scan code of an extended key.
    std::string ReadKey();
    // Whether a key waits, without taking it and without counting as a poll.
    bool KeyWaiting() const;
    // Whether a key read that finds nothing sleeps until input comes (for a bounded while), as
    // it does once a window's input is live: a caller that also waits for something else, such
    // as a host program's output, then lets the read do the waiting instead of waiting twice.
    bool KeyReadsWait() const;
    // Mouse driver, interrupt 33h, functions 1, 2, 3, 4, 7 and 8.
    void MouseInterrupt(MouseRegisters& registers);

    // Clock.
    std::string TimeOfDay(); // HH:MM:SS
    double SecondsSinceMidnight();
    std::string Date(); // MM-DD-YYYY

    // Speaker: a music string in the PC speaker's music notation.
    void Play(std::string_view music);

    // DOS.
    DosDrives& Drives() { return m_drives; }
    const DosDrives& Drives() const { return m_drives; }
    // Runs a command line through the command interpreter and waits; the exit code comes back.
    int RunCommandLine(std::string_view line);

    // A shot of the current screen into KORVEX_SHOTS.
    void WriteShot(std::string_view name);

    // Replaces the input script (tests drive a machine this way).
    void LoadScript(std::string_view script_text);
    // Powers the PC off: the program ends as at the end of the input script.
    [[noreturn]] void PowerDown();

    ConsoleState& State() { return *m_state; }
    const ConsoleState& State() const { return *m_state; }
    const std::string& ConsolePath() const { return m_console_path; }

private:
    Machine(ConsoleState* state, std::string console_path, DosDrives drives);
    void Poll(PollKind kind);
    void LoadScriptFromEnvironment();
    [[noreturn]] void EndSession();

    ConsoleState* m_state;
    std::string m_console_path;
    DosDrives m_drives;
    std::string m_start_folder;
    bool m_remove_console = false;
    bool m_read_mouse = false; // a position read was made: the program takes part in clicks
    std::unique_ptr<ScriptPlayer> m_player;
    std::unique_ptr<CommandInterpreter> m_interpreter;
    std::unique_ptr<Display> m_display;
};

// The common main of every program: starts the machine, runs the program with its command tail
// (the arguments joined with single blanks) and turns a power-off into exit status 124 and a bad
// input script into exit status 2. `start_folder` as for Machine::Start.
int RunProgram(int argc, char** argv, const std::function<int(Machine&, std::string_view)>& body,
               const std::string& start_folder = {});

} // namespace korvex
