// The write-form reader and every working-file reader built on it: pfad.dat, desktop.dat,
// zul.dat and the window files, each given the same bytes. Errors of the file are values the
// programs handle (error 62, 5, ...); anything else is a finding, and so is a window table that
// breaks its invariants after the boot's repair.

#include "common/write_form.h"
#include "server/boot/settings.h"
#include "server/windows/window_files.h"
#include "server/windows/window_table.h"
#include "tests/fuzz/fuzz_input.h"
#include "tests/server/window_invariants.h"

#include <algorithm>

using namespace korvex;

namespace {

template <class Read> void WithReader(std::string_view bytes, Read read) {
    WriteFormReader reader{std::string(bytes)};
    try {
        read(reader);
    } catch (const RunTimeError&) {
    }
}

void ReadItemsAsTheyCome(WriteFormReader& reader) {
    for (int item = 0; item < 1000 && !reader.AtEnd(); ++item) {
        switch (item % 3) {
        case 0:
            reader.ReadString();
            break;
        case 1:
            reader.ReadInteger();
            break;
        default:
            reader.ReadNumber();
        }
    }
}

void ReadAndRepairWindowTable(WriteFormReader& reader) {
    WindowTable table = ReadWindowTable(reader);
    RepairWindowTable(table);
    fuzz::Require(static_cast<bool>(test::WindowTableHolds(table, test::Geometry::Bounds)),
                  "a repaired window table keeps its invariants");
    FormatWindowTable(table);
}

void ReadWindowFileTables(WriteFormReader& reader) {
    WindowFileTable table = ReadWindowFileTable(reader);
    FindWindowFile(table, "Programme");
}

void EditIconRecords(WriteFormReader& reader) {
    std::vector<IconRecord> records = ReadAllIconRecords(reader);
    const size_t count = records.size();
    RemoveIconFromList(records, 1);
    fuzz::Require(records.size() == count, "removing an icon keeps the number of records");
    if (!records.empty()) {
        TakeIconFromList(records, records.back());
    }
    PutIconIntoList(records, {"Neu", "neu.exe"});
    FormatIconRecords(records);
}

// What the writer writes, the reader reads back: a string (its quotes turned into apostrophes)
// and an integer, on one line and on the next.
void WriteAndReadBack(std::string_view bytes) {
    std::string text(bytes.substr(0, 200));
    const auto number = static_cast<int64_t>(bytes.size()) - 100;
    WriteFormReader reader{WriteFormLine().String(text).Integer(number).Text() +
                           WriteFormLine().Integer(-number).String(text).Text()};
    std::replace(text.begin(), text.end(), '"', '\'');
    fuzz::Require(reader.ReadString() == text, "a written string reads back");
    fuzz::Require(reader.ReadInteger() == number, "a written integer reads back");
    fuzz::Require(reader.ReadInteger() == -number, "a written integer reads back");
    fuzz::Require(reader.ReadString() == text, "a written string reads back");
    fuzz::Require(reader.AtEnd(), "nothing is left after the items written");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes = fuzz::Text(data, size);
    WriteAndReadBack(bytes);
    WithReader(bytes, ReadItemsAsTheyCome);
    WithReader(bytes, [](WriteFormReader& reader) {
        Settings settings = ReadSettings(reader);
        EditLevelNumber(settings);
    });
    WithReader(bytes, ReadAndRepairWindowTable);
    WithReader(bytes, ReadWindowFileTables);
    WithReader(bytes, [](WriteFormReader& reader) {
        FormatWindowFileEntries(ReadAllWindowFileEntries(reader));
    });
    WithReader(bytes, [](WriteFormReader& reader) {
        ReadIconRecords(reader, kIconRecords, FirstRecord::ReadBeforeEnd);
    });
    WithReader(bytes, [](WriteFormReader& reader) {
        ReadIconRecords(reader, kIconRecords, FirstRecord::EndTestedFirst);
    });
    WithReader(bytes, EditIconRecords);
    return 0;
}
