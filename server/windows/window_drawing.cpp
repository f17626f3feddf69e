/*
 * Paints the window stack from the window table and carries out the operations that change a table
 * and the screen together. Frame, title and icons are painted in that order for each window, and
 * deeper windows come before nearer ones, so that plain overpainting gives the right overlap. The
 * tables, settings, screen and pointer are all reached through the one Zul object. Icon and
 * window-file changes go to the functions over the drives, and the table held in Zul has to be
 * replaced when they return a new one.
 */
#include "server/windows/window_drawing.h"

#include "platform/dos/dos_file.h"
#include "platform/machine.h"
#include "server/desktop/icons.h"
#include "server/zul.h"

namespace korvex {

namespace {

constexpr std::string_view kWindowTableFile = "desktop.dat";

// The outer ring is light (15) above and left and dark (8) right and below; the lines stop one
// pixel short so that the two corners where the shades meet keep colour 7. With y1 = 10 the title
// ring covers rows 12 to 23 and the body ring starts at row 24, leaving rows 13 to 22 for
// DrawTitleBar and row 25 onwards for DrawBody.
void DrawFrameEdges(Screen& screen, int x1, int y1, int x2, int y2) {
    screen.Box(x1 + 1, y1 + 1, x2 - 1, y2 - 1, 7, Fill::No);
    screen.Box(x1 + 2, y1 + 2, x2 - 2, y1 + 13, 7, Fill::No);
    screen.Box(x1 + 2, y1 + 14, x2 - 2, y2 - 2, 7, Fill::No);
    screen.SetPoint(x1, y2, 7);
    screen.SetPoint(x2, y1, 7);
    screen.Line(x1, y1, x2 - 1, y1, 15);
    screen.Line(x1, y1, x1, y2 - 1, 15);
    screen.Line(x2, y1 + 1, x2, y2, 8);
    screen.Line(x2, y2, x1 + 1, y2, 8);
}

// The shades are the reverse of the outer edge, which makes the bar look sunken. The light lines
// come last and win the two corners they share with the dark ones.
void DrawTitleBar(Screen& screen, int x1, int y1, int x2, int colour) {
    screen.FillBox(x1 + 3, y1 + 3, x2 - 3, y1 + 12, colour);
    screen.Line(x1 + 3, y1 + 3, x2 - 3, y1 + 3, 8);
    screen.Line(x1 + 3, y1 + 3, x1 + 3, y1 + 12, 8);
    screen.Line(x1 + 3, y1 + 12, x2 - 3, y1 + 12, 15);
    screen.Line(x2 - 3, y1 + 12, x2 - 3, y1 + 3, 15);
}

// Here the dark lines come last, so the shared corners end up in colour 8, unlike those of the
// title bar.
void DrawBody(Screen& screen, int x1, int y1, int x2, int y2, int colour) {
    screen.FillBox(x1 + 3, y1 + 15, x2 - 3, y2 - 3, colour);
    screen.Line(x1 + 3, y2 - 3, x2 - 3, y2 - 3, 15);
    screen.Line(x2 - 3, y2 - 3, x2 - 3, y1 + 15, 15);
    screen.Line(x1 + 3, y1 + 15, x2 - 3, y1 + 15, 8);
    screen.Line(x1 + 3, y1 + 15, x1 + 3, y2 - 3, 8);
}

} // namespace

void DrawWindowFrame(Zul& zul, int x1, int y1, int x2, int y2, int depth) {
    const int title_colour =
        depth == 1 ? zul.settings.ActiveTitleColour : zul.settings.InactiveTitleColour;
    DrawFrameEdges(zul.screen, x1, y1, x2, y2);
    DrawTitleBar(zul.screen, x1, y1, x2, title_colour);
    DrawBody(zul.screen, x1, y1, x2, y2, zul.settings.WindowBodyColour);
}

void DrawWindowTitle(Zul& zul, const Rect& frame, std::string_view title) {
    zul.screen.SetViewport(frame.x1 + 3, frame.y1 + 3, frame.x2 - 5, frame.y1 + 12);
    zul.font.DrawText(zul.screen, title, frame.x1 + 5, frame.y1 + 5, zul.settings.TitleTextColour);
    // Without this reset, later drawing would still be clipped to this title bar.
    zul.screen.ResetViewport();
}

void DrawAllWindows(Zul& zul) {
    // One pass over the slots for each depth, so the table needs no sorting. A slot whose Depth
    // lies outside 1 to kWindowSlots is skipped by every pass.
    for (int depth = kWindowSlots; depth >= 1; --depth) {
        for (int i = kWindowSlots; i >= 1; --i) {
            const WindowSlot& window = zul.windows.Slot(i);
            if (window.Depth != depth) {
                continue;
            }
            DrawWindowFrame(zul, window.X1, window.Y1, window.X2, window.Y2, depth);
            DrawWindowTitle(zul, window.Frame(), window.Title);
            DrawWindowIcons(zul, i);
        }
    }
}

// Each arm runs 6 pixels inward from its corner, which holds only while x1 <= x2 and y1 <= y2.
void DrawCornerMarks(Screen& screen, int x1, int y1, int x2, int y2) {
    screen.Line(x1, y1, x1 + 6, y1, 12);
    screen.Line(x1, y1, x1, y1 + 6, 12);
    screen.Line(x2, y2, x2 - 6, y2, 12);
    screen.Line(x2, y2, x2, y2 - 6, 12);
    screen.Line(x1, y2, x1 + 6, y2, 12);
    screen.Line(x1, y2, x1, y2 - 6, 12);
    screen.Line(x2, y1, x2 - 6, y1, 12);
    screen.Line(x2, y1, x2, y1 + 6, 12);
}

void OpenWindow(Zul& zul, std::string_view title, const Rect& frame) {
    // Tested before drawing, so that a full table does not leave a frame on the screen that no
    // slot stands for.
    if (zul.windows.OpenWindowCount >= kWindowSlots) {
        return;
    }
    DrawWindowFrame(zul, frame.x1, frame.y1, frame.x2, frame.y2, 1);
    DrawWindowTitle(zul, frame, title);
    OpenWindowInTable(zul.windows, title, frame);
}

void CloseWindow(Zul& zul, int slot) {
    // The table gives up the window first: DrawAllWindows must no longer find it, and its frame is
    // needed afterwards to clear the right area.
    const std::optional<Rect> frame = CloseWindowInTable(zul.windows, slot);
    if (!frame) {
        return;
    }
    HidePointer(zul);
    zul.screen.FillBox(frame->x1, frame->y1, frame->x2, frame->y2, zul.settings.DesktopColour);
    DrawAllWindows(zul);
}

void SaveWindowTable(Zul& zul) {
    WriteWholeFile(zul.machine.Drives(), kWindowTableFile, FormatWindowTable(zul.windows))
        .OrRaise();
}

void LoadWindowFiles(Zul& zul) {
    // The argument type selects the overload that reads from the drives, not this function.
    zul.window_files = korvex::LoadWindowFiles(zul.machine.Drives());
}

void RemoveIcon(Zul& zul, int e, int n) {
    korvex::RemoveIcon(zul.machine.Drives(), zul.window_files, e, n);
}

MoveResult MoveIcon(Zul& zul, int e, int n) {
    // The window files are looked up in the current folder, so this has to come before the move.
    MakeWorkFolderCurrent(zul.settings, zul.machine.Drives());
    const int target = WindowUnderPointer(zul.windows, zul.pointer.PointerX, zul.pointer.PointerY);
    if (target == 0) {
        return MoveResult::NoTarget;
    }
    const int target_entry = FindWindowFile(zul.window_files, zul.windows.Slot(target).Title);
    if (target_entry == 0) {
        return MoveResult::NoTarget;
    }
    const MoveResult result =
        MoveIconBetweenFiles(zul.machine.Drives(), zul.window_files, e, n, target_entry);
    // Drawn again for whatever result the move returned, a full target included; only the two
    // early returns above leave the screen as it was.
    HidePointer(zul);
    DrawAllWindows(zul);
    return result;
}

void DeleteWindowFile(Zul& zul, int e) {
    // Entries behind a dropped one move up, so entry numbers obtained before this call may no
    // longer fit.
    zul.window_files = DeleteWindowFileEntry(zul.machine.Drives(), zul.window_files, e);
    DrawAllWindows(zul);
}

} // namespace korvex
