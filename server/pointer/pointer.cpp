#include "server/pointer/pointer.h"

#include "common/write_form.h"
#include "platform/machine.h"
#include "server/desktop/clock.h"
#include "server/menus/system_information.h"
#include "server/windows/window_areas.h"
#include "server/zul.h"

#include <algorithm>

namespace korvex {

namespace {

constexpr int kSetPosition = 4, kHorizontalRange = 7, kVerticalRange = 8;
constexpr int kLeftButton = 1, kRightButton = 2;

void CallDriver(Zul& zul, int function, int bx, int cx, int dx) {
    MouseCall(zul.machine, zul.pointer.Routine, zul.pointer, kMouseInterruptNumber, function, bx,
              cx, dx);
}

// An arrow key moves the pointer by a pixel (right by two) while it stays on the screen, and
// tells the driver the new position.
struct ArrowKey {
    char scan;
    int dx, dy;
};
constexpr ArrowKey kArrowKeys[] = {
    {'H', 0, -1},
    {'P', 0, 1},
    {'K', -1, 0},
    {'M', 2, 0},
};

void MoveByArrow(Zul& zul, const std::string& key) {
    if (key.size() != 2 || key[0] != '\0') {
        return;
    }
    PointerState& p = zul.pointer;
    for (const ArrowKey& arrow : kArrowKeys) {
        if (arrow.scan != key[1]) {
            continue;
        }
        const bool room =
            (arrow.dy < 0 && p.PointerY > 0) || (arrow.dy > 0 && p.PointerY < kScreenBottom) ||
            (arrow.dx < 0 && p.PointerX > 0) || (arrow.dx > 0 && p.PointerX < kScreenRight);
        if (room) {
            p.PointerX = static_cast<int16_t>(p.PointerX + arrow.dx);
            p.PointerY = static_cast<int16_t>(p.PointerY + arrow.dy);
            SetPointerPosition(zul, p.PointerX, p.PointerY);
        }
        return;
    }
}

// Space presses the left button and Enter the right one, for this one input step.
void PressByKey(PointerState& p, const std::string& key) {
    if (key == " ") {
        p.PointerButtons = kLeftButton;
    } else if (key == "\r") {
        p.PointerButtons = kRightButton;
    }
}

// Takes the pointer off the screen so that the next pointer step draws it again, in `shape`
// unless the shape decision or DragOutside says otherwise.
void RedrawInShape(Zul& zul, PointerShape shape) {
    HidePointer(zul);
    zul.pointer.Shape = shape;
}

} // namespace

PointerRoutine LoadPointerRoutine(WriteFormReader& reader) {
    PointerRoutine routine = ReadPointerRoutine(reader);
    PatchDataAddresses(routine);
    CheckPointerRoutine(routine);
    return routine;
}

void SetPointerPosition(Zul& zul, int x, int y) {
    CallDriver(zul, kSetPosition, 0, x, y);
}

void SetPointerRange(Zul& zul, int x_min, int y_min, int x_max, int y_max) {
    CallDriver(zul, kHorizontalRange, 0, x_min, x_max);
    CallDriver(zul, kVerticalRange, 0, y_min, y_max);
}

void ReadInput(Zul& zul) {
    const std::string key = zul.machine.ReadKey();
    MoveByArrow(zul, key);
    if (key == "\x1b") {
        SystemInformation(zul);
    }
    CallDriver(zul, kReadPositionAndButtons, 0, 0, 0);
    PressByKey(zul.pointer, key);
    if (EditLevelNumber(zul.settings) == 0 && zul.pointer.PointerButtons == kRightButton) {
        zul.pointer.PointerButtons = 0;
    }
}

PointerShape DecideShape(const WindowTable& table, int x, int y, bool arrow_only,
                         PointerShape current) {
    PointerShape shape = arrow_only ? PointerShape::Arrow : current;
    const int count = std::min<int>(table.OpenWindowCount, kWindowSlots);
    for (int depth = count; depth >= 1; --depth) {
        const int i = SlotAtDepth(table, depth);
        if (i == 0) {
            return shape;
        }
        if (arrow_only) {
            continue;
        }
        const WindowSlot& window = table.Slot(i);
        if (Inside(TitleStrip(window), x, y)) {
            shape = PointerShape::Move;
        }
        if (Inside(ResizeCorner(window), x, y)) {
            shape = PointerShape::Resize;
        }
        for (int k = 1; k <= count; ++k) {
            if (Inside(table.Slot(k).Frame(), x, y) && table.Slot(k).Depth < depth) {
                shape = PointerShape::Arrow;
            }
        }
    }
    return shape;
}

void DrawPointer(Screen& screen, PointerShape shape, int x, int y) {
    switch (shape) {
    case PointerShape::Arrow:
        screen.Line(x, y, x + 9, y + 9, 12);
        screen.Line(x, y, x, y + 12, 12);
        break;
    case PointerShape::Move:
        screen.Line(x, y, x + 9, y + 9, 10);
        screen.Line(x, y, x, y + 14, 10);
        break;
    case PointerShape::Resize:
        screen.Line(x, y, x + 8, y + 8, 10);
        screen.Line(x, y, x + 3, y, 10);
        screen.Line(x, y, x, y + 3, 10);
        screen.Line(x + 8, y + 8, x + 5, y + 8, 10);
        screen.Line(x + 8, y + 8, x + 8, y + 5, 10);
        break;
    case PointerShape::Outside:
        screen.Box(x, y, x + 10, y + 10, 8, Fill::No);
        screen.Box(x + 3, y + 3, x + 13, y + 13, 12, Fill::No);
        break;
    }
}

void PointerStep(Zul& zul) {
    PointerState& p = zul.pointer;
    if (p.OldX == p.PointerX && p.OldY == p.PointerY) {
        return;
    }
    zul.desktop.IdleDeadline = 0;
    if (!p.ShapeFixed) {
        p.Shape = DecideShape(zul.windows, p.PointerX, p.PointerY, p.ArrowOnly, p.Shape);
    }
    // The driver keeps the pointer inside its range; a position beyond the screen (the right
    // arrow asks for two pixels more) is held at its edge, so the saved block stays on it.
    p.PointerX = static_cast<int16_t>(std::clamp<int>(p.PointerX, 0, kScreenRight));
    p.PointerY = static_cast<int16_t>(std::clamp<int>(p.PointerY, 0, kScreenBottom));
    const int x2 = std::min(p.PointerX + 15, kScreenRight);
    const int y2 = std::min(p.PointerY + 15, kScreenBottom);
    if (p.Saved) {
        zul.screen.Restore(p.OldX, p.OldY, p.Buffer);
    }
    zul.screen.Save(p.PointerX, p.PointerY, x2, y2, p.Buffer);
    p.Saved = true;
    p.OldX = p.PointerX;
    p.OldY = p.PointerY;
    if (p.DragOutside) {
        p.Shape = PointerShape::Outside;
    }
    DrawPointer(zul.screen, p.Shape, p.PointerX, p.PointerY);
}

void HidePointer(Zul& zul) {
    PointerState& p = zul.pointer;
    if (p.Saved) {
        zul.screen.Restore(p.OldX, p.OldY, p.Buffer);
    }
    p.Saved = false;
    p.OldX = -1;
}

void WaitRelease(Zul& zul) {
    do {
        ReadInput(zul);
        ClockStep(zul);
    } while (zul.pointer.PointerButtons != 0);
    zul.pointer.ReleaseDone = true;
}

// The outside shape lasts while the pointer is off the target. Drawing alone would show it one
// step late and keep it after the return (the shape decision changes the shape only over a title
// bar, a corner or a covering window), so a change of side redraws the pointer: shape 3 when it
// has left, the shape decided afresh from the arrow when it is back or the button is released.
void WaitReleaseOver(Zul& zul, const Rect& target) {
    PointerState& p = zul.pointer;
    do {
        const bool outside = !Inside(target, p.PointerX, p.PointerY);
        if (outside != p.DragOutside) {
            RedrawInShape(zul, PointerShape::Arrow);
        }
        p.DragOutside = outside;
        ReadInput(zul);
        ClockStep(zul);
    } while (p.PointerButtons != 0);
    p.ReleaseDone = true;
    if (p.DragOutside) {
        RedrawInShape(zul, PointerShape::Arrow);
    }
    p.DragOutside = false;
}

} // namespace korvex
