// The entry of the window display's module, which a program loads when it opens a window.

#include "platform/display/display.h"

extern "C" __attribute__((visibility("default"))) korvex::Display*
korvex_start_window_display(korvex::ConsoleState* console) {
    return korvex::StartWindowDisplay(*console).release();
}
