#include "server/desktop/task_bar.h"

#include "common/rounding.h"
#include "server/desktop/panel.h"
#include "server/zul.h"

#include <algorithm>

namespace korvex {

namespace {

constexpr int kTaskBarTop = kScreenBottom - 18; // 181
constexpr int kButtonTop = 184, kButtonBottom = 196;
constexpr int kButtonTextY = 187;

} // namespace

int TaskButtonWidth(int open_windows) {
    if (open_windows <= 0) {
        return 0; // no buttons to share the strip
    }
    return static_cast<int>(RoundHalfEven(static_cast<double>(kScreenRight - 90) / open_windows));
}

Rect TaskButtonRect(int k, int open_windows) {
    const int w = TaskButtonWidth(open_windows);
    return {(k - 1) * w + 50, kButtonTop, k * w + 45, kButtonBottom};
}

void DrawTaskBar(Zul& zul) {
    HidePointer(zul);
    Screen& screen = zul.screen;
    DrawPanel(screen, 0, kTaskBarTop, kScreenRight, kScreenBottom, PanelStyle::Raised);
    DrawPanel(screen, 3, kButtonTop, 43, kButtonBottom, PanelStyle::Raised);
    // The product name as a shadowed label.
    DrawText(screen, "KORVEX", 7, 188, 2);
    DrawText(screen, "KORVEX", 6, 187, 10);
    DrawPanel(screen, 279, kButtonTop, 314, kButtonBottom, PanelStyle::Sunken);
}

void DrawTaskButtons(Zul& zul) {
    const int count = std::clamp<int>(zul.windows.OpenWindowCount, 0, kWindowSlots);
    if (count != zul.desktop.TaskButtonsDrawnFor) {
        zul.screen.FillBox(49, 183, 276, 197, 7);
    }
    zul.desktop.TaskButtonsDrawnFor = count;
    if (count == 0) {
        return;
    }
    const int w = TaskButtonWidth(count);
    HidePointer(zul);
    for (int k = 1; k <= count; ++k) {
        const WindowSlot& slot = zul.windows.Slot(k);
        const Rect button = TaskButtonRect(k, count);
        DrawPanel(zul.screen, button.x1, button.y1, button.x2, button.y2,
                  slot.Depth == 1 ? PanelStyle::Sunken : PanelStyle::Raised);
        zul.font.TextWidthLimit = static_cast<int16_t>(w - 2);
        zul.font.DrawText(zul.screen, slot.Title, button.x1 + 2, kButtonTextY,
                          zul.settings.TaskTextColour);
    }
}

} // namespace korvex
