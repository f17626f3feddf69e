#pragma once

// The menu setup dialog: two buttons, "Neues Fenster" registers a new window with an empty window
// file, "Neue Datei" adds an icon to the front window. A click outside the dialog or Esc in a
// question closes it without change.

#include "common/screen.h"

namespace korvex {

struct Zul;

inline constexpr Rect kMenuSetupPanel{20, 20, 140, 100};
inline constexpr Rect kNewWindowButton{30, 40, 130, 60};
inline constexpr Rect kNewFileButton{30, 70, 130, 90};

enum class MenuSetupTarget { Outside, Panel, NewWindow, NewFile };
MenuSetupTarget MenuSetupTargetAt(int x, int y);

void MenuSetup(Zul& zul);

} // namespace korvex
