#include "server/boot/error_screen.h"

#include "common/wait.h"
#include "platform/machine.h"
#include "server/desktop/clock.h"
#include "server/desktop/panel.h"
#include "server/zul.h"

namespace korvex {

namespace {

// The box and its button, centred on the 320x200 screen.
constexpr Rect kShutdownButton{110, 108, 210, 126};
constexpr int kLeftButton = 1;

void DrawErrorBox(Zul& zul, ErrorCode code) {
    Screen& screen = zul.screen;
    DrawPanel(screen, 96, 66, 222, 132, PanelStyle::Raised);
    DrawPanel(screen, 98, 68, 220, 130, PanelStyle::SunkenOutline);
    zul.font.DrawText(screen, "ACHTUNG !", 138, 72, 4);
    zul.font.DrawText(screen, "Im Grafik-Server KORVEX OS", 100, 80, 2);
    zul.font.DrawText(screen, "ist ein Fehler aufgetreten.", 100, 86, 2);
    zul.font.DrawText(screen, ErrorNumberText(code), 134, 100, 8);
    DrawPanel(screen, kShutdownButton.x1, kShutdownButton.y1, kShutdownButton.x2,
              kShutdownButton.y2, PanelStyle::Raised);
    zul.font.DrawText(screen, "Shutdown", 140, 114, 14);
}

// Until a key is left waiting or the button is clicked.
void WaitForShutdown(Zul& zul) {
    PointerState& p = zul.pointer;
    for (;;) {
        ReadInput(zul);
        p.ShapeFixed = true;
        ClockStep(zul);
        if (zul.machine.KeyWaiting()) {
            return;
        }
        if ((p.PointerButtons & kLeftButton) != 0 &&
            Inside(kShutdownButton, p.PointerX, p.PointerY)) {
            HidePointer(zul);
            DrawPanel(zul.screen, kShutdownButton.x1, kShutdownButton.y1, kShutdownButton.x2,
                      kShutdownButton.y2, PanelStyle::SunkenOutline);
            WaitRelease(zul);
            DrawPanel(zul.screen, kShutdownButton.x1, kShutdownButton.y1, kShutdownButton.x2,
                      kShutdownButton.y2, PanelStyle::RaisedOutline);
            return;
        }
    }
}

void ErrorScreen(Zul& zul, ErrorCode code) {
    // The error may have come while a title was drawn: the pointer's background and the box go
    // back onto the whole screen.
    zul.screen.ResetViewport();
    HidePointer(zul);
    DrawErrorBox(zul, code);
    WaitForShutdown(zul);
    Wait(zul.machine, 0.2);
    zul.machine.SetVideoMode(VideoMode::Text);
}

void TextErrorReport(Zul& zul, ErrorCode code) {
    zul.machine.SetTextColour(12, 0);
    zul.machine.Print(ErrorNumberText(code) + "\n");
    zul.machine.SetTextColour(7, 0);
}

} // namespace

std::string ErrorNumberText(ErrorCode code) {
    return "Fehler NR:" + std::to_string(ErrorNumber(code));
}

void ShowError(Zul& zul, ErrorCode code) {
    const bool graphics =
        zul.boot.GraphicsEntered && zul.machine.GetVideoMode() == VideoMode::Graphics;
    if (!graphics) {
        TextErrorReport(zul, code);
        return;
    }
    try {
        ErrorScreen(zul, code);
    } catch (const RunTimeError& again) {
        // The error screen itself failed: the text screen takes both numbers.
        zul.machine.SetVideoMode(VideoMode::Text);
        TextErrorReport(zul, code);
        TextErrorReport(zul, again.Code());
    }
}

} // namespace korvex
