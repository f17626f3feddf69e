// The records of a window file: read in order up to 40, written one line each, and the first
// free record taken for a new icon.

#include "common/window_file.h"
#include "common/write_form.h"
#include "tests/test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvex {
namespace {

// The text has exactly the form FormatIconRecords gives, so one string serves both as input and as
// expected output. Records(2) is "L1","f1.txt" and "L2","f2.txt", each line ended by CR LF.
std::string Records(int count, const std::string& label = "L") {
    std::string text;
    for (int i = 1; i <= count; ++i) {
        text += "\"" + label + std::to_string(i) + "\",\"f" + std::to_string(i) + ".txt\"\r\n";
    }
    return text;
}

TEST(WindowFileRecords, AreReadInOrderUpToFortyAndWrittenBackAsRead) {
    struct Case {
        std::string bytes;
        int limit;
        FirstRecord first;
        size_t records;
    } cases[] = {
        {Records(3), 40, FirstRecord::EndTestedFirst, 3},
        {Records(45), 40, FirstRecord::EndTestedFirst, 40},
        {Records(45), 99, FirstRecord::EndTestedFirst, 40},
        {Records(10), 4, FirstRecord::ReadBeforeEnd, 4},
        {"", 40, FirstRecord::EndTestedFirst, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes.size());
        WriteFormReader reader(c.bytes);
        const std::vector<IconRecord> records = ReadIconRecords(reader, c.limit, c.first);
        ASSERT_EQ(records.size(), c.records);
        // Numbering starts at 1, so equal text also shows that the first records were kept, in
        // file order. The row with 45 records and limit 99 still gives 40: a larger limit does not
        // lift the cap.
        EXPECT_EQ(FormatIconRecords(records), Records(static_cast<int>(c.records)));
    }
    // The same empty bytes gave no records and no error with EndTestedFirst. ReadBeforeEnd reads
    // an item before it tests for the end, so here the error comes out.
    WriteFormReader empty("");
    EXPECT_EQ(test::ErrorOf([&] { ReadIconRecords(empty, 40, FirstRecord::ReadBeforeEnd); }),
              ErrorCode::InputPastEnd);
}

TEST(WindowFileRecords, ANewIconTakesTheFirstFreeOfFortyRecords) {
    std::vector<IconRecord> records = {{"A", "a.txt"}, {}, {"C", "c.txt"}};
    ASSERT_TRUE(PutIconIntoList(records, {"N", "n.txt"}));
    ASSERT_EQ(records.size(), 40u);
    EXPECT_EQ(records[1], (IconRecord{"N", "n.txt"}));
    // The first call filled index 1 and padded the list to 40, so the next free record is index 3.
    ASSERT_TRUE(PutIconIntoList(records, {"M", "m.txt"}));
    EXPECT_EQ(records[3], (IconRecord{"M", "m.txt"}));

    std::vector<IconRecord> full(40, IconRecord{"F", "f.txt"});
    full.push_back({}); // a free record past the 40th does not count
    const std::vector<IconRecord> before = full;
    EXPECT_FALSE(PutIconIntoList(full, {"N", "n.txt"}));
    EXPECT_EQ(full, before);
}

} // namespace
} // namespace korvex
