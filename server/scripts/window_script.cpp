#include "server/scripts/window_script.h"

namespace korvex {

void RunWindowScript(Zul& /*zul*/, std::string_view /*command_line*/) {}

} // namespace korvex
