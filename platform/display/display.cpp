/*
 * Picks how the console is shown and starts that display, stepping down when one will not start.
 * ChooseDisplay settles a kind from the environment, and StartDisplay then tries the window, the
 * terminal and headless in that order, beginning at the kind it is given. Both return an empty
 * optional when the run can go ahead and a message for the user when it cannot. A display that
 * fails on the way down is reported on stderr only, because the next one takes its place.
 */
#include "platform/display/display.h"

#include "platform/display/terminal_modes.h"

#ifdef KORVEX_WINDOW_MODULE
#include <dlfcn.h>
#endif

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace korvex {

namespace {

#ifdef KORVEX_WINDOW_MODULE
// The window display lives in a module of its own, loaded at the first window and kept for the
// life of the process (its thread runs in it). Nothing when the module cannot be loaded.
std::unique_ptr<Display> LoadWindowDisplay(ConsoleState& console) {
    // RTLD_NOW resolves the module's symbols here, so a missing one fails the load and leads to
    // the fallback instead of stopping the program later, in the middle of a run.
    void* module = dlopen(KORVEX_WINDOW_MODULE, RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) {
        std::fprintf(stderr, "korvex: cannot load the window display: %s\n", dlerror());
        return nullptr;
    }
    using Start = Display* (*)(ConsoleState*);
    auto start = reinterpret_cast<Start>(dlsym(module, kWindowModuleEntry));
    if (start == nullptr) {
        std::fprintf(stderr, "korvex: %s holds no window display\n", KORVEX_WINDOW_MODULE);
        return nullptr;
    }
    // The entry may give nullptr; the empty pointer that results is what makes StartDisplay move
    // on to the terminal. The module stays loaded because the display's virtual functions, its
    // destructor among them, are code inside it.
    return std::unique_ptr<Display>(start(&console));
}
#endif

// An empty variable counts as unset, so `KORVEX_INPUT=` in front of the command gives no input
// script.
bool Set(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

constexpr std::string_view kNoInput =
    "korvex: nothing to show the PC on and no input for it: run it with a graphical display "
    "(DISPLAY or WAYLAND_DISPLAY), in a terminal, or with an input script (KORVEX_INPUT)";

// Headless in place of a display that could not start: fine with an input script, which is then
// the only input; without one the run would wait for ever.
std::optional<std::string> HeadlessFallback(std::unique_ptr<Display>& display) {
    // The display is filled in even when a message is returned, so a caller must look at the
    // returned optional and not at the pointer to learn whether the run has input.
    display = std::make_unique<Display>();
    if (!Set("KORVEX_INPUT")) {
        return std::string(kNoInput);
    }
    return std::nullopt;
}

} // namespace

std::optional<std::string> ChooseDisplay(DisplayKind& kind) {
    const char* setting = std::getenv("KORVEX_DISPLAY");
    if (setting != nullptr && *setting != '\0') {
        std::string_view value = setting;
        if (value == "headless") {
            kind = DisplayKind::Headless;
        } else if (value == "window") {
            kind = DisplayKind::Window;
        } else if (value == "terminal") {
            kind = DisplayKind::Terminal;
        } else {
            return "KORVEX_DISPLAY must be window, terminal or headless, not \"" +
                   std::string(value) + "\"";
        }
        // A kind that was asked for by name is taken as it is: headless without KORVEX_INPUT
        // passes here, while the same outcome reached by default is reported below.
        return std::nullopt;
    }
    if (Set("DISPLAY") || Set("WAYLAND_DISPLAY")) {
        kind = DisplayKind::Window;
    } else if (StandardStreamsAreTerminal()) {
        kind = DisplayKind::Terminal;
    } else {
        kind = DisplayKind::Headless;
        if (!Set("KORVEX_INPUT")) {
            return std::string(kNoInput);
        }
    }
    return std::nullopt;
}

std::optional<std::string> StartDisplay(ConsoleState& console, DisplayKind kind,
                                        std::unique_ptr<Display>& display) {
    if (kind == DisplayKind::Window) {
#ifdef KORVEX_WINDOW_MODULE
        display = LoadWindowDisplay(console);
        if (display) {
            return std::nullopt;
        }
#endif
        if (!StandardStreamsAreTerminal()) {
            std::fprintf(stderr, "korvex: no window display here; running headless\n");
            return HeadlessFallback(display);
        }
        std::fprintf(stderr, "korvex: no window display here; showing the PC in the terminal\n");
        // `kind` is a by-value parameter, so the step down to the terminal stays in this function
        // and the caller's own value still says Window.
        kind = DisplayKind::Terminal;
    }
    if (kind == DisplayKind::Terminal) {
        std::string problem;
        display = StartTerminalDisplay(console, problem);
        if (display) {
            return std::nullopt;
        }
        std::fprintf(stderr, "korvex: no terminal display (%s); running headless\n",
                     problem.c_str());
        return HeadlessFallback(display);
    }
    display = std::make_unique<Display>();
    return std::nullopt;
}

} // namespace korvex
