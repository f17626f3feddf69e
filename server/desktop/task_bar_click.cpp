#include "server/desktop/task_bar_click.h"

#include "server/desktop/task_bar.h"
#include "server/windows/window_drawing.h"
#include "server/zul.h"

#include <algorithm>

namespace korvex {

void TaskBarClick(Zul& zul) {
    const int count = std::clamp<int>(zul.windows.OpenWindowCount, 0, kWindowSlots);
    if (count > 0) {
        HidePointer(zul);
        const int front = FrontWindow(zul.windows);
        for (int k = 1; k <= count; ++k) {
            if (k != front &&
                Inside(TaskButtonRect(k, count), zul.pointer.PointerX, zul.pointer.PointerY)) {
                BringToFront(zul.windows, k);
                DrawAllWindows(zul);
                break;
            }
        }
    }
    zul.loop.MenuWasUsed = true;
}

} // namespace korvex
