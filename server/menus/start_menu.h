#pragma once

// The start menu: the start button opens a small panel above it with "Programme" (the programs
// menu), "Menu-Setup" (the menu setup dialog) and "Shutdown". It runs its own input loop on top
// of the desktop until a click outside its panel or on one of its entries.

#include "common/screen.h"

namespace korvex {

struct Zul;

inline constexpr Rect kStartButton{3, 184, 43, 196};
inline constexpr Rect kStartMenuPanel{0, 140, 80, 181};

enum class StartMenuEntry { None = 0, Programme = 1, MenuSetup = 2, Shutdown = 3 };

// The entry whose pick row holds the point.
StartMenuEntry StartMenuEntryAt(int x, int y);

// Called for a left press on the task bar left of x = 45; does nothing unless the pointer is on
// the start button.
void StartMenu(Zul& zul);

} // namespace korvex
