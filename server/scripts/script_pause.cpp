#include "server/scripts/script_pause.h"

#include "common/hosting.h"
#include "server/desktop/clock.h"
#include "server/desktop/window_click.h"
#include "server/scripts/script_state.h"
#include "server/windows/window_areas.h"
#include "server/windows/window_drawing.h"
#include "server/zul.h"

namespace korvex {

namespace {

constexpr int kLeftButton = 1, kRightButton = 2;

enum class Wait { LeftPress, RightPress };

// The whole window around the area: its frame and title bar.
Rect AroundArea(const Rect& area) {
    return {area.x1 - 4, area.y1 - 16, area.x2 + 4, area.y2 + 4};
}

// Polls until a right press, or a left press in the window around the area. A button that was
// already down when the wait began (the click that ended the last pause) must be let go first:
// one click is one event, however long it is held.
Wait WaitForPress(Zul& zul, const Rect& area) {
    PointerState& p = zul.pointer;
    bool held = p.PointerButtons != 0;
    for (;;) {
        ReadInput(zul);
        ClockStep(zul);
        ScreenSaverStep(zul);
        if (p.PointerButtons == kRightButton) {
            return Wait::RightPress;
        }
        held = held && p.PointerButtons != 0;
        if (!held && p.PointerButtons == kLeftButton &&
            Inside(AroundArea(area), p.PointerX, p.PointerY)) {
            return Wait::LeftPress;
        }
    }
}

// A press on the frame: the window takes it (raise, move); the script's window stays in front
// and its area follows it.
void PressOnFrame(Zul& zul, ScriptRunState& state, int front) {
    WindowClick(zul);
    zul.screen.ResetViewport();
    if (front != 0 && FrontWindow(zul.windows) != front) {
        BringToFront(zul.windows, front);
        HidePointer(zul);
        DrawAllWindows(zul);
    }
    if (!state.ScriptWindow.empty()) {
        if (const std::optional<Rect> inside =
                InsideOfWindowNamed(zul.windows, state.ScriptWindow)) {
            state.ScriptArea = *inside;
        }
    }
    HidePointer(zul);
    state.Saved.Restore(zul.screen, state.ScriptArea);
}

} // namespace

PauseEnd Pause(Zul& zul, ScriptRunState& state) {
    HidePointer(zul);
    state.LinesWithoutPause = 0;
    for (;;) {
        state.Saved.Save(zul.screen, state.ScriptArea);
        const int front = FrontWindow(zul.windows);
        if (WaitForPress(zul, state.ScriptArea) == Wait::RightPress) {
            WaitRelease(zul);
            return PauseEnd::EndScript;
        }
        const PointerState& p = zul.pointer;
        if (Inside(state.ScriptArea, p.PointerX, p.PointerY)) {
            WriteCursorFile(zul.machine, Click{p.PointerX, p.PointerY});
            // Nobody has waited for this press to end: the main loop does, should the script
            // end now, so that the press does not reach what lies under it on the desktop.
            zul.pointer.ReleaseDone = false;
            return PauseEnd::Click;
        }
        PressOnFrame(zul, state, front);
    }
}

} // namespace korvex
