// maus.dat and the pointer routine's interpreter: the bytes as maus.dat's text, loaded and
// checked as the boot does, and the bytes themselves run as the routine's code. Bad bytes are
// error 5 or 62; the interpreter never stores outside its data segment (the sanitizer sees it).

#include "common/pointer_routine.h"
#include "common/write_form.h"
#include "server/pointer/pointer.h"
#include "tests/fuzz/fuzz_input.h"

#include <algorithm>
#include <array>

using namespace korvex;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        WriteFormReader reader{std::string(fuzz::Text(data, size))};
        PointerRoutine routine = LoadPointerRoutine(reader);
        FormatPointerRoutine(routine);
    } catch (const RunTimeError& error) {
        fuzz::Require(error.Code() == ErrorCode::IllegalFunctionCall ||
                          error.Code() == ErrorCode::InputPastEnd,
                      "a bad maus.dat is error 5 or 62");
    }
    if (size >= kPointerRoutineSize) {
        PointerRoutine routine{};
        std::copy(data, data + kPointerRoutineSize, routine.begin());
        WriteFormReader reader{FormatPointerRoutine(routine)};
        fuzz::Require(ReadPointerRoutine(reader) == routine, "maus.dat reads back its bytes");
    }
    std::array<uint8_t, kPointerDataBytes> values{};
    try {
        RunRealModeRoutine({data, size}, {kPointerDataSegment, values},
                           [](uint8_t, CpuRegisters& registers) { registers.cx = 1; });
    } catch (const RunTimeError& error) {
        fuzz::Require(error.Code() == ErrorCode::IllegalFunctionCall,
                      "code that is no pointer routine is error 5");
    }
    return 0;
}
