#include "installer/component_list.h"

#include "common/dos_text.h"
#include "common/window_file_entries.h"
#include "common/write_form.h"
#include "installer/copy_file.h"
#include "installer/instro.h"
#include "installer/window_commands.h"
#include "platform/dos/dos_file.h"
#include "platform/machine.h"

namespace korvex {

namespace {

// One field lower-cased; a field past the end of the list reads as empty.
std::string ReadField(WriteFormReader& reader) {
    try {
        return LowerCase(reader.ReadString());
    } catch (const RunTimeError&) {
        return {};
    }
}

// A window's file lies in the installation folder: the first 8 characters of its name hold no
// path.
bool PlainWindowName(std::string_view window) {
    return WindowFileName(window).find_first_of("\\/:") == std::string::npos;
}

} // namespace

std::vector<ComponentRecord> ReadComponentList(std::string bytes) {
    WriteFormReader reader(std::move(bytes));
    std::vector<ComponentRecord> records;
    while (!reader.AtEnd()) {
        ComponentRecord record;
        record.command = ReadField(reader);
        record.first = ReadField(reader);
        record.second = ReadField(reader);
        record.third = ReadField(reader);
        records.push_back(std::move(record));
    }
    return records;
}

RecordAction ActionOf(const ComponentRecord& record) {
    if (record.first.empty()) {
        return RecordAction::Skipped;
    }
    if (record.command == "copy") {
        return RecordAction::Copy;
    }
    if (record.command == "addwin" && PlainWindowName(record.first)) {
        return RecordAction::AddWindow;
    }
    if (record.command == "addicon" && PlainWindowName(record.first)) {
        return RecordAction::AddIcon;
    }
    return RecordAction::Skipped;
}

void InstallComponents(Instro& instro) {
    DosDrives& drives = instro.machine.Drives();
    const int64_t length = FileLength(drives, kComponentList);
    if (length == 0) {
        (void)drives.DeleteFile(kComponentList);
    }
    if (length <= 0) {
        return;
    }
    Result<std::string> bytes = ReadWholeFile(drives, kComponentList);
    if (!bytes) {
        return; // an unreadable list counts as empty
    }
    for (const ComponentRecord& record : ReadComponentList(std::move(bytes).Value())) {
        switch (ActionOf(record)) {
        case RecordAction::Copy:
            (void)CopyFile(instro, record.first, instro.path + record.second);
            break;
        case RecordAction::AddWindow:
            AddWindow(instro, record.first);
            break;
        case RecordAction::AddIcon:
            AddIcon(instro, record.first, record.second, record.third);
            break;
        case RecordAction::Skipped:
            break;
        }
    }
}

} // namespace korvex
