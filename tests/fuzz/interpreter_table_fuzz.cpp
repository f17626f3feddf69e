// interpre.dat: any bytes, read as the script run reads them from the system folder. The table
// holds at most 100 entries, a cut-short entry raises only the run-time error of input past the
// end, and every word stored is found again (the first entry of that word, whatever its case).

#include "common/write_form.h"
#include "platform/error.h"
#include "server/scripts/interpreter_table.h"
#include "server/scripts/script_line.h"
#include "tests/fuzz/fuzz_input.h"
#include "tests/fuzz/scratch_drive.h"

#include <string>

using namespace korvex;

namespace {

void RequireTableHolds(const InterpreterTable& table) {
    fuzz::Require(table.size() <= kInterpreterEntries, "at most 100 entries are stored");
    for (const InterpreterEntry& entry : table) {
        const InterpreterEntry* found = FindInterpreter(table, entry.Word);
        fuzz::Require(found != nullptr && SameIgnoringCase(found->Word, entry.Word) &&
                          found <= &entry,
                      "a stored word is found at its first entry");
    }
}

struct Harness {
    fuzz::ScratchDrive scratch;
    std::unique_ptr<DosDrives> drives = std::make_unique<DosDrives>(scratch.Drives());
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Harness& harness = *new Harness;
    const std::string bytes(fuzz::Text(data, size));
    try {
        WriteFormReader reader(bytes);
        RequireTableHolds(ReadInterpreterTable(reader));
    } catch (const RunTimeError& error) {
        fuzz::Require(error.Code() == ErrorCode::InputPastEnd, "only a cut-short entry fails");
    }
    // The same bytes as the system folder's file; an empty one is written anew, empty.
    harness.scratch.Folder().Write("c/zul/interpre.dat", bytes);
    try {
        const InterpreterTable table = LoadInterpreterTable(*harness.drives, "C:\\ZUL\\");
        RequireTableHolds(table);
        fuzz::Require(!bytes.empty() || table.empty(), "an empty file gives an empty table");
    } catch (const RunTimeError& error) {
        fuzz::Require(error.Code() == ErrorCode::InputPastEnd, "only a cut-short entry fails");
    }
    fuzz::Require(!bytes.empty() ||
                      harness.scratch.Folder().Read("c/zul/interpre.dat") == "\"\",\"\"\r\n",
                  "an empty file is written anew with one empty entry");
    fuzz::Require(harness.scratch.Guard().Untouched(), "nothing beside the drive changes");
    return 0;
}
