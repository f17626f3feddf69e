// The window script interpreter run in this process on a booted server: the program of its
// application lines is the tail report (demo.exe in C:\ZUL), which writes its command tail into
// report.txt, so that a test sees which lines ran and with what; the input script plays the
// clicks of `pause`.

#include "server/scripts/window_script.h"
#include "tests/server/zul_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace korvex {
namespace {

class ScriptDesk {
public:
    test::ZulFolder zul;

    explicit ScriptDesk(const std::vector<test::ZulWindow>& windows = {}) {
        std::filesystem::copy_file(KORVEX_TAIL_REPORT, zul.folder / "c/zul/demo.exe");
        zul.Write("interpre.dat", "\"demo\",\"demo.exe\"\r\n");
        zul.SetWindows(windows);
        zul.Boot();
    }

    // Runs t.zul with these lines (CR LF after each) and this input; true when the input ran out
    // and the PC powered off during the run.
    bool Run(const std::vector<std::string>& script, const std::vector<std::string>& input = {}) {
        std::string text;
        for (const std::string& line : script) {
            text += line + "\r\n";
        }
        return RunText(text, input);
    }
    bool RunText(const std::string& text, const std::vector<std::string>& input = {}) {
        zul.Write("t.zul", text);
        std::string events;
        for (const std::string& line : input) {
            events += line + "\n";
        }
        zul.Pc().LoadScript(events);
        try {
            RunWindowScript(zul.Server(), "t.zul");
        } catch (const PowerOff&) {
            return true;
        }
        EXPECT_FALSE(zul.Server().loop.ScriptActive);
        return false;
    }

    // The tail the demo program was last started with, as "[tail]"; nothing when it never ran.
    std::optional<std::string> Tail() const {
        if (!zul.Exists("report.txt")) {
            return std::nullopt;
        }
        const std::string report = zul.Read("report.txt");
        const size_t start = report.find("1=");
        if (start == std::string::npos) {
            return "[]";
        }
        return report.substr(start + 2, report.find("\r\n", start) - start - 2);
    }
    std::string Pos() const { return zul.Read("pos.dat"); }
    const WindowTable& Windows() { return zul.Server().windows; }
};

const std::vector<std::string> kOpenSpiel = {"pos1x 50", "pos1y 20", "pos2x 200", "pos2y 150",
                                             "open Spiel"};

std::vector<std::string> With(std::vector<std::string> first,
                              const std::vector<std::string>& then) {
    first.insert(first.end(), then.begin(), then.end());
    return first;
}

TEST(WindowScript, AnEmptyScriptFileIsDeletedAndNothingElseHappens) {
    ScriptDesk desk;
    EXPECT_FALSE(desk.RunText(""));
    EXPECT_FALSE(desk.zul.Exists("t.zul"));
    EXPECT_FALSE(desk.zul.Exists("pos.dat"));
    EXPECT_EQ(desk.zul.Read("interpre.dat"), "\"demo\",\"demo.exe\"\r\n");
}

TEST(WindowScript, AMissingOrEmptyInterpreterTableIsWrittenAnewAndRunsNothing) {
    for (const bool missing : {true, false}) {
        SCOPED_TRACE(missing ? "missing" : "empty");
        ScriptDesk desk;
        if (missing) {
            desk.zul.Remove("interpre.dat");
        } else {
            desk.zul.Write("interpre.dat", "");
        }
        EXPECT_FALSE(desk.Run({"demo INIT"}));
        EXPECT_EQ(desk.zul.Read("interpre.dat"), "\"\",\"\"\r\n");
        EXPECT_EQ(desk.Tail(), std::nullopt);
        EXPECT_EQ(desk.Pos(), "0,0,319,180\r\n");
    }
}

TEST(WindowScript, AnApplicationLineRunsItsProgramWithTheArgumentsAfterTwoBlanks) {
    struct Case {
        const char* line;
        std::optional<std::string> tail;
    } const cases[] = {
        {"demo INIT", "[  INIT]"},       {"DEMO init ", "[  init ]"},
        {"dEmO  a,b", "[   a,b]"},       {"demo", std::nullopt}, // no blank: pos.dat only
        {" demo INIT", std::nullopt},                            // indented
        {":demo", std::nullopt},                                 // a label met in the flow
        {"other INIT", std::nullopt},                            // no such entry
        {"demo.exe INIT", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        ScriptDesk desk;
        EXPECT_FALSE(desk.Run({c.line}));
        EXPECT_EQ(desk.Tail(), c.tail);
        EXPECT_EQ(desk.Pos(), "0,0,319,180\r\n");
    }
}

TEST(WindowScript, OpenMakesTheAreaTheInsideOfTheWindowAndTheEndClosesIt) {
    struct Case {
        const char* what;
        std::vector<std::string> settings;
    } const cases[] = {
        {"in order", {"pos1x 50", "pos1y 20", "pos2x 200", "pos2y 150"}},
        {"corners given in reverse", {"pos1x 200", "pos1y 150", "pos2x 50", "pos2y 20"}},
        {"halves to even", {"pos1x 50.5", "pos1y 19.5", "pos2x 199.5", "pos2y 150.49"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptDesk desk;
        EXPECT_FALSE(desk.Run(With(c.settings, {"open Spiel", "demo x"})));
        EXPECT_EQ(desk.Pos(), "54,36,196,146\r\n");
        EXPECT_EQ(desk.Windows().OpenWindowCount, 0);
        EXPECT_EQ(desk.zul.Pixel(50, 20), 3); // the desktop is back where the window was
    }
}

TEST(WindowScript, WindowsAreFoundByTheirExactName) {
    struct Case {
        const char* what;
        std::vector<std::string> lines;
        const char* pos;
        int windows_after; // Spiele, which the script did not create, stays
    } const cases[] = {
        {"an existing window is used", {"open Spiele", "demo"}, "104,76,256,166\r\n", 1},
        {"case counts", {"open spiele", "demo"}, "14,26,96,96\r\n", 1},
        {"trailing blanks count", {"open Spiele ", "demo"}, "14,26,96,96\r\n", 1},
        {"an empty name is ignored", {"open ", "demo"}, "0,0,319,180\r\n", 1},
        {"close of an empty name is ignored", {"open X", "close ", "demo"}, "14,26,96,96\r\n", 1},
        {"close", {"open X", "close X", "demo"}, "0,0,319,199\r\n", 1},
        {"the script may close a window it did not open",
         {"close Spiele", "demo"},
         "0,0,319,199\r\n",
         0},
        {"max keeps the area", {"open Spiele", "max Spiele", "demo"}, "104,76,256,166\r\n", 1},
        {"the same name again makes the window anew",
         {"open X", "pos1x 30", "open X", "demo"},
         "34,26,96,96\r\n",
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptDesk desk({{100, 60, 260, 170, 1, "Spiele"}});
        EXPECT_FALSE(desk.Run(c.lines));
        EXPECT_EQ(desk.Pos(), c.pos);
        EXPECT_EQ(desk.Windows().OpenWindowCount, c.windows_after);
    }
    ScriptDesk maximised({{100, 60, 260, 170, 1, "Spiele"}});
    EXPECT_FALSE(maximised.Run({"max Spiele"}));
    const WindowSlot& spiele = maximised.Windows().Slot(1);
    EXPECT_EQ(spiele.X1, 0);
    EXPECT_EQ(spiele.Y1, 0);
    EXPECT_EQ(spiele.X2, 319);
    EXPECT_EQ(spiele.Y2, 180);
}

TEST(WindowScript, OpenWithThirtyWindowsCreatesNoneAndKeepsTheArea) {
    std::vector<test::ZulWindow> thirty;
    for (int i = 1; i <= 30; ++i) {
        thirty.push_back({i, i, 100 + i, 100 + i, i, "W" + std::to_string(i)});
    }
    ScriptDesk desk(thirty);
    EXPECT_FALSE(desk.Run({"open Neu", "demo"}));
    EXPECT_EQ(desk.Pos(), "0,0,319,180\r\n");
    EXPECT_EQ(desk.Windows().OpenWindowCount, 30);
}

TEST(WindowScript, IfJumpsWhenTheFirstLineEqualsTheValueExactly) {
    struct Case {
        const char* what;
        std::optional<std::string> answer; // nothing: no answer.dat
        const char* tail;
        bool answer_kept;
    } const cases[] = {
        {"equal", "munoover\r\n", "[  lost]", true},
        {"only the first line counts", "munoover\r\nmore\r\n", "[  lost]", true},
        {"a trailing blank", "munoover \r\n", "[  on]", true},
        {"case counts", "MUNOOVER\r\n", "[  on]", true},
        {"an empty line", "\r\n", "[  on]", true},
        {"an empty file is deleted", "", "[  on]", false},
        {"missing", std::nullopt, "[  on]", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptDesk desk;
        if (c.answer) {
            desk.zul.Write("answer.dat", *c.answer);
        }
        EXPECT_FALSE(desk.Run({"if answer.dat, munoover ,lost", "demo on", "goto end", ":LOST",
                               "demo lost", ":end"}));
        EXPECT_EQ(desk.Tail(), c.tail);
        EXPECT_EQ(desk.zul.Exists("answer.dat"), c.answer_kept);
    }
}

TEST(WindowScript, JumpsAndChainsFindTheirTargetOrEndTheScript) {
    struct Case {
        const char* what;
        std::vector<std::string> lines;
        std::optional<std::string> tail;
    } const cases[] = {
        {"the first label wins",
         {"goto a", ":a", "demo first", "goto z", ":A", "demo second", ":z"},
         "[  first]"},
        {"a label as written, blanks included",
         {"goto  a", ":a", "demo no", ": a", "demo yes"},
         "[  yes]"},
        {"a missing label ends the script", {"goto nowhere", "demo after"}, std::nullopt},
        {"an if with one comma ends the script", {"if answer.dat,x", "demo after"}, std::nullopt},
        {"go adds .zul", {"go next", "demo not here"}, "[  next.zul]"},
        {"go keeps another extension", {"go  next.txt ", "demo not here"}, "[  next.txt]"},
        {"go to a missing script ends", {"go gone", "demo after"}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptDesk desk;
        desk.zul.Write("next.zul", "demo next.zul\r\n");
        desk.zul.Write("next.txt", "demo next.txt\r\n");
        EXPECT_FALSE(desk.Run(c.lines));
        EXPECT_EQ(desk.Tail(), c.tail);
    }
}

TEST(WindowScript, AChainedScriptKeepsTheWindowAndItsArea) {
    ScriptDesk desk;
    desk.zul.Write("next.zul", "demo chained\r\n");
    EXPECT_FALSE(desk.Run(With(kOpenSpiel, {"go next"})));
    EXPECT_EQ(desk.Tail(), "[  chained]");
    EXPECT_EQ(desk.Pos(), "54,36,196,146\r\n");
    EXPECT_EQ(desk.Windows().OpenWindowCount, 0); // closed at the chained script's end

    ScriptDesk missing_label;
    EXPECT_FALSE(missing_label.Run(With(kOpenSpiel, {"goto nowhere"})));
    EXPECT_EQ(missing_label.Windows().OpenWindowCount, 0);
}

TEST(WindowScript, ExecRunsACommandWithItsOutputDiscarded) {
    ScriptDesk desk;
    EXPECT_FALSE(desk.Run(With(kOpenSpiel, {"exec   demo run  "})));
    EXPECT_EQ(desk.Tail(), "[ run]");
    EXPECT_EQ(desk.Pos(), "54,36,196,146\r\n");
    EXPECT_FALSE(desk.zul.Exists("erase.me"));

    ScriptDesk empty;
    EXPECT_FALSE(empty.Run({"exec   "}));
    EXPECT_EQ(empty.Pos(), "0,0,319,180\r\n");
    EXPECT_EQ(empty.Tail(), std::nullopt);
}

TEST(WindowScript, PauseWritesTheClickInTheAreaOrEndsOnTheRightButton) {
    ScriptDesk clicked;
    EXPECT_FALSE(clicked.Run(With(kOpenSpiel, {"pause", "demo clicked"}),
                             {"click 20 20", "click 100 60"})); // outside the window first
    EXPECT_EQ(clicked.zul.Read("cursor.dat"), "100,60\r\n");
    EXPECT_EQ(clicked.Tail(), "[  clicked]");

    ScriptDesk right;
    EXPECT_FALSE(right.Run(With(kOpenSpiel, {"pause", "demo after"}), {"click 300 170 right"}));
    EXPECT_EQ(right.Tail(), std::nullopt);
    EXPECT_FALSE(right.zul.Exists("cursor.dat"));
    EXPECT_EQ(right.Windows().OpenWindowCount, 0);
}

// One click is one event: a button held from the click that ended the last pause must be let go
// before the next pause takes a click.
TEST(WindowScript, AHeldButtonEndsOnlyOnePause) {
    ScriptDesk desk;
    EXPECT_FALSE(desk.Run(With(kOpenSpiel, {"pause", "pause", "demo twice"}),
                          {"move 100 60", "down", "wait 20", "up", "click 120 70"}));
    EXPECT_EQ(desk.zul.Read("cursor.dat"), "120,70\r\n");
    EXPECT_EQ(desk.Tail(), "[  twice]");
}

// The script's window at (50, 20)-(200, 150): its corner does not resize it, its title bar moves
// it by (30, 20), and the area follows the window.
TEST(WindowScript, DuringPauseTheScriptWindowMovesButIsNotResized) {
    ScriptDesk desk;
    EXPECT_FALSE(desk.Run(With(kOpenSpiel, {"pause", "demo"}),
                          {"move 198 148", "down", "move 240 170", "wait 3", "up", // the corner
                           "move 100 25", "down", "move 130 45", "wait 3", "up",   // the title
                           "click 100 60"}));
    EXPECT_EQ(desk.zul.Read("cursor.dat"), "100,60\r\n");
    EXPECT_EQ(desk.Pos(), "84,56,226,166\r\n");
}

// A script that never reaches a `pause` reads the input once in many thousand lines: a right
// click leaves it, and it hears the power-off.
TEST(WindowScript, AScriptThatLoopsWithoutPauseCanBeLeft) {
    const std::vector<std::vector<std::string>> loops = {
        {":a", "goto a"},
        {"go t"},
        {"if t.zul,open Spiel,a", ":a", "pos1x 5", "goto a"}, // its own first line as the test
    };
    for (const auto& loop : loops) {
        SCOPED_TRACE(loop.front());
        ScriptDesk right;
        EXPECT_FALSE(right.Run(With(kOpenSpiel, loop), {"click 5 5 right"}));
        EXPECT_EQ(right.Windows().OpenWindowCount, 0);

        ScriptDesk off;
        EXPECT_TRUE(off.Run(With(kOpenSpiel, loop), {}));
    }
}

TEST(WindowScript, ARunHearsAPowerOffAtItsNextLine) {
    ScriptDesk desk;
    desk.zul.Pc().State().powered_off.store(1);
    EXPECT_TRUE(desk.Run({"demo never"}));
    EXPECT_EQ(desk.Tail(), std::nullopt);
}

// A window too small to have an inside: its area has its corners swapped and lies partly off
// the screen; the pause saves what is on the screen and waits as always.
TEST(WindowScript, APauseInATinyWindowWaitsAsAlways) {
    ScriptDesk desk;
    EXPECT_FALSE(desk.Run(
        {"pos1x 0", "pos2x 2", "pos1y 10", "pos2y 20", "open Klein", "pause", "demo after"},
        {"click 1 12", "click 300 170 right"}));
    EXPECT_EQ(desk.Tail(), std::nullopt);
    EXPECT_EQ(desk.Windows().OpenWindowCount, 0);
}

TEST(WindowScript, AScriptThatReachesItsPauseReadsNoInputBeforeIt) {
    ScriptDesk desk;
    std::vector<std::string> lines(kLinesBetweenInputReads - 10, "pos1x 1");
    lines.push_back("pause");
    EXPECT_FALSE(desk.Run(lines, {"click 60 60"}));
    EXPECT_EQ(desk.zul.Read("cursor.dat"), "60,60\r\n");
}

TEST(WindowScript, BadLinesRunNothingAndTheScriptGoesOn) {
    ScriptDesk desk;
    std::string text = "PAUSE\r\nGoto x\r\nunknown words here\r\n";
    text += std::string(10000, 'x') + "\r\n";
    text += "demo " + std::string(10000, 'y') + "\r\n"; // too long for the command interpreter
    text += std::string("\x00\x01\xff\x1a binary\r\n", 14);
    text += "pos1x " + std::string(10000, '9') + "\r\n";
    text += "if " + std::string(10000, ',') + "\r\n"; // file, value and label all empty
    text += "demo end\r\n";
    EXPECT_FALSE(desk.RunText(text));
    EXPECT_EQ(desk.Tail(), "[  end]");
}

TEST(WindowScript, AScriptOpenedWhileAnotherRunsDoesNothing) {
    ScriptDesk desk;
    desk.zul.Server().loop.ScriptActive = true;
    desk.zul.Write("t.zul", "demo nested\r\n");
    RunWindowScript(desk.zul.Server(), "t.zul");
    EXPECT_TRUE(desk.zul.Server().loop.ScriptActive);
    EXPECT_EQ(desk.Tail(), std::nullopt);
}

} // namespace
} // namespace korvex
