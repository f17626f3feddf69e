// The command interpreter on a scratch drive: every line of the input (a few at most) run as a
// command line, with internal commands, redirection and batch files. Nothing beside the drive
// may change. The drive holds no program and the host's PATH names no folder, so no line can
// start a host program; the drive is put back after every input.

#include "platform/machine.h"
#include "tests/fuzz/fuzz_input.h"
#include "tests/fuzz/scratch_drive.h"

#include <cstdlib>
#include <filesystem>

using namespace korvex;

namespace {

struct Harness {
    fuzz::ScratchDrive scratch;
    std::unique_ptr<Machine> machine;
    std::filesystem::path start_folder = std::filesystem::current_path();

    Harness() {
        fuzz::NoHostPrograms();
        machine = Machine::StartForTest((scratch.Folder() / "console").string(), scratch.Drives());
        machine->SetVideoMode(VideoMode::Text);
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Harness& harness = *new Harness;
    Machine& machine = *harness.machine;
    for (const std::string& line : fuzz::Lines(fuzz::Text(data, size), 4)) {
        machine.RunCommandLine(line);
    }
    harness.scratch.RequireConfined(fuzz::Text(data, size));
    std::filesystem::current_path(harness.start_folder);
    (void)machine.Drives().ChangeDrive('C');
    (void)machine.Drives().ChangeFolder("\\");
    harness.scratch.Reset();
    return 0;
}
