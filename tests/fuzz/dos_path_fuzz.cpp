// DOS path resolution: every line a DOS path, resolved for an existing and for a new file and
// made the current folder. Whatever resolves lies inside the drive, links followed.

#include "platform/dos/dos_drives.h"
#include "tests/fuzz/fuzz_input.h"
#include "tests/fuzz/scratch_drive.h"

using namespace korvex;

namespace {

void ResolveInside(const fuzz::ScratchDrive& scratch, const DosDrives& drives,
                   const std::string& path, PathMustExist must_exist) {
    Result<std::string> host = drives.HostPath(path, must_exist);
    if (host) {
        fuzz::Require(scratch.Inside(host.Value()), "a resolved path lies inside the drive");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const fuzz::ScratchDrive& scratch = *new fuzz::ScratchDrive;
    DosDrives drives = scratch.Drives();
    for (const std::string& path : fuzz::Lines(fuzz::Text(data, size), 8)) {
        if (Result<DosPathParts> parts = ParseDosPath(path)) {
            FoldersFromRoot({"Sub"}, parts.Value());
        }
        ResolveInside(scratch, drives, path, PathMustExist::Yes);
        ResolveInside(scratch, drives, path, PathMustExist::No);
        if (drives.ChangeFolder(path)) {
            ResolveInside(scratch, drives, ".", PathMustExist::Yes);
        }
        drives.Exists(path);
    }
    return 0;
}
