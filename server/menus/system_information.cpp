#include "server/menus/system_information.h"

#include "common/rounding.h"
#include "common/wait.h"
#include "platform/machine.h"
#include "server/desktop/clock.h"
#include "server/desktop/panel.h"
#include "server/zul.h"

#include <string>

namespace korvex {

namespace {

// 107/30 and 100/30 as the single-precision numbers they have always been stored as; the
// products are formed exactly from these stored values (a double holds them exactly), so that
// 15 windows give a bar of 53, its product lying just below 53.5.
constexpr float kBarPerWindow = 3.5666666f;
constexpr float kPercentPerWindow = 3.3333333f;
constexpr double kCentreX = kScreenRight / 2.0;
constexpr int kLeftButton = 1;

int RoundedProduct(int open_windows, float factor) {
    return static_cast<int>(RoundHalfEven(open_windows * static_cast<double>(factor)));
}

void DrawPanelAt(Screen& screen, const Rect& r, PanelStyle style) {
    DrawPanel(screen, r.x1, r.y1, r.x2, r.y2, style);
}

void DrawWindow(Zul& zul) {
    Screen& screen = zul.screen;
    const int count = zul.windows.OpenWindowCount;
    DrawPanelAt(screen, kSystemInformationRect, PanelStyle::Raised);
    DrawPanel(screen, 98, 58, 220, 140, PanelStyle::SunkenOutline);
    zul.font.DrawText(screen, "Sysinfo", 140, 62, 4);
    DrawPanel(screen, 104, 80, 214, 90, PanelStyle::Sunken);
    zul.pointer.Shape = PointerShape::Arrow;
    zul.pointer.ArrowOnly = true;
    screen.FillBox(106, 82, SystemInformationBarEnd(count), 88, 1);
    zul.font.DrawText(screen, std::to_string(SystemInformationPercentage(count)) + "%", 152, 84,
                      10);
    DrawPanelAt(screen, kSystemInformationOkButton, PanelStyle::Raised);
    zul.font.DrawText(screen, "OK", 154, 114, 14);
}

// Until "OK" is clicked with the left button, or a key is still waiting after the input step
// (the repeats of a held key).
void RunWindow(Zul& zul) {
    const PointerState& p = zul.pointer;
    for (;;) {
        ReadInput(zul);
        ClockStep(zul);
        const bool key_waiting = !zul.machine.ReadKey().empty();
        if (p.PointerButtons == kLeftButton &&
            Inside(kSystemInformationOkButton, p.PointerX, p.PointerY)) {
            HidePointer(zul);
            DrawPanelAt(zul.screen, kSystemInformationOkButton, PanelStyle::SunkenOutline);
            WaitRelease(zul);
            return;
        }
        if (key_waiting) {
            return;
        }
    }
}

} // namespace

int SystemInformationBarLength(int open_windows) {
    return RoundedProduct(open_windows, kBarPerWindow);
}

int SystemInformationPercentage(int open_windows) {
    return RoundedProduct(open_windows, kPercentPerWindow);
}

int SystemInformationBarEnd(int open_windows) {
    return static_cast<int>(
        RoundHalfEven(kCentreX + SystemInformationBarLength(open_windows) - 54));
}

void SystemInformation(Zul& zul) {
    SystemInformationState& state = zul.system_information;
    if (state.OpenWindows >= kSystemInformationNesting) {
        return;
    }
    const Rect& r = kSystemInformationRect;
    SaveBuffer saved(Screen::WordsFor(r.x2 - r.x1 + 1, r.y2 - r.y1 + 1));
    HidePointer(zul);
    // The window may open while a title is being drawn: it is drawn on the whole screen.
    const Rect viewport = zul.screen.Viewport();
    zul.screen.ResetViewport();
    zul.screen.Save(r.x1, r.y1, r.x2, r.y2, saved);
    ++state.OpenWindows;
    DrawWindow(zul);
    RunWindow(zul);
    DrawPanelAt(zul.screen, kSystemInformationOkButton, PanelStyle::RaisedOutline);
    Wait(zul.machine, 0.2);
    HidePointer(zul);
    zul.pointer.ArrowOnly = false;
    zul.screen.Restore(r.x1, r.y1, saved);
    --state.OpenWindows;
    zul.screen.SetViewport(viewport.x1, viewport.y1, viewport.x2, viewport.y2);
}

} // namespace korvex
