#include "server/desktop/main_loop.h"

#include "server/desktop/clock.h"
#include "server/desktop/icons.h"
#include "server/desktop/task_bar.h"
#include "server/desktop/task_bar_click.h"
#include "server/desktop/window_click.h"
#include "server/menus/start_menu.h"
#include "server/zul.h"

namespace korvex {

namespace {

constexpr int kLeftButton = 1;
// A press above this row goes to the windows, below it to the task bar; a press on it, or on
// the task bar at the start button's right edge, does nothing.
constexpr int kTaskBarEdge = kScreenBottom - 17; // 182
constexpr int kStartButtonEdge = 45;

// Polls until a button is pressed; false when the screen must be rebuilt first.
bool IdleUntilPress(Zul& zul) {
    PointerState& p = zul.pointer;
    do {
        if (zul.boot.ReloadRequested) {
            return false;
        }
        ReadInput(zul);
        ClockStep(zul);
        ScreenSaverStep(zul);
        p.ArrowOnly = false;
        p.DragOutside = false;
        p.Shape = PointerShape::Arrow;
    } while (p.PointerButtons == 0);
    return true;
}

} // namespace

bool MainLoopPass(Zul& zul) {
    DrawWindowIcons(zul, FrontWindow(zul.windows));
    if (!IdleUntilPress(zul)) {
        return false;
    }
    HandlePress(zul);
    DrawTaskButtons(zul);
    if (!zul.pointer.ReleaseDone) {
        WaitRelease(zul);
    }
    if (zul.loop.MenuWasUsed) {
        zul.loop.MenuWasUsed = false;
        WaitRelease(zul);
    }
    zul.pointer.ReleaseDone = false;
    return true;
}

LoopEnd MainLoop(Zul& zul) {
    while (MainLoopPass(zul)) {
    }
    return LoopEnd::Reload;
}

// Three tests one after the other, each with the pointer as it is by then: a handler that waited
// for the release leaves no button down for the next.
void HandlePress(Zul& zul) {
    const PointerState& p = zul.pointer;
    if (p.PointerButtons != 0 && p.PointerY < kTaskBarEdge) {
        WindowClick(zul);
    }
    if (p.PointerButtons == kLeftButton && p.PointerY > kTaskBarEdge &&
        p.PointerX > kStartButtonEdge) {
        TaskBarClick(zul);
    }
    if (p.PointerButtons == kLeftButton && p.PointerY > kTaskBarEdge &&
        p.PointerX < kStartButtonEdge) {
        StartMenu(zul);
        zul.loop.MenuWasUsed = true;
    }
}

} // namespace korvex
