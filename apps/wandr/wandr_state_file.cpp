#include "apps/wandr/wandr_state_file.h"

#include "common/write_form.h"
#include "platform/dos/dos_drives.h"
#include "platform/dos/dos_file.h"

namespace korvex {

std::string FormatStateFile(const WandrState& state) {
    return WriteFormLine()
        .String(state.path)
        .Integer(state.offsets.folder)
        .Integer(state.offsets.file)
        .Text();
}

WandrState ParseStateFile(std::string bytes) {
    WriteFormReader reader(std::move(bytes));
    WandrState state;
    try {
        state.path = reader.ReadString();
        state.offsets.folder = reader.ReadInteger();
        state.offsets.file = reader.ReadInteger();
    } catch (const RunTimeError&) {
        return {}; // read past the end: not a whole state
    }
    if (!state.path.empty() && !ParseDosPath(state.path).Ok()) {
        return {};
    }
    return state;
}

WandrState ReadStateFile(const DosDrives& drives) {
    Result<std::string> bytes = ReadWholeFile(drives, kStateFile);
    return bytes ? ParseStateFile(std::move(bytes).Value()) : WandrState{};
}

void WriteStateFile(const DosDrives& drives, const WandrState& state) {
    // The browser's error policy: a failed write is passed over and the run ends normally. The
    // state is rewritten at every click, as the games' state files are, so it is written in
    // place without a flush: a crash loses at most that click's scrolling or folder.
    static_cast<void>(
        WriteWholeFile(drives, kStateFile, FormatStateFile(state), WholeFileWrite::Scratch).Ok());
}

} // namespace korvex
