// The server's boot as a user sees it, run as a real program over the working-folder fixture: the
// boot log with its colours, "failed" for each missing working file, errors in the files'
// contents, the error screen with its number and its button, and the pointer on the keyboard.
#include "common/screen.h"
#include "common/vector_font.h"
#include "server/boot/boot.h"
#include "tests/server/zul_folder.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace korvex {
namespace {

constexpr int kDesktop = 3; // the installer's DesktopColour

std::string Padded(const std::string& text) {
    return text + std::string(80 - text.size(), ' ');
}

// The attributes of a boot-log line: the padded text in 07, then the word in its colour.
std::string LogAttributes(const std::string& word, const std::string& attribute) {
    std::string line;
    for (int column = 0; column < 80; ++column) {
        const bool in_word = column >= 32 && column < 32 + static_cast<int>(word.size());
        line += in_word ? attribute : "07";
    }
    return line;
}

using test::Lines;

const std::string kSteps[] = {"Suche Arbeitsverzeichnis", "Lade Maustreiber", "Suche Dateien"};

TEST(BootLog, ShowsEachStepPaddedWithDoneInLightGreen) {
    test::ZulFolder zul;
    ASSERT_EQ(zul.Run({"wait 5"}), 124) << zul.folder.Read("stderr");
    const std::vector<std::string> text = zul.TextLines();
    const std::vector<std::string> colours = zul.AttributeLines();
    ASSERT_EQ(text.size(), 25u);
    EXPECT_EQ(text[0], Padded("KORVEX Boot Up"));
    EXPECT_EQ(text[1], Padded("--------------"));
    for (int step = 0; step < 3; ++step) {
        SCOPED_TRACE(kSteps[step]);
        EXPECT_EQ(text[2 + step], Padded(BootLogText(kSteps[step]) + "done"));
        EXPECT_EQ(colours[2 + step], LogAttributes("done", "0A"));
    }
    EXPECT_EQ(text[5], Padded(""));
}

// A missing working file ends the program on the text screen as it stands, "failed" in light red
// after the step's text, the text colour back to 7.
TEST(BootLog, AMissingWorkingFileEndsTheBootWithFailed) {
    for (int step = 0; step < 3; ++step) {
        const char* missing[] = {"pfad.dat", "maus.dat", "desktop.dat"};
        SCOPED_TRACE(missing[step]);
        test::ZulFolder zul;
        zul.Remove(missing[step]);
        EXPECT_EQ(zul.Run({"wait 5"}), 1);
        ASSERT_NE(zul.Console(), nullptr);
        EXPECT_EQ(zul.Console()->video_mode, 0x03);
        EXPECT_EQ(zul.Console()->text.attribute, 0x07);
        ASSERT_TRUE(zul.ShotAfterRun("failed"));
        const std::vector<std::string> text = Lines(zul.TextShot("failed"));
        const std::vector<std::string> colours = Lines(zul.folder.Read("shots/failed.attr"));
        ASSERT_EQ(text.size(), 25u);
        EXPECT_EQ(text[0], Padded("KORVEX Boot Up"));
        for (int done = 0; done < step; ++done) {
            EXPECT_EQ(text[2 + done], Padded(BootLogText(kSteps[done]) + "done"));
        }
        EXPECT_EQ(text[2 + step], Padded(BootLogText(kSteps[step]) + "failed"));
        EXPECT_EQ(colours[2 + step], LogAttributes("failed", "0C"));
        EXPECT_EQ(text[3 + step], Padded(""));
    }
}

// Contents outside the format before the graphics screen exists: the error number in light red
// after the step's text, on the text screen.
TEST(BootLog, ContentsOutsideTheFormatShowTheErrorNumberInTheLog) {
    std::string routine = FormatPointerRoutine(kStandardPointerRoutine);
    std::string too_few = routine.substr(0, routine.rfind(','));
    std::string not_hex = routine;
    not_hex.replace(0, 2, "ZZ");
    std::string not_a_routine = routine;
    not_a_routine.replace(0, 2, "90");
    struct Case {
        const char* name;
        std::string file, bytes;
        int row;
        std::string number;
    } cases[] = {
        {"pfad.dat of one line", "pfad.dat", "\"C:\\ZUL\",\"2\",\"\",0\r\n", 2, "62"},
        {"maus.dat of 69 items", "maus.dat", too_few, 3, "62"},
        {"maus.dat not hexadecimal", "maus.dat", not_hex, 3, "5"},
        {"maus.dat not a pointer routine", "maus.dat", not_a_routine, 3, "5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::ZulFolder zul;
        zul.Write(c.file, c.bytes);
        EXPECT_EQ(zul.Run({"wait 5"}), 1);
        ASSERT_NE(zul.Console(), nullptr);
        EXPECT_EQ(zul.Console()->video_mode, 0x03);
        const std::vector<std::string> text = zul.TextLines();
        const std::string report = "Fehler NR:" + c.number;
        EXPECT_EQ(text[c.row], Padded(BootLogText(kSteps[c.row - 2]) + report));
        EXPECT_EQ(zul.AttributeLines()[c.row], LogAttributes(report, "0C"));
    }
}

// Where a text drawn with the server's font sets pixels, the screen holds its colour, and the
// rest of the box around those pixels holds the background.
void ExpectText(test::ZulFolder& zul, const std::string& text, int x, int y, int colour,
                int background) {
    std::array<uint8_t, kVideoBytes> expected{};
    Screen screen{expected};
    ServerFont font;
    font.DrawText(screen, text, x, y, 1);
    Rect box{kScreenRight, kScreenBottom, 0, 0};
    for (int py = 0; py <= kScreenBottom; ++py) {
        for (int px = 0; px <= kScreenRight; ++px) {
            if (screen.Point(px, py) == 1) {
                box = {std::min(box.x1, px), std::min(box.y1, py), std::max(box.x2, px),
                       std::max(box.y2, py)};
            }
        }
    }
    ASSERT_LE(box.x1, box.x2) << text << " draws nothing";
    for (int py = box.y1; py <= box.y2; ++py) {
        for (int px = box.x1; px <= box.x2; ++px) {
            const int want = screen.Point(px, py) == 1 ? colour : background;
            ASSERT_EQ(zul.Pixel(px, py), want) << text << " at " << px << "," << py;
        }
    }
}

TEST(ErrorScreen, ShowsTheErrorNumberOfAFileThatCannotBeRead) {
    struct Case {
        const char* name;
        std::string number;
    } cases[] = {
        // Reading always takes a first record before it tests for the end of the file.
        {"desktop.dat of zero length", "62"},
        {"zul.dat missing", "53"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::ZulFolder zul;
        if (c.number == "62") {
            zul.Write("desktop.dat", "");
        } else {
            zul.Remove("zul.dat");
        }
        // Out of the way of the texts; the run ends when the script runs out.
        EXPECT_EQ(zul.Run({"move 10 10", "wait 20"}), 124);
        EXPECT_EQ(zul.Console()->video_mode, 0x13);
        EXPECT_EQ(zul.Pixel(96, 66), 15); // raised panel: light top-left edge
        EXPECT_EQ(zul.Pixel(222, 132), 8);
        EXPECT_EQ(zul.Pixel(97, 67), 7);
        EXPECT_EQ(zul.Pixel(98, 68), 8); // the sunken outline inside it
        EXPECT_EQ(zul.Pixel(220, 130), 15);
        EXPECT_EQ(zul.Pixel(110, 108), 15); // the button, raised
        ExpectText(zul, "ACHTUNG !", 138, 72, 4, 7);
        ExpectText(zul, "Im Grafik-Server KORVEX OS", 100, 80, 2, 7);
        ExpectText(zul, "ist ein Fehler aufgetreten.", 100, 86, 2, 7);
        ExpectText(zul, "Fehler NR:" + c.number, 134, 100, 8, 7);
        ExpectText(zul, "Shutdown", 140, 114, 14, 7);
        EXPECT_EQ(zul.Pixel(1, 1), kDesktop);
    }
}

// The screen stays until the button is clicked; then the program ends on the text screen. (The
// script hands over one key per key read, so a key left waiting is a case for a test in the
// server's own process.)
TEST(ErrorScreen, EndsThroughItsButtonOrAKey) {
    struct Case {
        const char* name;
        std::vector<std::string> script;
        int status;
    } cases[] = {
        {"the button clicked", {"wait 4", "click 150 115", "wait 30"}, 1},
        {"a click beside the button", {"wait 4", "click 100 115", "wait 30"}, 124},
        {"the button left before the release",
         {"wait 4", "move 150 115", "down", "wait 4", "move 30 30", "up", "wait 30"},
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::ZulFolder zul;
        zul.Write("desktop.dat", "");
        EXPECT_EQ(zul.Run(c.script), c.status);
        EXPECT_EQ(zul.Console()->video_mode, c.status == 1 ? 0x03 : 0x13);
    }
}

TEST(ErrorScreen, TheButtonShowsPressedWhileHeld) {
    test::ZulFolder zul;
    zul.Write("desktop.dat", "");
    EXPECT_EQ(zul.Run({"move 150 115", "down", "wait 4"}), 124);
    EXPECT_EQ(zul.Pixel(110, 108), 8); // sunken: dark top-left edge
    EXPECT_EQ(zul.Pixel(210, 126), 15);
}

// The arrow keys move the pointer (right by two pixels); the pointer the server draws shows
// there and the desktop comes back where it was.
TEST(BootPointer, TheKeyboardMovesThePointer) {
    struct Case {
        const char* name;
        std::vector<std::string> keys;
        int x, y;
    } cases[] = {
        {"from the middle", {"key RIGHT", "key RIGHT", "key DOWN", "key LEFT"}, 163, 101},
        {"up", {"key UP", "key UP"}, 160, 98},
        // The arrow moves from the position of the last input step: the move is read first.
        {"at the right edge", {"move 318 50", "wait 2", "key RIGHT", "key RIGHT"}, 319, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::ZulFolder zul;
        std::vector<std::string> script = {"wait 4"};
        script.insert(script.end(), c.keys.begin(), c.keys.end());
        script.push_back("wait 4");
        EXPECT_EQ(zul.Run(script), 124);
        EXPECT_EQ(zul.Pixel(c.x, c.y), 12);
        EXPECT_EQ(zul.Pixel(c.x, c.y + 12), 12);
        EXPECT_EQ(zul.Pixel(c.x, c.y + 13), kDesktop);
        if (c.x + 9 <= kScreenRight) {
            EXPECT_EQ(zul.Pixel(c.x + 9, c.y + 9), 12);
        }
        EXPECT_EQ(zul.Pixel(c.x - 1, c.y), kDesktop);
        if (c.x != 160) {
            EXPECT_EQ(zul.Pixel(160, 100), kDesktop);
        }
        EXPECT_EQ(zul.Pixel(0, c.y + 1), kDesktop); // nothing drawn past the right edge
    }
}

// An over-long title stays inside its title bar; the boot goes on to the desktop.
TEST(BootWindows, AnOverLongTitleStaysInsideItsTitleBar) {
    test::ZulFolder zul;
    zul.SetWindows({{20, 20, 150, 120, 1, std::string(300, 'W')}});
    EXPECT_EQ(zul.Run({"move 300 10", "wait 4"}), 124) << zul.folder.Read("stderr");
    EXPECT_EQ(zul.Console()->video_mode, 0x13);
    for (int y = 20; y <= 40; ++y) {
        for (int x = 151; x < 290; ++x) {
            ASSERT_EQ(zul.Pixel(x, y), kDesktop) << x << "," << y;
        }
    }
}

} // namespace
} // namespace korvex
