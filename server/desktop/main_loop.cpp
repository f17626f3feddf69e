#include "server/desktop/main_loop.h"

#include "server/desktop/clock.h"
#include "server/desktop/icons.h"
#include "server/desktop/task_bar.h"
#include "server/menus/start_menu.h"
#include "server/zul.h"

namespace korvex {

namespace {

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

LoopEnd MainLoop(Zul& zul) {
    for (;;) {
        DrawWindowIcons(zul, FrontWindow(zul.windows));
        if (!IdleUntilPress(zul)) {
            return LoopEnd::Reload;
        }
        HandlePress(zul);
        DrawTaskButtons(zul);
        if (!zul.pointer.ReleaseDone) {
            WaitRelease(zul);
        }
        zul.pointer.ReleaseDone = false;
    }
}

void HandlePress(Zul& zul) {
    // FIXME: a press on a window or on a task button is handled here.
    const PointerState& p = zul.pointer;
    if (p.PointerButtons == 1 && p.PointerY > kScreenBottom - 17 && p.PointerX < 45) {
        StartMenu(zul);
        WaitRelease(zul); // the release of the click that closed the menu
    }
}

} // namespace korvex
