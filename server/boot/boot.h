#pragma once

// The boot sequence: the boot log on the text screen, the working files read into the tables,
// the pointer routine loaded, the graphics screen with the desktop, the task bar and the
// windows. Later rebuilds of the screen start again at the restart point and neither print, nor
// reload the routine, nor reread the files.

#include "platform/error.h"

#include <string>
#include <string_view>

namespace korvex {

struct Zul;

inline constexpr std::string_view kWindowTableFile = "desktop.dat";

// A working file that cannot be opened while the first boot pass runs: the boot log shows
// "failed" after the step's text and the program ends on the text screen.
class WorkingFileMissing : public RunTimeError {
public:
    using RunTimeError::RunTimeError;
};

// The boot-log text of a step, padded with blanks to 32 characters.
std::string BootLogText(std::string_view text);

// Steps 1 to 5: the header of the boot log and the settings of pfad.dat.
void StartBoot(Zul& zul);
// From the restart point: the pointer routine and the check of desktop.dat (first pass only),
// the graphics screen, the desktop and task bar, the tables (first pass only) and the windows.
void BuildScreen(Zul& zul);
// "failed" in colour 12 after the step's text; the text colour back to 7.
void ReportBootFailure(Zul& zul);

} // namespace korvex
