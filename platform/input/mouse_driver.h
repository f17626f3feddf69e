#pragma once

// The mouse driver of interrupt 33h: functions 1 and 2 (show and hide the driver's cursor),
// 3 (position and buttons), 4 (set the position), 7 and 8 (horizontal and vertical range).
// In graphics mode positions are pixels; in text mode eighths of a cell, cell-aligned.

#include "platform/console/console_layout.h"

#include <cstdint>

namespace korvex {

struct MouseRegisters;

void MouseFunction(MouseState& mouse, VideoMode mode, MouseRegisters& registers);
// Where a position lands: inside the ranges and, in text mode, on a cell's corner.
void PlacePointer(MouseState& mouse, VideoMode mode, int x, int y);

} // namespace korvex
