#include "server/scripts/interpreter_table.h"

#include "common/write_form.h"
#include "platform/dos/dos_file.h"
#include "server/scripts/script_line.h"

#include <algorithm>

namespace korvex {

InterpreterTable ReadInterpreterTable(WriteFormReader& reader) {
    InterpreterTable table;
    while (!reader.AtEnd() && table.size() < kInterpreterEntries) {
        InterpreterEntry entry;
        entry.Word = reader.ReadString();
        entry.Program = reader.ReadString();
        table.push_back(std::move(entry));
    }
    return table;
}

InterpreterTable LoadInterpreterTable(DosDrives& drives, std::string_view work_folder) {
    const std::string path = std::string(work_folder) + std::string(kInterpreterTableFile);
    if (FileLength(drives, path) <= 0) {
        WriteWholeFile(drives, path, WriteFormLine().String("").String("").Text()).OrRaise();
        return {};
    }
    WriteFormReader reader = WriteFormReader::FromFile(drives, path);
    return ReadInterpreterTable(reader);
}

const InterpreterEntry* FindInterpreter(const InterpreterTable& table, std::string_view word) {
    const auto match = std::find_if(table.begin(), table.end(), [word](const auto& entry) {
        return SameIgnoringCase(entry.Word, word);
    });
    return match == table.end() ? nullptr : &*match;
}

} // namespace korvex
