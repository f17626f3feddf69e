#pragma once

// What the installer keeps while it runs: the machine, its pointer routine and the pointer
// values the routine stores, the installation path, the step shown on the step bar and the
// start-up choice.

#include "common/pointer_routine.h"

#include <string>

namespace korvex {

class Machine;

enum class StartUpChoice { No, Yes };

// Thrown by the closing wipe: the program ends there, wherever it was called.
struct InstroEnds {};

struct Instro {
    explicit Instro(Machine& pc);

    Machine& machine;
    PointerRoutine routine;
    PointerValues pointer;
    std::string path;       // the installation path P
    std::string shown_step; // the step name the step bar shows
    StartUpChoice start_up = StartUpChoice::No;
};

} // namespace korvex
