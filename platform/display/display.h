#pragma once

// The displays: `headless` shows nothing but shots and takes input only from the input script;
// `window` shows the console in a real window and feeds the host's mouse and keyboard into it.
// The process that created the console owns its display.

#include "platform/console/console_layout.h"

#include <memory>
#include <optional>
#include <string>

namespace korvex {

enum class DisplayKind { Headless, Window };

class Display {
public:
    virtual ~Display() = default;
    // Called at a poll that found nothing new, so that a program polling in a tight loop waits
    // a little for input or the next frame instead of spinning.
    virtual void Idle() {}
};

// KORVEX_DISPLAY, or window when DISPLAY or WAYLAND_DISPLAY is set, else headless.
// A bad setting is reported as its message.
std::optional<std::string> ChooseDisplay(DisplayKind& kind);
std::unique_ptr<Display> StartDisplay(ConsoleState& console, DisplayKind kind);

// The window display's module: its entry starts a window on the console and hands over the
// display (owned by the caller from then on), or gives nullptr when no window can be opened.
inline constexpr const char* kWindowModuleEntry = "korvex_start_window_display";
// Inside the module: the window display itself.
std::unique_ptr<Display> StartWindowDisplay(ConsoleState& console);

} // namespace korvex
