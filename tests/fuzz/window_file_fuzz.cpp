// The browser's window file wandrer.hrp of any bytes on a scratch drive: adding a picked file
// writes it anew as exactly 40 well-formed records (each read back as written), with the picked
// file in the first free one, and left out only when none of the 40 is free.

#include "apps/wandr/wandr_window_file.h"
#include "common/window_file.h"
#include "common/write_form.h"
#include "platform/dos/dos_file.h"
#include "tests/fuzz/fuzz_input.h"
#include "tests/fuzz/scratch_drive.h"

#include <filesystem>
#include <fstream>

using namespace korvex;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const fuzz::ScratchDrive& scratch = *new fuzz::ScratchDrive;
    static const DosDrives& drives = *new DosDrives(scratch.Drives());
    const std::filesystem::path host = scratch.Root() / "wandrer.hrp";
    std::ofstream(host, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    const IconRecord picked{"PICK.TXT", "C:\\SUB\\PICK.TXT"};
    AddPickedFile(drives, picked.Label, picked.File);

    Result<std::string> bytes = ReadWholeFile(drives, "wandrer.hrp");
    fuzz::Require(bytes.Ok(), "the window file is written");
    WriteFormReader reader(bytes.Value());
    std::vector<IconRecord> records;
    try {
        records = ReadAllIconRecords(reader);
    } catch (const RunTimeError&) {
        fuzz::Require(false, "the window file reads as whole records");
    }
    fuzz::Require(records.size() == kIconRecords, "the window file has 40 records");
    fuzz::Require(FormatIconRecords(records) == bytes.Value(), "each record reads as written");
    const auto at = std::find(records.begin(), records.end(), picked);
    const bool full = at == records.end();
    if (full) {
        fuzz::Require(std::none_of(records.begin(), records.end(),
                                   [](const IconRecord& r) { return r.Empty(); }),
                      "the picked file is left out only when all 40 records are in use");
    } else {
        fuzz::Require(
            std::all_of(records.begin(), at, [](const IconRecord& r) { return !r.Empty(); }),
            "the picked file goes into the first free record");
    }
    std::filesystem::remove(host);
    return 0;
}
