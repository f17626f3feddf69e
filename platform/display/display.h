#pragma once

// The displays: `headless` shows nothing but shots and takes input only from the input script;
// `window` shows the console in a real window and feeds the host's mouse and keyboard into it;
// `terminal` shows it in the terminal the program runs in and feeds that terminal's keys and
// mouse into it. The process that created the console owns its display.

#include "platform/console/console_layout.h"

#include <memory>
#include <optional>
#include <string>

namespace korvex {

enum class DisplayKind { Headless, Window, Terminal };

class Display {
public:
    virtual ~Display() = default;
    // Called at a poll that found nothing new, so that a program polling in a tight loop waits
    // a little for input or the next frame instead of spinning.
    virtual void Idle() {}
};

// KORVEX_DISPLAY, or by default: window when DISPLAY or WAYLAND_DISPLAY is set, else terminal
// when standard input and output are a terminal, else headless. A bad setting is reported as its
// message, and so is a default that leaves a run without any input: headless without an input
// script.
std::optional<std::string> ChooseDisplay(DisplayKind& kind);
// Starts the display chosen. A window that cannot open gives way to the terminal where there is
// one, else to headless; a terminal display that cannot start gives way to headless. The message
// when the display left would run without any input, as the default choice would not.
std::optional<std::string> StartDisplay(ConsoleState& console, DisplayKind kind,
                                        std::unique_ptr<Display>& display);

// The terminal display; nullptr and the reason when the terminal cannot be taken over.
std::unique_ptr<Display> StartTerminalDisplay(ConsoleState& console, std::string& problem);

// The window display's module: its entry starts a window on the console and hands over the
// display (owned by the caller from then on), or gives nullptr when no window can be opened.
inline constexpr const char* kWindowModuleEntry = "korvex_start_window_display";
// Inside the module: the window display itself.
std::unique_ptr<Display> StartWindowDisplay(ConsoleState& console);

} // namespace korvex
