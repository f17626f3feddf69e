#include "installer/pointer_controls.h"

#include "common/wait.h"
#include "installer/instro.h"
#include "platform/machine.h"

namespace korvex {

namespace {

constexpr int kShowCursor = 1;
constexpr int kHideCursor = 2;
constexpr int kHorizontalRange = 7;
constexpr int kVerticalRange = 8;
constexpr int kTextRightEdge = 639;
constexpr int kTextBottomEdge = 198;
constexpr int kCellSize = 8;
constexpr double kClickPause = 0.1;

void CallDriver(Instro& instro, int function, int cx, int dx) {
    MouseCall(instro.machine, instro.routine, instro.pointer, kMouseInterruptNumber, function, 0,
              cx, dx);
}

} // namespace

void PointerOn(Instro& instro) {
    CallDriver(instro, kHorizontalRange, 0, kTextRightEdge);
    CallDriver(instro, kVerticalRange, 0, kTextBottomEdge);
    CallDriver(instro, kShowCursor, 0, 0);
}

void PointerOff(Instro& instro) {
    CallDriver(instro, kHideCursor, 0, 0);
}

void ReadPointer(Instro& instro) {
    CallDriver(instro, kReadPositionAndButtons, 0, 0);
}

PointerCell PollPointer(Instro& instro) {
    ReadPointer(instro);
    const PointerValues& values = instro.pointer;
    if (values.PointerButtons != 0) {
        instro.machine.Play(kClickSound);
        Wait(instro.machine, kClickPause);
    }
    return PointerCell{values.PointerY / kCellSize + 1, values.PointerX / kCellSize + 1,
                       values.PointerButtons};
}

bool ButtonHit(const Button& button, const PointerCell& cell, MouseRule rule) {
    const bool pressed =
        rule == MouseRule::LeftAlone ? cell.buttons == kLeftButton : cell.buttons != 0;
    return pressed && cell.row == button.row && cell.column >= button.first_column &&
           cell.column <= button.last_column;
}

int WaitForChoice(Instro& instro, std::span<const Button> buttons, MouseRule rule) {
    for (;;) {
        const PointerCell cell = PollPointer(instro);
        for (size_t i = 0; i < buttons.size(); ++i) {
            if (ButtonHit(buttons[i], cell, rule)) {
                return static_cast<int>(i);
            }
        }
    }
}

} // namespace korvex
