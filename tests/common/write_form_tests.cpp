/*
 * Checks the text form of comma-separated items in both directions: WriteFormReader takes items
 * from bytes one after another, and WriteFormLine builds one line of them. The reader's tests feed
 * it fixed bytes and compare items, numbers and raised errors, while the writer's tests also read
 * the written line back. The reader keeps its place between calls, so each test asks for items in
 * the order they stand. The last test reads from a real file, through a temporary folder mapped as
 * drive C.
 */
#include "common/write_form.h"
#include "platform/dos/dos_drives.h"
#include "tests/test_support.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

namespace korvex {
namespace {

namespace fs = std::filesystem;

using test::ErrorOf;

// Reads string items until AtEnd, then checks that one more read raises error 62.
std::vector<std::string> ReadAllStrings(const std::string& bytes) {
    WriteFormReader reader(bytes);
    std::vector<std::string> items;
    while (!reader.AtEnd()) {
        items.push_back(reader.ReadString());
    }
    EXPECT_EQ(ErrorOf([&] { reader.ReadString(); }), ErrorCode::InputPastEnd);
    return items;
}

TEST(WriteFormReader, ReadsItemsAsTheWriteFormDefines) {
    struct Case {
        std::string bytes;
        std::vector<std::string> items;
    };
    // A line end separates items just as a comma does, and blanks around an item are dropped.
    // Inside quotes, commas, blanks and line ends belong to the item. Text between a closing quote
    // and the next separator is lost: "a" junk,b gives a and b. A comma at the very end still owes
    // one empty item, but a final line end owes none.
    const Case cases[] = {
        {"400,190,500,195,1,\"X\"\r\n", {"400", "190", "500", "195", "1", "X"}},
        {"\"a,b\",\"c\"\r\n", {"a,b", "c"}},
        {"  \"x\"  ,  y z  ,\tw\r\n", {"x", "y z", "w"}},
        {"1,,3\r\n", {"1", "", "3"}},
        {"\"a\" junk,b\r\n", {"a", "b"}},
        {"\"a\"x\r\nb\r\n", {"a", "b"}},
        {"a\nb", {"a", "b"}},
        {"\"\",\"\"\r\n\"\",\"\"\r\n", {"", "", "", ""}},
        {"copy,spiel.exe,,\r\naddwin,spiele,,\r\n",
         {"copy", "spiel.exe", "", "", "addwin", "spiele", "", ""}},
        {"a,b,", {"a", "b", ""}},
        {"\"unterminated", {"unterminated"}},
        {"\"over\r\ntwo lines\",x\r\n", {"over\r\ntwo lines", "x"}},
        {"a\rb\r", {"a", "b"}},
        {std::string("\x1a\x14,\"q\x1ar\"\r\n"), {"\x1a\x14", "q\x1ar"}},
        {"\x81"
         "ber,\"Gr\x94\xe1"
         "e\"\r\n",
         {"\x81"
          "ber",
          "Gr\x94\xe1"
          "e"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.bytes));
        EXPECT_EQ(ReadAllStrings(c.bytes), c.items);
    }
}

TEST(WriteFormReader, ReadsDesktopRecordWithNumbersAndString) {
    WriteFormReader reader("400,190,500,195,1,\"X\"\r\n0,0,0,0,0,\"\"\r\n");
    const int expected[] = {400, 190, 500, 195, 1};
    for (int value : expected) {
        EXPECT_EQ(reader.ReadInteger(), value);
    }
    EXPECT_EQ(reader.ReadString(), "X");
    EXPECT_FALSE(reader.AtEnd());
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(reader.ReadInteger(), 0);
    }
    // A quoted empty string is an item of its own and reads without an error, unlike a read past
    // the end.
    EXPECT_EQ(reader.ReadString(), "");
    EXPECT_TRUE(reader.AtEnd());
}

TEST(WriteFormReader, EmptyInputRaisesInputPastEndOnFirstRead) {
    for (const char* bytes : {"", "   "}) {
        SCOPED_TRACE(bytes);
        WriteFormReader reader(bytes);
        EXPECT_TRUE(reader.AtEnd());
        EXPECT_EQ(ErrorOf([&] { reader.ReadInteger(); }), ErrorCode::InputPastEnd);
    }
    EXPECT_TRUE(WriteFormReader(" \r\n\t\n").AtEnd());
    // The comma after the blank line means an item is still to come, even though it is empty.
    EXPECT_FALSE(WriteFormReader(" \r\n,").AtEnd());
}

TEST(WriteFormReader, ReadsNumbersAsBasicDoes) {
    struct Case {
        const char* item;
        double number;
        int32_t integer;
    };
    // Integers round halves to the even neighbour: 2.5 gives 2, 3.5 gives 4. Only the leading
    // numeric part counts, so 12abc is 12 and abc is 0, and D marks an exponent like E. Values out
    // of range stop at the limits of the type instead of wrapping or raising.
    const Case cases[] = {
        {"12", 12, 12},
        {"-7", -7, -7},
        {"+3", 3, 3},
        {"2.5", 2.5, 2},
        {"3.5", 3.5, 4},
        {"-2.5", -2.5, -2},
        {"0.5", 0.5, 0},
        {"1.5", 1.5, 2},
        {".5", 0.5, 0},
        {"abc", 0, 0},
        {"", 0, 0},
        {"-", 0, 0},
        {"12abc", 12, 12},
        {"1E3", 1000, 1000},
        {"1.5D1", 15, 15},
        {"2e-1", 0.2, 0},
        {"\"42\"", 42, 42},
        {"99999999999", 99999999999.0, INT_MAX},
        {"-1e400", -1.7976931348623157e308, INT_MIN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        // Each read uses up its item, so the two checks need a reader each; one item ends at a
        // line end, the other at a comma. For the empty item a lone line end still reads as 0.
        EXPECT_DOUBLE_EQ(WriteFormReader(std::string(c.item) + "\r\n").ReadNumber(), c.number);
        EXPECT_EQ(WriteFormReader(std::string(c.item) + ",9").ReadInteger(), c.integer);
    }
}

TEST(WriteFormLine, WritesItemsAndReadsBack) {
    const std::string text = WriteFormLine()
                                 .String("C:\\zul")
                                 .String("2")
                                 .String("")
                                 .Integer(0)
                                 .Integer(-40)
                                 .String(" a, b ")
                                 .Text();
    EXPECT_EQ(text, "\"C:\\zul\",\"2\",\"\",0,-40,\" a, b \"\r\n");
    WriteFormReader reader(text);
    EXPECT_EQ(reader.ReadString(), "C:\\zul");
    // The item was written in quotes with String, yet it reads as a number: quotes do not fix an
    // item's type.
    EXPECT_EQ(reader.ReadInteger(), 2);
    EXPECT_EQ(reader.ReadString(), "");
    EXPECT_EQ(reader.ReadInteger(), 0);
    EXPECT_EQ(reader.ReadInteger(), -40);
    EXPECT_EQ(reader.ReadString(), " a, b ");
    EXPECT_TRUE(reader.AtEnd());
    EXPECT_EQ(WriteFormLine().Integer(1).Integer(0).Integer(14).Text(), "1,0,14\r\n");
}

TEST(WriteFormLine, QuoteInsideAStringCannotShiftTheItemsAfterIt) {
    const std::string text = WriteFormLine().String("say \"hi\", then").String("next").Text();
    WriteFormReader reader(text);
    // Double quotes are written as single ones. Left as they were, the quote before hi would close
    // the item, the rest up to the comma would be dropped, and the second read would start at
    // "then" instead of "next".
    EXPECT_EQ(reader.ReadString(), "say 'hi', then");
    EXPECT_EQ(reader.ReadString(), "next");
    EXPECT_TRUE(reader.AtEnd());
}

TEST(WriteFormReader, FromFileReadsTheFileOrRaisesItsError) {
    std::string pattern = (fs::temp_directory_path() / "korvex-form-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so pattern then holds the real folder name.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path root = fs::canonical(pattern);
    // The temporary stream closes at the end of this statement, so the bytes are on disk before
    // the reader opens the file.
    std::ofstream(root / "ZUL.DAT", std::ios::binary) << "\"Spiele\",\"spiele.hrp\"";
    std::array<std::string, 26> roots;
    // The index is the drive letter less 'A', so C is 2; the other 25 roots stay empty.
    roots['C' - 'A'] = root.string();
    const DosDrives drives = DosDrives::WithDrives(roots);

    WriteFormReader reader = WriteFormReader::FromFile(drives, "zul.dat");
    EXPECT_EQ(reader.ReadString(), "Spiele");
    EXPECT_EQ(reader.ReadString(), "spiele.hrp");
    EXPECT_TRUE(reader.AtEnd());
    EXPECT_EQ(ErrorOf([&] { WriteFormReader::FromFile(drives, "desktop.dat"); }),
              ErrorCode::FileNotFound);
    // A missing folder on the way gives a different error from a missing file in a folder that
    // exists.
    EXPECT_EQ(ErrorOf([&] { WriteFormReader::FromFile(drives, "no\\desktop.dat"); }),
              ErrorCode::PathNotFound);
    fs::remove_all(root);
}

} // namespace
} // namespace korvex
