#include "platform/input/mouse_driver.h"

#include "platform/machine.h"

#include <algorithm>

namespace korvex {

namespace {

using Handler = void (*)(MouseState&, VideoMode, MouseRegisters&);

void ShowCursor(MouseState& mouse, VideoMode, MouseRegisters&) {
    mouse.cursor_shown = 1;
}
void HideCursor(MouseState& mouse, VideoMode, MouseRegisters&) {
    mouse.cursor_shown = 0;
}

void ReadPosition(MouseState& mouse, VideoMode, MouseRegisters& registers) {
    registers.bx = static_cast<uint16_t>(mouse.buttons.load());
    registers.cx = static_cast<uint16_t>(mouse.x.load());
    registers.dx = static_cast<uint16_t>(mouse.y.load());
}

void SetPosition(MouseState& mouse, VideoMode mode, MouseRegisters& registers) {
    PlacePointer(mouse, mode, static_cast<int16_t>(registers.cx),
                 static_cast<int16_t>(registers.dx));
    mouse.moved_by_program.fetch_add(1);
}

// A range given the wrong way round is taken the right way round, as the driver does; the
// pointer moves inside the new range.
void SetRange(MouseState& mouse, VideoMode mode, const MouseRegisters& registers,
              std::atomic<int32_t>& low, std::atomic<int32_t>& high) {
    int a = static_cast<int16_t>(registers.cx);
    int b = static_cast<int16_t>(registers.dx);
    low.store(std::min(a, b));
    high.store(std::max(a, b));
    PlacePointer(mouse, mode, mouse.x.load(), mouse.y.load());
}

void HorizontalRange(MouseState& mouse, VideoMode mode, MouseRegisters& registers) {
    SetRange(mouse, mode, registers, mouse.min_x, mouse.max_x);
}

void VerticalRange(MouseState& mouse, VideoMode mode, MouseRegisters& registers) {
    SetRange(mouse, mode, registers, mouse.min_y, mouse.max_y);
}

void Unknown(MouseState&, VideoMode, MouseRegisters&) {}

Handler HandlerFor(uint16_t function) {
    switch (function) {
    case 1:
        return ShowCursor;
    case 2:
        return HideCursor;
    case 3:
        return ReadPosition;
    case 4:
        return SetPosition;
    case 7:
        return HorizontalRange;
    case 8:
        return VerticalRange;
    default:
        return Unknown;
    }
}

} // namespace

void PlacePointer(MouseState& mouse, VideoMode mode, int x, int y) {
    // The window places the pointer while the program may be setting a range: each range is
    // read once, and a pair caught half set is taken the right way round.
    auto within = [](int value, int a, int b) {
        return std::clamp(value, std::min(a, b), std::max(a, b));
    };
    x = within(x, mouse.min_x.load(), mouse.max_x.load());
    y = within(y, mouse.min_y.load(), mouse.max_y.load());
    if (mode == VideoMode::Text) {
        x -= x % 8;
        y -= y % 8;
    }
    mouse.x.store(x);
    mouse.y.store(y);
}

void MouseFunction(MouseState& mouse, VideoMode mode, MouseRegisters& registers) {
    HandlerFor(registers.ax)(mouse, mode, registers);
}

} // namespace korvex
