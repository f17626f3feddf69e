#pragma once

// The server's long-lived state, as the procedures of the desktop share it: the settings of
// pfad.dat, the window table and the window-file table, the pointer, the task bar and clock, and
// the boot state and the main loop's state. One object for one run of the program, passed by
// reference.

#include "common/screen.h"
#include "common/vector_font.h"
#include "server/boot/settings.h"
#include "server/desktop/loop_state.h"
#include "server/menus/system_information.h"
#include "server/pointer/pointer.h"
#include "server/windows/window_files.h"
#include "server/windows/window_table.h"

namespace korvex {

class Machine;

// The task bar, the clock and the screen saver.
struct DesktopState {
    int TaskButtonsDrawnFor = 0; // the open-window count of the last task-button drawing
    bool MinuteDrawn = false;    // the clock field was cleared in the current second 00
    double IdleDeadline = 0;     // seconds since midnight when the saver starts; 0: not armed
};

struct BootState {
    bool BootDone = false;        // the first boot pass has drawn the desktop
    bool ReloadRequested = false; // the next idle pass rebuilds the screen from the restart point
    bool GraphicsEntered = false; // the boot has entered the graphics screen
};

struct Zul {
    explicit Zul(Machine& pc) : machine(pc), screen(pc) {}

    Machine& machine;
    Screen screen;
    ServerFont font;
    Settings settings;
    WindowTable windows;
    WindowFileTable window_files;
    PointerState pointer;
    DesktopState desktop;
    BootState boot;
    LoopState loop;
    SystemInformationState system_information;
};

} // namespace korvex
