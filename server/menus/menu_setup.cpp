/*
 * Runs a dialog over the desktop with an input loop of its own: the pixels beneath are saved once,
 * a button leads to one or two text questions, and the saved pixels are put back at the end. The
 * questions are drawn on the same panel, so that one restore removes them too. Position and
 * buttons come from the shared pointer state, which the input steps refresh. The writing is left
 * to RegisterNewWindow and AddIconToWindowFile, and their results only decide whether something is
 * reloaded or redrawn.
 */
#include "server/menus/menu_setup.h"

#include "platform/machine.h"
#include "server/desktop/clock.h"
#include "server/desktop/icons.h"
#include "server/desktop/panel.h"
#include "server/menus/menu_setup_files.h"
#include "server/menus/text_entry.h"
#include "server/windows/window_drawing.h"
#include "server/zul.h"

#include <string>
#include <string_view>

namespace korvex {

namespace {

constexpr int kFieldX = 26, kFieldY = 40, kFieldLimit = 100;
constexpr int kButtonLabelColour = 14;

void DrawPanelAt(Screen& screen, const Rect& r, PanelStyle style) {
    DrawPanel(screen, r.x1, r.y1, r.x2, r.y2, style);
}

// A heading: its shadow one pixel right and below in light blue, then in light cyan.
void DrawHeading(Zul& zul, std::string_view text) {
    zul.font.DrawText(zul.screen, text, 26, 26, 9);
    zul.font.DrawText(zul.screen, text, 25, 25, 11);
}

void DrawDialog(Zul& zul) {
    DrawPanelAt(zul.screen, kMenuSetupPanel, PanelStyle::Raised);
    DrawPanelAt(zul.screen, kNewWindowButton, PanelStyle::Raised);
    DrawPanelAt(zul.screen, kNewFileButton, PanelStyle::Raised);
    DrawHeading(zul, "Menu-Setup:");
    zul.font.DrawText(zul.screen, "Neues Fenster", 51, 47, kButtonLabelColour);
    zul.font.DrawText(zul.screen, "Neue Datei", 58, 77, kButtonLabelColour);
}

// A question on a freshly drawn dialog panel, with the entry frame and the cleared entry area.
void DrawQuestion(Zul& zul, std::string_view question) {
    HidePointer(zul);
    DrawPanelAt(zul.screen, kMenuSetupPanel, PanelStyle::Raised);
    DrawHeading(zul, question);
    zul.screen.Box(24, 38, 136, 47, 10, Fill::No);
}

// The fill lies one pixel inside the frame from DrawQuestion, x 25 to 135 within 24 to 136, so
// asking again wipes the old answer and leaves the frame standing.
std::string Ask(Zul& zul) {
    zul.screen.FillBox(25, 39, 135, 46, 7);
    return TextEntryField(zul, kFieldX, kFieldY, kFieldLimit);
}

void NewWindowSteps(Zul& zul) {
    DrawQuestion(zul, "NAME DES FENSTER:");
    std::string name;
    do {
        name = TrimBlanks(Ask(zul)); // an empty or all-blank answer asks again
    } while (name.empty());
    if (name == kEscapeAnswer) {
        return;
    }
    // The other results return before zul.dat is rewritten, so only a registered window calls for
    // loading again.
    if (RegisterNewWindow(zul.machine.Drives(), name) == NewWindowResult::Registered) {
        LoadWindowFiles(zul);
    }
}

// Both answers are in hand before the first write, so Esc at either question leaves the window
// file as it was.
void NewFileSteps(Zul& zul) {
    DrawQuestion(zul, "NAME DES PROGRAMMES:");
    const std::string program = Ask(zul);
    if (program == kEscapeAnswer) {
        return;
    }
    DrawQuestion(zul, "DATEI:");
    const std::string file = Ask(zul);
    if (file == kEscapeAnswer) {
        return;
    }
    const int front = FrontWindow(zul.windows);
    if (front == 0) {
        return; // no window open: there is no window to add the icon to
    }
    const NewIconResult added = AddIconToWindowFile(zul.machine.Drives(), zul.window_files,
                                                    zul.windows.Slot(front).Title, program, file);
    if (added == NewIconResult::Added) {
        DrawWindowIcons(zul, front);
    }
}

// Until a button is down; the arrow while the pointer is over the dialog.
void WaitForPress(Zul& zul) {
    PointerState& p = zul.pointer;
    do {
        if (Inside(kMenuSetupPanel, p.PointerX, p.PointerY)) {
            p.ShapeFixed = true;
            p.Shape = PointerShape::Arrow;
        }
        ReadInput(zul);
        ClockStep(zul);
        // Cleared after each step, since the pointer may have left the dialog and its shape must
        // then no longer be held.
        p.ShapeFixed = false;
    } while (p.PointerButtons == 0);
}

void ShowButtonPressed(Zul& zul, const Rect& button) {
    DrawPanelAt(zul.screen, button, PanelStyle::SunkenOutline);
    WaitRelease(zul);
    HidePointer(zul);
    DrawPanelAt(zul.screen, button, PanelStyle::RaisedOutline);
}

// One press: false when the dialog closes.
bool HandlePress(Zul& zul) {
    // A reference, so that after the wait in ShowButtonPressed the coordinates are those of the
    // release. Pressed at (50, 50) and let go at (50, 65), between the buttons, the target is
    // Panel and the dialog stays open; let go at (150, 50) it is Outside and the dialog closes.
    const PointerState& p = zul.pointer;
    HidePointer(zul);
    const MenuSetupTarget pressed = MenuSetupTargetAt(p.PointerX, p.PointerY);
    if (pressed == MenuSetupTarget::NewWindow) {
        ShowButtonPressed(zul, kNewWindowButton);
    } else if (pressed == MenuSetupTarget::NewFile) {
        ShowButtonPressed(zul, kNewFileButton);
    }
    // The button acts only when the pointer is still on it after the release.
    switch (MenuSetupTargetAt(p.PointerX, p.PointerY)) {
    case MenuSetupTarget::NewWindow:
        NewWindowSteps(zul);
        return false;
    case MenuSetupTarget::NewFile:
        NewFileSteps(zul);
        return false;
    case MenuSetupTarget::Panel:
        return true;
    case MenuSetupTarget::Outside:
        return false;
    }
    return false;
}

} // namespace

MenuSetupTarget MenuSetupTargetAt(int x, int y) {
    // The buttons lie inside the panel, so they are tested first: (50, 50) is in both and must
    // count as the button.
    if (Inside(kNewWindowButton, x, y)) {
        return MenuSetupTarget::NewWindow;
    }
    if (Inside(kNewFileButton, x, y)) {
        return MenuSetupTarget::NewFile;
    }
    return Inside(kMenuSetupPanel, x, y) ? MenuSetupTarget::Panel : MenuSetupTarget::Outside;
}

void MenuSetup(Zul& zul) {
    const Rect& r = kMenuSetupPanel;
    // Both edges belong to the panel, hence the + 1: 121 by 81 pixels.
    SaveBuffer saved(Screen::WordsFor(r.x2 - r.x1 + 1, r.y2 - r.y1 + 1));
    HidePointer(zul);
    zul.screen.Save(r.x1, r.y1, r.x2, r.y2, saved);
    DrawDialog(zul);
    do {
        // A press on the bare panel comes back here with the button still down; without this wait
        // the same press would be handled over and over.
        WaitRelease(zul);
        WaitForPress(zul);
    } while (HandlePress(zul));
    HidePointer(zul);
    zul.screen.Restore(r.x1, r.y1, saved);
}

} // namespace korvex
