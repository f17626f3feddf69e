#include "server/menus/shutdown.h"

#include "common/rounding.h"
#include "common/wait.h"
#include "platform/machine.h"
#include "server/desktop/panel.h"
#include "server/windows/window_drawing.h"
#include "server/zul.h"

#include <string_view>

namespace korvex {

namespace {

constexpr int kLinesPerTick = 20;

// Colour-0 lines from (a + 200, 0) to (a, 200) for a = first, first + 2, ... up to
// ScreenRight + 1: each blackens the pixels of one diagonal x + y = a + 200.
void DiagonalSweep(Zul& zul, int first, bool pause) {
    int lines = 0;
    for (int a = first; a <= kScreenRight + 1; a += 2) {
        zul.screen.Line(a + 200, 0, a, 200, 0);
        if (pause && ++lines % kLinesPerTick == 0) {
            Wait(zul.machine, 0.0001); // one clock tick at most
        }
    }
}

// Half of the screen's width or height plus an offset, rounded half to even.
int FromCentreX(double offset) {
    return static_cast<int>(RoundHalfEven(kScreenRight / 2.0 + offset));
}
int FromCentreY(double offset) {
    return static_cast<int>(RoundHalfEven(kScreenBottom / 2.0 + offset));
}

void DrawShutdownBox(Zul& zul) {
    DrawPanel(zul.screen, FromCentreX(-40), FromCentreY(-20), FromCentreX(40), FromCentreY(20),
              PanelStyle::Raised);
    struct Label {
        std::string_view text;
        double dx, dy;
        int colour;
    };
    // Each text first as its shadow two pixels right and below, then in place.
    constexpr Label kLabels[] = {
        {"KORVEX", -16, -6, 2},
        {"shutdown...", -19, 4, 9},
        {"KORVEX", -17, -8, 10},
        {"shutdown...", -22, 2, 11},
    };
    for (const Label& label : kLabels) {
        zul.font.DrawText(zul.screen, label.text, FromCentreX(label.dx), FromCentreY(label.dy),
                          label.colour);
    }
}

} // namespace

void Shutdown(Zul& zul) {
    HidePointer(zul);
    zul.screen.ResetViewport();
    // Every pixel whose x + y is even: a diagonal checkerboard over the whole screen.
    DiagonalSweep(zul, -kScreenBottom - 1, false);
    DrawShutdownBox(zul);
    SaveWindowTable(zul);
    Wait(zul.machine, 1.0);
    // The odd diagonals, box and texts included, from the top-left corner to the bottom-right.
    DiagonalSweep(zul, -kScreenBottom - 2, true);
    zul.machine.SetVideoMode(VideoMode::Text);
    zul.machine.SetTextColour(7, 0);
    throw ShutdownComplete{};
}

} // namespace korvex
