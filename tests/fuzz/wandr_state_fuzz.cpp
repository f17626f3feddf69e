// C:\wandr2.dat: any bytes are a state (a path that is empty or a DOS path, two offsets), a
// state survives its own file, and the lists built for its path, through the command
// interpreter on a scratch drive, read and write nothing beside the drive and show no name from
// beside it.

#include "apps/wandr/wandr_listing.h"
#include "apps/wandr/wandr_state_file.h"
#include "platform/dos/dos_drives.h"
#include "platform/machine.h"
#include "tests/fuzz/fuzz_input.h"
#include "tests/fuzz/scratch_drive.h"

#include <algorithm>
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
    const WandrState state = ParseStateFile(std::string(fuzz::Text(data, size)));
    fuzz::Require(state.path.empty() || ParseDosPath(state.path).Ok(),
                  "the state's path is empty or a DOS path");
    const WandrState again = ParseStateFile(FormatStateFile(state));
    fuzz::Require(again.path == state.path && again.offsets.folder == state.offsets.folder &&
                      again.offsets.file == state.offsets.file,
                  "a state survives its own file");

    const WandrLists lists = BuildLists(machine, state.path);
    fuzz::Require(
        std::none_of(lists.folders.begin(), lists.folders.end(), test::Sentinel::NameOfItsOwn) &&
            std::none_of(lists.files.begin(), lists.files.end(), test::Sentinel::NameOfItsOwn),
        "the lists show no name from beside the drive");
    WriteStateFile(machine.Drives(), state);
    fuzz::Require(harness.scratch.Guard().Untouched(), "nothing beside the drive changes");
    fuzz::Require(!std::filesystem::exists(harness.scratch.Root() / "wandr.dat"),
                  "the listing file is deleted after the build");
    std::filesystem::current_path(harness.start_folder);
    (void)machine.Drives().ChangeDrive('C');
    (void)machine.Drives().ChangeFolder("\\");
    harness.scratch.Reset();
    return 0;
}
