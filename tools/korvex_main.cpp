// The `korvex` command: the launcher that boots the virtual PC, and its tools.

#include "platform/machine.h"
#include "tools/korvex_shot.h"
#include "tools/launcher.h"

#include <cstdio>
#include <string_view>

namespace {

// The launcher test HelpListsTheSettingsOfTheReadme collects the names that follow exactly two
// spaces at a line's start and compares them with the table in README.md. A setting added here
// needs its README row too, and continuation lines must stay indented deeper.
constexpr const char* kUsage =
    "usage: korvex                      boot the virtual PC: C:\\AUTOEXEC.BAT, then a DOS prompt\n"
    "       korvex shot CONSOLE NAME    write a shot of the console's screen into KORVEX_SHOTS\n"
    "       korvex --help               show this\n"
    "\n"
    "At boot the medium (KORVEX_MEDIUM) becomes the first free drive from D: on unless it lies\n"
    "on a drive; C:\\ is current while C:\\AUTOEXEC.BAT runs, else the medium is, and the "
    "medium's\n"
    "installer (instro.exe) starts unless a folder at the root of C: holds an installation.\n"
    "\n"
    "settings (environment):\n"
    "  KORVEX_CONSOLE        the console file to create or attach to\n"
    "  KORVEX_DISPLAY        window, terminal or headless (default: window when a display is\n"
    "                        set, else terminal when run in one)\n"
    "  KORVEX_INPUT          the input script to play\n"
    "  KORVEX_SHOTS          the folder for shots (default: the current folder)\n"
    "  KORVEX_CLOCK          HH:MM:SS starts a virtual clock there\n"
    "  KORVEX_CLOCK_STEP_MS  the virtual clock's step per poll and reading (default 1)\n"
    "  KORVEX_DATE           MM-DD-YYYY, the virtual clock's date\n"
    "  KORVEX_DRIVE_<L>      the host folder of drive L (C: default ~/.local/share/korvex/C)\n"
    "  KORVEX_MEDIUM         the installation medium (default: dist beside the korvex program)\n"
    "  KORVEX_SCALE          the window's scale factor for mode 13h (default 3)\n"
    "  KORVEX_FONT           the 8x16 console font (default "
    "/usr/share/consolefonts/default8x16.psf.gz)\n"
    "  KORVEX_SPEAKER_LOG    a file that gets every music string played, one a line\n"
    "  KORVEX_EDITOR         the editor for `edit` (default $VISUAL, $EDITOR, nano, vi)\n"
    "  KORVEX_BASIC          the BASIC interpreter for `qbasic` (default bwbasic)\n";

} // namespace

int main(int argc, char** argv) {
    // Without arguments the command is empty, which means boot; an empty first argument does the
    // same.
    const std::string_view command = argc > 1 ? argv[1] : "";
    if (command == "--help" || command == "-h") {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (command == "shot") {
        // argc counts the program and "shot" as well: `korvex shot console now` gives 4, while
        // leaving out the name gives 3 and ends with status 2. Status 1 is left to ShotCommand for
        // a shot that was refused or failed.
        if (argc != 4) {
            std::fputs("usage: korvex shot CONSOLE NAME\n", stderr);
            return 2;
        }
        return korvex::ShotCommand(argv[2], argv[3]);
    }
    if (!command.empty()) {
        std::fprintf(stderr, "korvex: unknown command \"%s\" (korvex --help)\n", argv[1]);
        return 2;
    }
    const std::string medium = korvex::MediumFolder();
    // Also empty when KORVEX_MEDIUM is set but names no folder, since MediumFolder does not fall
    // back to "dist" then. That is only a warning: BootAndPrompt can still run AUTOEXEC.BAT or go
    // straight to the prompt.
    if (medium.empty()) {
        std::fputs("korvex: no installation medium (KORVEX_MEDIUM); booting without it\n", stderr);
    }
    // The medium is not handed to BootAndPrompt, which takes it from the machine's current path at
    // the start; the lambda just drops the second argument it has no use for.
    return korvex::RunProgram(
        argc, argv,
        [](korvex::Machine& machine, std::string_view) { return korvex::BootAndPrompt(machine); },
        medium);
}
