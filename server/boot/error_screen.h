#pragma once

// The error screen: every run-time error of the server ends here, with its number, and ends the
// program.

#include "platform/error.h"

#include <string>

namespace korvex {

struct Zul;

// "Fehler NR:" followed directly by the number.
std::string ErrorNumberText(ErrorCode code);

// On the graphics screen: the box with "ACHTUNG !", the error number and a "Shutdown" button,
// kept until the button is clicked or a key is left waiting; then the text screen. Before the
// graphics screen exists (while pfad.dat and maus.dat are read), the error is reported on the
// text screen instead: "Fehler NR:" and the number in colour 12 after the boot-log line.
void ShowError(Zul& zul, ErrorCode code);

} // namespace korvex
