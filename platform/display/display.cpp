#include "platform/display/display.h"

#include "platform/display/idle_wait.h"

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
    return std::unique_ptr<Display>(start(&console));
}
#endif

} // namespace

std::optional<std::string> ChooseDisplay(DisplayKind& kind) {
    const char* setting = std::getenv("KORVEX_DISPLAY");
    if (setting != nullptr && *setting != '\0') {
        std::string_view value = setting;
        if (value == "headless") {
            kind = DisplayKind::Headless;
        } else if (value == "window") {
            kind = DisplayKind::Window;
        } else {
            return "KORVEX_DISPLAY must be window or headless, not \"" + std::string(value) + "\"";
        }
        return std::nullopt;
    }
    auto set = [](const char* name) {
        const char* value = std::getenv(name);
        return value != nullptr && *value != '\0';
    };
    kind = set("DISPLAY") || set("WAYLAND_DISPLAY") ? DisplayKind::Window : DisplayKind::Headless;
    return std::nullopt;
}

std::unique_ptr<Display> StartDisplay(ConsoleState& console, DisplayKind kind) {
    if (kind == DisplayKind::Window) {
#ifdef KORVEX_WINDOW_MODULE
        if (auto window = LoadWindowDisplay(console)) {
            return window;
        }
#endif
        std::fprintf(stderr, "korvex: no window display here; running headless\n");
    }
    return HeadlessDisplay(console);
}

} // namespace korvex
