// MAZO as the server runs it: separate processes that share one console, each handling one event;
// the picture is looked at in a shot of the console, the labyrinth in labyrint.dat.

#include "common/screen.h"
#include "common/vector_font.h"
#include "platform/console/console_file.h"
#include "platform/video/indexed_png.h"
#include "platform/video/shots.h"
#include "tests/process_runner.h"
#include "tests/server/zul_folder.h"
#include "tests/test_support.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <span>
#include <sstream>
#include <string>
#include <vector>

namespace korvex {
namespace {

constexpr int kDesktop = 5;                       // what lies under the window before MAZO draws
constexpr int kX1 = 14, kY1 = 26;                 // the area's top-left corner
constexpr const char* kPos = "14,26,118,138\r\n"; // the inside of the medium's script window

// A labyrinth as it looks on the map: one string per row y, character x - 1 for column x.
using Rows = std::vector<std::string>;

// labyrint.dat for a picture: line k holds column k, row 1 first.
std::string FileFromRows(const Rows& rows) {
    std::string text;
    for (size_t x = 0; x < 20; ++x) {
        for (size_t y = 0; y < 20; ++y) {
            text += rows[y][x];
        }
        text += "\r\n";
    }
    return text;
}

// The player at (3, 3) facing east: a wall at the left of the first square ahead, a side
// corridor at its right whose wall stands one further, a side corridor at the left of the second
// square, a wall at its right, and the corridor closed three squares ahead.
Rows Corridor(char player = '3') {
    Rows rows = {
        "********************",
        "*   *              *",
        "*    *             *",
        "*  * *             *",
    };
    while (rows.size() < 19) {
        rows.push_back("*                  *");
    }
    rows.push_back("********************");
    rows[2][2] = player;
    return rows;
}

Rows Moved(Rows rows, int from_x, int from_y, int to_x, int to_y, char digit) {
    rows[from_y - 1][from_x - 1] = ' ';
    rows[to_y - 1][to_x - 1] = digit;
    return rows;
}

// The picture MAZO should leave, drawn here with the screen's own lines and boxes: the desktop,
// the area in black, then what the case adds.
class Picture {
public:
    Picture() : m_pixels(kVideoBytes, kDesktop), m_screen(Span()) {
        m_screen.FillBox(kX1, kY1, 118, 138, 0);
    }
    Picture& Line(int ax, int ay, int bx, int by) {
        m_screen.Line(kX1 + ax, kY1 + ay, kX1 + bx, kY1 + by, 10);
        return *this;
    }
    Picture& Box(int ax, int ay, int bx, int by) {
        m_screen.Box(kX1 + ax, kY1 + ay, kX1 + bx, kY1 + by, 10, Fill::No);
        return *this;
    }
    Picture& Caption(const std::string& text) {
        DrawText(m_screen, text, kX1 + 2, kY1 + 103, 8);
        DrawText(m_screen, text, kX1 + 1, kY1 + 102, 11);
        return *this;
    }
    Picture& Map(const Rows& rows) {
        for (int i = 1; i <= 21; ++i) {
            for (int j = 1; j <= 21; ++j) {
                char square = i <= 20 && j <= 20 ? rows[j - 1][i - 1] : ' ';
                int colour = square == '*' ? 12 : (square >= '1' && square <= '4' ? 11 : 0);
                m_screen.SetPoint(kX1 + 40 + i, kY1 + 40 + j, colour);
            }
        }
        return *this;
    }
    // The corridor's pieces as the player at (3, 3) facing east sees them.
    Picture& CorridorView() {
        // The left wall at depth 1.
        Line(0, 0, 20, 20).Line(0, 100, 20, 80).Line(20, 20, 20, 80).Line(0, 0, 0, 100);
        // The opening at the right, depth 1.
        Line(100, 20, 80, 20).Line(100, 80, 80, 80).Line(80, 20, 80, 80);
        // The opening at the left, depth 2; the wall at the right, depth 2; the front wall at 3.
        Box(20, 40, 40, 60);
        Line(80, 20, 60, 40).Line(80, 80, 60, 60).Line(80, 20, 80, 80).Line(60, 40, 60, 60);
        return Box(40, 40, 60, 60);
    }
    const std::vector<uint8_t>& Pixels() const { return m_pixels; }

private:
    std::span<uint8_t, kVideoBytes> Span() {
        return std::span<uint8_t, kVideoBytes>(m_pixels.data(), kVideoBytes);
    }

    std::vector<uint8_t> m_pixels;
    Screen m_screen;
};

// "" when the shot shows the picture, else the first pixel that differs.
std::string Difference(const std::vector<uint8_t>& shot, const std::vector<uint8_t>& expected) {
    if (shot.size() != expected.size()) {
        return "a shot of " + std::to_string(shot.size()) + " pixels";
    }
    for (size_t i = 0; i < shot.size(); ++i) {
        if (shot[i] != expected[i]) {
            std::ostringstream text;
            text << "pixel " << i % kScreenWidth << "," << i / kScreenWidth << " is "
                 << int{shot[i]} << ", not " << int{expected[i]};
            return text.str();
        }
    }
    return "";
}

class MazoRuns : public ::testing::Test {
protected:
    test::TempFolder folder;

    void SetUp() override {
        std::filesystem::create_directories(folder / "c/games");
        folder.Write("c/games/pos.dat", kPos);
    }
    int Mazo(const std::string& tail, std::map<std::string, std::string> settings = {}) {
        settings["KORVEX_CONSOLE"] = (folder / "console").string();
        settings["KORVEX_DRIVE_C"] = (folder / "c").string();
        settings.emplace("KORVEX_CLOCK", "12:00:00");
        return test::RunProcess({test::DistProgram("mazo.exe"), tail}, settings, folder / "c/games",
                                folder / "stderr");
    }
    // Runs a callback on the console of the runs so far.
    void WithConsole(const std::function<void(ConsoleState&)>& use) {
        auto mapped = MapConsole((folder / "console").string());
        ASSERT_TRUE(mapped.Ok());
        use(*mapped.Value().state);
        UnmapConsole(mapped.Value().state);
    }
    // A fresh console in the graphics mode, showing the desktop colour everywhere.
    void PaintDesktop() {
        if (!folder.Exists("console")) {
            folder.Write("c/games/labyrint.dat", "");
            ASSERT_EQ(Mazo("  DRAW"), 0); // enters the graphics mode
        }
        WithConsole([](ConsoleState& console) {
            std::memset(console.video, kDesktop, sizeof console.video);
        });
    }
    // A shot of the console, as `korvex shot` writes one, read back as colour numbers.
    std::vector<uint8_t> Shot(const std::string& name) {
        std::vector<uint8_t> pixels;
        WithConsole([&](ConsoleState& console) {
            ASSERT_TRUE(WriteShot(console, (folder / "shots").string(), name, nullptr).Ok());
        });
        auto image = ReadIndexedPng((folder / ("shots/" + name + ".png")).string());
        return image ? image->pixels : pixels;
    }
    std::string Labyrinth() { return folder.Read("c/games/labyrint.dat"); }
};

// Facing south from (3, 3): the left is west, the right east, where (4, 4) is a wall.
void SouthView(Picture& p) {
    p.Caption("Planquadrat: (3/3)");
    p.Line(100, 0, 80, 20).Line(100, 100, 80, 80).Line(100, 0, 100, 100).Line(80, 20, 80, 80);
}

TEST_F(MazoRuns, DrawPlaysTheClickDrawsTheViewAndWritesTheLabyrinth) {
    struct Case {
        const char* what;
        Rows before;
        std::string cursor;
        Rows after;
        std::function<void(Picture&)> picture;
    } cases[] = {
        {"a click outside the field only redraws", Corridor(), "200,150", Corridor(),
         [](Picture& p) { p.Caption("Planquadrat: (3/3)").CorridorView(); }},
        {"forward", Corridor(), "64,36", Moved(Corridor(), 3, 3, 4, 3, '3'),
         [](Picture& p) {
             // From (4, 3): (5, 4) free at the left with (6, 4) beyond, the wall (5, 2) at
             // the right, (6, 3) two ahead.
             p.Caption("Planquadrat: (4/3)");
             p.Line(0, 20, 20, 20).Line(0, 80, 20, 80).Line(20, 20, 20, 80);
             p.Line(100, 0, 80, 20).Line(100, 100, 80, 80).Line(100, 0, 100, 100);
             p.Line(80, 20, 80, 80).Box(20, 20, 80, 80);
         }},
        {"forward into a wall", Moved(Corridor(), 3, 3, 5, 3, '3'), "64,36",
         Moved(Corridor(), 3, 3, 5, 3, '3'),
         [](Picture& p) { p.Caption("Planquadrat: (5/3)").Box(0, 0, 100, 100); }},
        {"back", Corridor(), "64,116", Moved(Corridor(), 3, 3, 2, 3, '3'),
         [](Picture& p) {
             // From (2, 3): (3, 4) free at the left with the wall (4, 4) beyond, which is also
             // beside the second square; at the right (3, 2) and (4, 2) free, (5, 2) beyond.
             p.Caption("Planquadrat: (2/3)");
             p.Line(0, 20, 20, 20).Line(0, 80, 20, 80).Line(20, 20, 20, 80);
             p.Line(20, 20, 40, 40).Line(20, 80, 40, 60).Line(20, 20, 20, 80).Line(40, 40, 40, 60);
             p.Box(60, 40, 80, 60);
         }},
        {"turn left, to face south", Corridor(), "24,76", Corridor('2'), SouthView},
        {"turn right, to face north", Corridor(), "104,76", Corridor('4'),
         [](Picture& p) {
             // North of (3, 3): (3, 2) free, (3, 1) the border; the left is east, (4, 2) free
             // with the border beyond, the right west, (2, 2) free with the border beyond.
             p.Caption("Planquadrat: (3/3)");
             p.Line(0, 20, 20, 20).Line(0, 80, 20, 80).Line(20, 20, 20, 80);
             p.Line(100, 20, 80, 20).Line(100, 80, 80, 80).Line(80, 20, 80, 80);
             p.Box(20, 20, 80, 80);
         }},
        {"the corner the left turn shares with forward", Corridor(), "39,51", Corridor('2'),
         SouthView},
        {"the map, under the view's lines", Corridor(), "64,76", Corridor(),
         [](Picture& p) { p.Map(Corridor()).Caption("Karte").CorridorView(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PaintDesktop();
        folder.Write("c/games/labyrint.dat", FileFromRows(c.before));
        folder.Write("c/games/cursor.dat", c.cursor + "\r\n");
        ASSERT_EQ(Mazo("  DRAW"), 0) << folder.Read("stderr");
        EXPECT_EQ(Labyrinth(), FileFromRows(c.after));
        Picture expected;
        c.picture(expected);
        EXPECT_EQ(Difference(Shot("draw"), expected.Pixels()), "");
        EXPECT_FALSE(folder.Exists("c/games/answer.dat"));
    }
}

TEST_F(MazoRuns, InitWritesANewLabyrinthAndDrawsNothing) {
    // A virtual clock that stands still (set up by the run that makes the console) reads the
    // same for every reseeding of the build.
    ASSERT_EQ(Mazo("  init", {{"KORVEX_CLOCK_STEP_MS", "0"}}), 0);
    std::string text = Labyrinth();
    ASSERT_EQ(text.size(), 20u * 22);
    std::vector<std::string> lines = test::Lines(text);
    ASSERT_EQ(lines.size(), 20u);
    for (size_t k = 0; k < 20; ++k) {
        SCOPED_TRACE(k + 1);
        ASSERT_EQ(lines[k].size(), 21u);
        EXPECT_EQ(lines[k].back(), '\r');
        EXPECT_EQ(lines[k].front(), '*');
        EXPECT_EQ(lines[k][19], '*');
        if (k == 0 || k == 19) {
            EXPECT_EQ(lines[k].substr(0, 20), std::string(20, '*'));
        }
    }
    EXPECT_EQ(lines[2][2], '3');
    // The walls the odd rows' draws make (even columns) differ from column to column, and so do
    // those of the odd columns' draws: the build did not draw the same pair again and again.
    std::string odd_rows, odd_columns;
    for (size_t a = 1; a < 19; a += 2) {
        for (size_t b = 2; b < 19; b += 2) {
            odd_rows += lines[a][b];
            odd_columns += lines[b][a];
        }
    }
    EXPECT_NE(odd_rows.find('*'), std::string::npos) << odd_rows;
    EXPECT_NE(odd_rows.find(' '), std::string::npos) << odd_rows;
    EXPECT_NE(odd_columns.find('*'), std::string::npos) << odd_columns;
    EXPECT_NE(odd_columns.find(' '), std::string::npos) << odd_columns;

    PaintDesktop();
    ASSERT_EQ(Mazo("  INIT"), 0);
    EXPECT_EQ(Difference(Shot("init"), std::vector<uint8_t>(kVideoBytes, kDesktop)), "");
    EXPECT_FALSE(folder.Exists("c/games/cursor.dat"));
}

TEST_F(MazoRuns, DrawWithoutALabyrinthStopsWithFileNotFoundAndDrawsNothing) {
    PaintDesktop();
    std::filesystem::remove(folder / "c/games/labyrint.dat");
    EXPECT_EQ(Mazo("  DRAW"), 1);
    EXPECT_NE(folder.Read("stderr").find("run-time error 53"), std::string::npos);
    EXPECT_FALSE(folder.Exists("c/games/labyrint.dat"));
    EXPECT_EQ(Difference(Shot("missing"), std::vector<uint8_t>(kVideoBytes, kDesktop)), "");
}

// Without pos.dat and cursor.dat the area and the click read as zeros: the field at the screen's
// corner, and a click on its corner, which selects nothing.
TEST_F(MazoRuns, DrawWithoutPosAndCursorFilesWorksWithZeros) {
    PaintDesktop();
    std::filesystem::remove(folder / "c/games/pos.dat");
    folder.Write("c/games/labyrint.dat", FileFromRows(Corridor()));
    ASSERT_EQ(Mazo("  DRAW"), 0) << folder.Read("stderr");
    EXPECT_EQ(Labyrinth(), FileFromRows(Corridor()));
    std::vector<uint8_t> shot = Shot("zeros");
    ASSERT_EQ(shot.size(), size_t{kVideoBytes});
    EXPECT_EQ(test::ShotPixel(shot, 0, 0), 10);         // the left wall's corner
    EXPECT_EQ(test::ShotPixel(shot, 40, 50), 10);       // the front wall three ahead
    EXPECT_EQ(test::ShotPixel(shot, 50, 50), kDesktop); // the area, filled black, is one pixel
    EXPECT_EQ(test::TextColours(shot, "Planquadrat: (3/3)", 1, 102), std::set<int>{11});
}

TEST_F(MazoRuns, RefusesAnyOtherWordOnTheTextScreen) {
    folder.Write("c/games/labyrint.dat", FileFromRows(Corridor()));
    for (const char* tail : {"  DRAW ", "", "  INITX", "  MAP"}) {
        SCOPED_TRACE(tail);
        ASSERT_EQ(Mazo(tail), 0);
        WithConsole([](ConsoleState& console) {
            EXPECT_EQ(console.video_mode, 0x03);
            std::string row;
            for (int column = 0; column < 26; ++column) {
                row += static_cast<char>(console.text.cells[column].character);
            }
            EXPECT_EQ(row, "This Programm requires ZUL");
        });
        EXPECT_EQ(Labyrinth(), FileFromRows(Corridor()));
    }
}

// The field lies at the area's top-left corner whatever the other corner says; areas off the
// screen or with swapped corners draw what is visible and nothing outside video memory.
TEST_F(MazoRuns, AreasOffTheScreenOrSwappedDrawOnlyTheVisiblePart) {
    folder.Write("c/games/labyrint.dat", FileFromRows(Corridor()));
    for (const char* pos :
         {"300,190,10,10\r\n", "-50,-50,100,100\r\n", "99999,99999,-99999,-99999\r\n", "1,2\r\n"}) {
        SCOPED_TRACE(pos);
        folder.Write("c/games/pos.dat", pos);
        ASSERT_EQ(Mazo("  DRAW"), 0) << folder.Read("stderr");
        EXPECT_EQ(Labyrinth(), FileFromRows(Corridor()));
    }
}

// The medium's window script opens a window whose inside holds the field and the caption, for
// every square the player can stand on.
TEST(MazoScript, OpensAWindowThatHoldsTheFieldAndTheCaption) {
    std::ifstream file(std::string(KORVEX_SOURCE_DIR) + "/dist/mazo.zul", std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    std::map<std::string, int> corner{{"pos1x", 10}, {"pos1y", 10}, {"pos2x", 100}, {"pos2y", 100}};
    bool opens = false, draws = false;
    for (const std::string& line : test::Lines(bytes.str())) {
        ASSERT_FALSE(line.empty());
        ASSERT_EQ(line.back(), '\r');
        std::string text = line.substr(0, line.size() - 1);
        if (text.size() > 6 && text[5] == ' ' && corner.contains(text.substr(0, 5))) {
            corner[text.substr(0, 5)] = std::stoi(text.substr(6));
        }
        opens = opens || text.rfind("open ", 0) == 0;
        draws = draws || (opens && text == "mazo draw");
    }
    EXPECT_TRUE(opens && draws);
    // The window's inside as the server computes it.
    const int ax = corner["pos1x"] + 4, ay = corner["pos1y"] + 16;
    const int bx = corner["pos2x"] - 4, by = corner["pos2y"] - 4;
    EXPECT_LE(ax + 100, bx);
    EXPECT_LE(ay + 100, by);
    EXPECT_LE(corner["pos2y"], 180);
    for (const char* caption : {"Planquadrat: (20/20)", "Planquadrat: (18/19)", "Karte"}) {
        SCOPED_TRACE(caption);
        for (const auto& [x, y] : test::TextPixels(caption, ax + 2, ay + 103)) {
            EXPECT_LE(x, bx);
            EXPECT_LE(y, by);
        }
    }
}

} // namespace
} // namespace korvex
