#include "server/desktop/window_click.h"

#include "server/desktop/icon_scan.h"
#include "server/desktop/icons.h"
#include "server/desktop/window_drag.h"
#include "server/windows/window_areas.h"
#include "server/windows/window_drawing.h"
#include "server/zul.h"

#include <algorithm>
#include <optional>

namespace korvex {

namespace {

constexpr int kLeftButton = 1, kRightButton = 2;

enum class Press { Taken, PassedOn };

// The first of slots 1 to OpenWindowCount whose depth is d, else 0.
int OpenSlotAtDepth(const WindowTable& table, int depth) {
    for (int i = 1; i <= std::min<int>(table.OpenWindowCount, kWindowSlots); ++i) {
        if (table.Slot(i).Depth == depth) {
            return i;
        }
    }
    return 0;
}

bool PointerIn(const Zul& zul, const Rect& area) {
    return Inside(area, zul.pointer.PointerX, zul.pointer.PointerY);
}

// The right button on the title strip closes the window, on the corner maximises it; while a
// script runs the press is taken but nothing happens.
std::optional<Press> RightPressOnFrame(Zul& zul, int slot) {
    const WindowSlot& window = zul.windows.Slot(slot);
    if (PointerIn(zul, TitleStrip(window))) {
        if (!zul.loop.ScriptActive) {
            CloseWindow(zul, slot);
            WaitRelease(zul);
        }
        return Press::Taken;
    }
    if (PointerIn(zul, ResizeCorner(window))) {
        if (!zul.loop.ScriptActive) {
            MaximiseWindow(zul.windows, slot);
            HidePointer(zul);
            DrawAllWindows(zul);
        }
        return Press::Taken;
    }
    return std::nullopt;
}

void RaiseWindow(Zul& zul, int slot) {
    BringToFront(zul.windows, slot);
    const WindowSlot& window = zul.windows.Slot(slot);
    DrawWindowFrame(zul, window.X1, window.Y1, window.X2, window.Y2, 1);
    DrawWindowTitle(zul, window.Frame(), window.Title);
    DrawWindowIcons(zul, slot);
    HidePointer(zul);
    DrawAllWindows(zul);
    zul.screen.ResetViewport();
}

Press PressOnWindow(Zul& zul, int slot) {
    const int buttons = zul.pointer.PointerButtons;
    if (buttons == kRightButton) {
        if (const std::optional<Press> taken = RightPressOnFrame(zul, slot)) {
            return *taken;
        }
    }
    const WindowSlot& window = zul.windows.Slot(slot);
    if (slot != FrontWindow(zul.windows) && buttons != 0 && PointerIn(zul, window.Frame())) {
        RaiseWindow(zul, slot);
    }
    if (PointerIn(zul, WindowBody(window))) {
        IconScan(zul, slot);
        return Press::Taken;
    }
    if (buttons != kLeftButton) {
        return Press::PassedOn;
    }
    if (PointerIn(zul, ResizeCorner(window)) && !zul.loop.ScriptActive) {
        ResizeWindow(zul, slot);
        return Press::Taken;
    }
    if (PointerIn(zul, TitleStrip(window))) {
        MoveWindow(zul, slot);
        return Press::Taken;
    }
    return PointerIn(zul, window.Frame()) ? Press::Taken : Press::PassedOn;
}

} // namespace

void WindowClick(Zul& zul) {
    CompactWindowTable(zul.windows);
    const int count = zul.windows.OpenWindowCount;
    for (int depth = 1; depth <= count; ++depth) {
        const int slot = OpenSlotAtDepth(zul.windows, depth);
        if (slot == 0 || PressOnWindow(zul, slot) == Press::Taken) {
            return;
        }
    }
}

} // namespace korvex
