#include "server/desktop/window_drag.h"

#include "server/windows/window_drawing.h"
#include "server/zul.h"

#include <algorithm>
#include <optional>

namespace korvex {

namespace {

constexpr int kMoveRightLimit = kScreenWidth;        // a right edge at 320 or beyond is held back
constexpr int kMoveBottomLimit = kScreenBottom - 18; // 181: the task bar's first row
constexpr int kSnapEdge = 1;
constexpr int kMinimumWidth = 20, kMinimumHeight = 19;

// The part of a one-pixel edge that lies on the screen.
std::optional<Rect> OnScreen(int x1, int y1, int x2, int y2) {
    const Rect r{std::max(std::min(x1, x2), 0), std::max(std::min(y1, y2), 0),
                 std::min(std::max(x1, x2), kScreenRight),
                 std::min(std::max(y1, y2), kScreenBottom)};
    if (r.x1 > r.x2 || r.y1 > r.y2) {
        return std::nullopt;
    }
    return r;
}

void ShiftWindow(WindowSlot& window, int x1, int y1) {
    const int width = window.X2 - window.X1, height = window.Y2 - window.Y1;
    window.X1 = static_cast<int16_t>(x1);
    window.Y1 = static_cast<int16_t>(y1);
    window.X2 = static_cast<int16_t>(x1 + width);
    window.Y2 = static_cast<int16_t>(y1 + height);
}

void MarkOutline(Zul& zul, const WindowSlot& window) {
    SaveOutline(zul, window.Frame());
    DrawCornerMarks(zul.screen, window.X1, window.Y1, window.X2, window.Y2);
}

} // namespace

PointerPosition HoldMovePointer(const Rect& frame, int dx, int dy, int x, int y) {
    if (x - frame.x1 + frame.x2 + dx >= kMoveRightLimit) {
        x = kMoveRightLimit - 1 - (frame.x2 - frame.x1) - dx;
    }
    if (y - frame.y1 + frame.y2 + dy >= kMoveBottomLimit) {
        y = kMoveBottomLimit - 1 - (frame.y2 - frame.y1) - dy;
    }
    if (dx + x <= kSnapEdge) {
        x = -dx;
    }
    if (dy + y <= kSnapEdge) {
        y = -dy;
    }
    return {x, y};
}

Rect ResizedFrame(const Rect& frame, int x, int y) {
    x = std::min(std::max(x, frame.x1 + kMinimumWidth), kScreenRight);
    y = std::min(std::max(y, frame.y1 + kMinimumHeight), kWindowBottomLimit);
    return {frame.x1, frame.y1, x, y};
}

void SaveOutline(Zul& zul, const Rect& frame) {
    Outline& outline = zul.loop.WindowOutline;
    const Rect edges[4] = {
        {frame.x1, frame.y1, frame.x2, frame.y1}, // top
        {frame.x1, frame.y1, frame.x1, frame.y2}, // left
        {frame.x1, frame.y2, frame.x2, frame.y2}, // bottom
        {frame.x2, frame.y1, frame.x2, frame.y2}, // right
    };
    for (size_t k = 0; k < 4; ++k) {
        const std::optional<Rect> part =
            OnScreen(edges[k].x1, edges[k].y1, edges[k].x2, edges[k].y2);
        outline.OnScreen[k] = part.has_value();
        if (part) {
            outline.Saved[k] = *part;
            zul.screen.Save(part->x1, part->y1, part->x2, part->y2, outline.Edges[k]);
        }
    }
}

void RestoreOutline(Zul& zul) {
    Outline& outline = zul.loop.WindowOutline;
    for (size_t k = 0; k < 4; ++k) {
        if (outline.OnScreen[k]) {
            zul.screen.Restore(outline.Saved[k].x1, outline.Saved[k].y1, outline.Edges[k]);
        }
    }
    outline.OnScreen = {};
}

void MoveWindow(Zul& zul, int slot) {
    PointerState& p = zul.pointer;
    WindowSlot& window = zul.windows.Slot(slot);
    const int dx = window.X1 - p.PointerX, dy = window.Y1 - p.PointerY;
    const Rect old = window.Frame();
    PointerPosition last{-1, -1};
    HidePointer(zul);
    SaveOutline(zul, window.Frame());
    bool last_pass = false;
    while (!last_pass) {
        ReadInput(zul);
        // The pointer values are held, not the driver's position.
        const PointerPosition held =
            HoldMovePointer(window.Frame(), dx, dy, p.PointerX, p.PointerY);
        p.PointerX = static_cast<int16_t>(held.x);
        p.PointerY = static_cast<int16_t>(held.y);
        last_pass = p.PointerButtons == 0;
        if (held.x != last.x || held.y != last.y) {
            RestoreOutline(zul);
            ShiftWindow(window, dx + held.x, dy + held.y);
            last = held;
            MarkOutline(zul, window);
        }
    }
    RestoreOutline(zul);
    DrawWindowFrame(zul, window.X1, window.Y1, window.X2, window.Y2, 1);
    DrawWindowTitle(zul, window.Frame(), window.Title);
    SetPointerRange(zul, 0, 0, kScreenRight, kScreenBottom);
    zul.screen.FillBox(old.x1, old.y1, old.x2, old.y2, zul.settings.DesktopColour);
    HidePointer(zul);
    DrawAllWindows(zul);
    zul.screen.ResetViewport();
}

void ResizeWindow(Zul& zul, int slot) {
    PointerState& p = zul.pointer;
    WindowSlot& window = zul.windows.Slot(slot);
    const int dx = window.X2 - p.PointerX, dy = window.Y2 - p.PointerY;
    const Rect old = window.Frame();
    PointerPosition last{0, 0};
    HidePointer(zul);
    SaveOutline(zul, window.Frame());
    for (;;) {
        ReadInput(zul);
        if (p.PointerX != last.x || p.PointerY != last.y) {
            const Rect resized = ResizedFrame(window.Frame(), dx + p.PointerX, dy + p.PointerY);
            last = {p.PointerX, p.PointerY};
            window.X2 = static_cast<int16_t>(resized.x2);
            window.Y2 = static_cast<int16_t>(resized.y2);
            RestoreOutline(zul);
            MarkOutline(zul, window);
        }
        if (p.PointerButtons == 0) {
            break;
        }
    }
    zul.screen.FillBox(old.x1, old.y1, old.x2, old.y2, zul.settings.DesktopColour);
    zul.screen.ResetViewport();
    DrawAllWindows(zul);
}

} // namespace korvex
