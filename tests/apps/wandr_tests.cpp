// The file browser's pure parts: scroll bands and clamps, row picks, paths, the lists of a
// listing, type colours and the state file.

#include "apps/wandr/wandr_drawing.h"
#include "apps/wandr/wandr_listing.h"
#include "apps/wandr/wandr_navigation.h"
#include "apps/wandr/wandr_state_file.h"

#include <gtest/gtest.h>

#include <string>

namespace korvex {
namespace {

// The area (100, 50)-(300, 162): list area top 57, bottom 155, h = 98, a page of 12.25 rows.
const Rect kArea{100, 50, 300, 162};

WandrLists ListsWith(int files, int folders = 0) {
    std::string listing;
    for (int i = 1; i <= folders; ++i) {
        listing += "DIR" + std::to_string(i) + "\r\n";
    }
    for (int i = 1; i <= files; ++i) {
        listing += "F" + std::to_string(i) + ".TXT\r\n";
    }
    return SortListing(listing, "C:\\DATA\\");
}

TEST(WandrBands, EachBandScrollsItsColumnByARoundedPage) {
    struct Case {
        int x, y;
        ScrollOffsets before;
        int64_t folder, file;
        Redraw redraw;
    } cases[] = {
        {100, 51, {30, 30}, 18, 30, Redraw::Yes}, // folder up, top of the band
        {153, 57, {30, 30}, 18, 18, Redraw::Yes}, // both up, on the column rule
        {120, 155, {0, 0}, 12, 0, Redraw::Yes},   // folder down
        {120, 161, {0, 0}, 12, 0, Redraw::Yes},   // folder down, bottom of the band
        {154, 155, {0, 0}, 0, 12, Redraw::Yes},   // file down
        {300, 57, {30, 30}, 30, 18, Redraw::Yes}, // file up
        {153, 155, {0, 0}, 12, 12, Redraw::Yes},  // the column rule scrolls both
        {120, 50, {5, 5}, 5, 5, Redraw::No},      // on the upper rule's row above the band
        {120, 162, {5, 5}, 5, 5, Redraw::No},     // below the lower band
        {301, 57, {5, 5}, 5, 5, Redraw::No},      // right of the area
        {120, 100, {5, 5}, 5, 5, Redraw::No},     // in the rows
        {120, 57, {0, 0}, -12, 0, Redraw::Yes},   // negative until clamped
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        ScrollOffsets offsets = c.before;
        EXPECT_EQ(ScrollByBands(ListAreaOf(kArea), Click{c.x, c.y}, offsets), c.redraw);
        EXPECT_EQ(offsets.folder, c.folder);
        EXPECT_EQ(offsets.file, c.file);
    }
}

TEST(WandrBands, HalfPagesRoundToTheEvenNeighbour) {
    const ListArea list = ListAreaOf(Rect{0, 0, 200, 114}); // h = 100, a page of 12.5
    ScrollOffsets offsets;
    std::vector<int64_t> seen;
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(ScrollByBands(list, Click{100, 107}, offsets), Redraw::Yes);
        seen.push_back(offsets.file);
    }
    EXPECT_EQ(seen, (std::vector<int64_t>{12, 24, 36}));
    EXPECT_EQ(RowCount(list), 12);
    EXPECT_EQ(RowCount(ListAreaOf(Rect{0, 0, 200, 122})), 14); // h = 108: 13.5 rounds to 14
    EXPECT_EQ(RowCount(ListAreaOf(Rect{0, 100, 200, 10})), 0); // corners swapped
}

// 20 files and 12 rows: one page down shows files 13 to 20, the next the empty column after the
// last file, and a third goes no further.
TEST(WandrClamp, ThePagesDownEndAtTheFirstFreeEntry) {
    const ListArea list = ListAreaOf(Rect{0, 0, 200, 110}); // h = 96
    const WandrLists lists = ListsWith(20);
    ScrollOffsets offsets;
    std::vector<int64_t> seen;
    for (int i = 0; i < 3; ++i) {
        ScrollByBands(list, Click{100, 103}, offsets);
        ClampOffsets(offsets, lists);
        seen.push_back(offsets.file);
    }
    EXPECT_EQ(seen, (std::vector<int64_t>{12, 21, 21}));
}

// The clamp searches the whole list, so a folder of thousands of files scrolls to its end; a
// full list ends one past its last entry.
TEST(WandrClamp, EveryListSizeScrollsToItsEnd) {
    struct Case {
        int files, folders;
        int64_t file_offset, folder_offset;
        int64_t file_clamped, folder_clamped;
    } cases[] = {
        {0, 0, 7, 7, 1, 7},          {1500, 0, 99999, 99999, 1501, 28},
        {3999, 0, 5000, 0, 4000, 0}, {5000, 0, 2147483647LL, 0, 4001, 0},
        {0, 2000, 0, 5000, 0, 1001}, {10, 3, -40, -2147483648LL, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.files) + " files, " + std::to_string(c.folders) + " folders");
        const WandrLists lists = ListsWith(c.files, c.folders);
        ScrollOffsets offsets{c.folder_offset, c.file_offset};
        ClampOffsets(offsets, lists);
        EXPECT_EQ(offsets.file, c.file_clamped);
        EXPECT_EQ(offsets.folder, c.folder_clamped);
    }
}

TEST(WandrRows, RowsStartOnePixelBelowTheTop) {
    const ListArea list = ListAreaOf(kArea); // top 57, 12 rows
    struct Case {
        int y, row;
    } cases[] = {{57, 0}, {58, 1}, {65, 1}, {66, 2}, {153, 12}, {154, 0}, {155, 0}, {-9, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.y);
        EXPECT_EQ(RowAt(list, c.y), c.row);
    }
    EXPECT_TRUE(InFolderColumn(list, Click{153, 100}));
    EXPECT_FALSE(InFileColumn(list, Click{153, 100}));
    EXPECT_TRUE(InFileColumn(list, Click{154, 100}));
    EXPECT_FALSE(InFileColumn(list, Click{154, 156}));
}

TEST(WandrPaths, FolderEntriesLeadUpDownAndToDrives) {
    struct Case {
        const char *path, *entry, *after;
    } cases[] = {
        {"C:\\DOS\\UTIL", "[..]", "C:\\DOS"},
        {"C:\\DOS", "[..]", "C:"},
        {"C:", "[..]", "C:"},
        {"C:\\", "[..]", "C:\\"},
        {"", "[..]", ""},
        {"ABCDE", "[..]", "ABCDE"},
        {"C:\\", "DOS", "C:\\DOS"},
        {"C:", "DOS", "C:\\DOS"},
        {"", "DOS", "\\DOS"},
        {"C:\\DOS\\UTIL", "[A:]", "A:"},
        {"A:", "GAMES", "A:\\GAMES"},
        {"C:\\", "[ABC]", "C:\\[ABC]"},
        {"C:\\", "README", "C:\\README"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " " + c.entry);
        EXPECT_EQ(PathAfterFolderClick(c.path, c.entry), c.after);
    }
    EXPECT_EQ(ListingPathOf(""), "\\");
    EXPECT_EQ(ListingPathOf("D:"), "D:\\");
    EXPECT_EQ(ListingPathOf("C:\\"), "C:\\");
    EXPECT_EQ(ListingCommand("C:\\DOS\\"), "dir C:\\DOS\\*.* /b /on >wandr.dat");
}

// Only a DOS path without blanks and switches goes onto the listing's command line.
TEST(WandrListing, OnlyPlainDosPathsAreListed) {
    struct Case {
        const char* path;
        bool listable;
    } cases[] = {
        {"C:\\", true},        {"\\", true},
        {"D:\\GAMES\\", true}, {"C:\\..\\..\\etc\\", true},
        {"C:\\A B\\", false},  {"C:\\x/s\\", false},
        {"C:\\a>b\\", false},  {"C:\\a|b\\", false},
        {"1:\\", false},       {"C:\\*\\", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(ListablePath(c.path), c.listable);
    }
}

TEST(WandrListing, NamesWithADotAreFilesAndTheDrivesFollowTheFolders) {
    const WandrLists lists =
        SortListing("AUTOEXEC.BAT\r\nDOS\r\n\r\nOLD.BAK\r\nREADME\nZ.TXT", "C:\\DOS\\");
    EXPECT_EQ(lists.folders[0], "[..]");
    EXPECT_EQ(lists.folders[1], "DOS");
    EXPECT_EQ(lists.folders[2], "README");
    EXPECT_EQ(lists.folders[3], "[A:]");
    EXPECT_EQ(lists.folders[28], "[Z:]");
    EXPECT_EQ(lists.folders[29], "");
    EXPECT_EQ(lists.files[0], "AUTOEXEC.BAT");
    EXPECT_EQ(lists.files[1], "OLD.BAK");
    EXPECT_EQ(lists.files[2], "Z.TXT");
    EXPECT_EQ(lists.files[3], "");

    const WandrLists root = SortListing("", "C:\\");
    EXPECT_EQ(root.folders[0], "[A:]");
    EXPECT_EQ(root.folders[25], "[Z:]");
}

// Listings longer than the lists fill them and drop the rest; the drive entries keep their room.
TEST(WandrListing, LongListingsNeverWritePastTheLists) {
    const WandrLists lists = ListsWith(5000, 2000);
    ASSERT_EQ(lists.files.size(), 4000u);
    ASSERT_EQ(lists.folders.size(), 1000u);
    EXPECT_EQ(lists.files.back(), "F4000.TXT");
    EXPECT_EQ(lists.folders[0], "[..]");
    EXPECT_EQ(lists.folders[973], "DIR973");
    EXPECT_EQ(lists.folders[974], "[A:]");
    EXPECT_EQ(lists.folders[999], "[Z:]");
}

TEST(WandrDrawing, TypeColoursComeFromTheLastFourCharacters) {
    struct Case {
        const char* name;
        int colour;
    } cases[] = {
        {"CONFIG.SYS", 4}, {"X.CAB", 4},          {"win.ini", 4},       {"AUTOEXEC.BAT", 10},
        {"A.EXE", 10},     {"C.Com", 10},         {"LIESMICH.TXT", 15}, {"B.DOC", 15},
        {"READ.1ST", 15},  {"MUNO.DAT", 15},      {"PIC.PCX", 11},      {"A.BMP", 11},
        {"A.JPG", 11},     {"A.GIF", 11},         {"A.PIC", 11},        {"A.GEM", 11},
        {"A.CUT", 11},     {"A.BLP", 11},         {"A.BLD", 11},        {"GAME.BAS", 13},
        {"X.PAS", 13},     {"OLD.BAK", 0},        {"A.B", 0},           {"SYS", 0},
        {".sys", 4},       {"ARCHIVE.TXT.GZ", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TypeColour(c.name), c.colour);
    }
}

TEST(WandrStateFile, ReadsBackWhatItWritesAndTheStartStateOtherwise) {
    const WandrState state{"C:\\DOS", {3, 4012}};
    EXPECT_EQ(FormatStateFile(state), "\"C:\\DOS\",3,4012\r\n");
    struct Case {
        const char* bytes;
        const char* path;
        int64_t folder, file;
    } cases[] = {
        {"\"C:\\DOS\",3,4012\r\n", "C:\\DOS", 3, 4012},
        {"\"D:\",0,12", "D:", 0, 12},
        {"\"\",0,0\r\n", "", 0, 0},
        {"\"C:\\DOS\",3\r\n", "", 0, 0}, // cut short
        {"", "", 0, 0},
        {"\"C:\\a>b\",1,1\r\n", "", 0, 0},                        // no DOS path
        {"\"C:\\..\\..\\etc\",1,2\r\n", "C:\\..\\..\\etc", 1, 2}, // the path layer confines it
        {"\"C:\\\",x,-5\r\n", "C:\\", 0, -5},                     // the clamp mends the offsets
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        const WandrState read = ParseStateFile(c.bytes);
        EXPECT_EQ(read.path, c.path);
        EXPECT_EQ(read.offsets.folder, c.folder);
        EXPECT_EQ(read.offsets.file, c.file);
    }
}

// The state file is written in place: a write killed before the file is cut to its new length
// leaves the new bytes over the rest of the old ones. That still reads as the new state, since
// the state is the first line and the new bytes end with theirs.
TEST(WandrStateFile, ANewStateOverTheRestOfALongerOldOneReadsAsTheNewState) {
    const WandrState old_states[] = {
        {"C:\\DOS\\UTIL\\DEEP", {120, 4000}}, {"D:\\GAMES", {0, 12}}, {"C:\\DOS", {3, 0}}};
    const WandrState new_states[] = {{"", {0, 0}}, {"C:\\", {3, 1}}, {"C:\\DOS", {0, 7}}};
    for (const WandrState& old_state : old_states) {
        for (const WandrState& new_state : new_states) {
            const std::string old_bytes = FormatStateFile(old_state);
            const std::string new_bytes = FormatStateFile(new_state);
            if (new_bytes.size() >= old_bytes.size()) {
                continue;
            }
            SCOPED_TRACE(new_bytes + " over " + old_bytes);
            const WandrState read = ParseStateFile(new_bytes + old_bytes.substr(new_bytes.size()));
            EXPECT_EQ(read.path, new_state.path);
            EXPECT_EQ(read.offsets.folder, new_state.offsets.folder);
            EXPECT_EQ(read.offsets.file, new_state.offsets.file);
        }
    }
}

} // namespace
} // namespace korvex
