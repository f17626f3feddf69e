#include "platform/display/display.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace korvex {

#ifdef KORVEX_HAVE_SDL
std::unique_ptr<Display> StartWindowDisplay(ConsoleState& console);
#endif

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
#ifdef KORVEX_HAVE_SDL
        if (auto window = StartWindowDisplay(console)) {
            return window;
        }
#endif
        std::fprintf(stderr, "korvex: no window display here; running headless\n");
    }
    (void)console;
    return std::make_unique<Display>();
}

} // namespace korvex
