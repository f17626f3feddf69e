// The installer's pieces on their own: the box and the screens' buttons, the folder editor's keys
// and box, the progress bar, the copy plan, the folder test, and the working files byte for byte.

#include "installer/copy_file.h"
#include "installer/edit_line.h"
#include "installer/installation_steps.h"
#include "installer/instro.h"
#include "installer/pointer_controls.h"
#include "installer/progress.h"
#include "installer/screens.h"
#include "platform/video/shots.h"
#include "tests/test_support.h"

#include <gtest/gtest.h>

#include <sstream>

namespace korvex {
namespace {

// Row r (from 1) of a text shot.
std::string Row(const std::string& shot, int r) {
    std::istringstream lines(shot);
    std::string line;
    for (int i = 0; i < r; ++i) {
        std::getline(lines, line);
    }
    return line;
}

// The attributes of columns first to last of a row of a shot's .attr.
std::string Attributes(const std::string& attr_shot, int row, int first, int last) {
    return Row(attr_shot, row)
        .substr(static_cast<size_t>(2 * (first - 1)), static_cast<size_t>(2 * (last - first + 1)));
}

const std::string kFull = "\xe2\x96\x88"; // █ in UTF-8

TEST(InstroScreens, TheDialogBoxHasItsFrameRedInsideAndShadow) {
    test::MachineFixture pc;
    Machine& machine = *pc.machine;
    machine.SetVideoMode(VideoMode::Text);
    FillBackground(machine, 1, 25);
    DrawDialogBox(machine, 5, 10, 10, 60);
    const std::string text = TextShotCharacters(machine.Text());
    const std::string attr = TextShotAttributes(machine.Text());
    EXPECT_EQ(Row(text, 4), Repeated(kFull, 80));
    EXPECT_EQ(Attributes(attr, 4, 1, 80), Repeated("01", 80));
    EXPECT_EQ(Row(text, 5),
              Repeated(kFull, 9) + "┌" + Repeated("─", 49) + "┐" + Repeated(kFull, 20));
    EXPECT_EQ(Row(text, 7),
              Repeated(kFull, 9) + "│" + std::string(49, ' ') + "│" + Repeated(kFull, 20));
    EXPECT_EQ(Row(text, 10),
              Repeated(kFull, 9) + "└" + Repeated("─", 49) + "┘" + Repeated(kFull, 20));
    EXPECT_EQ(Attributes(attr, 5, 10, 60), Repeated("4E", 51));
    EXPECT_EQ(Attributes(attr, 7, 10, 60), Repeated("4E", 51));
    EXPECT_EQ(Attributes(attr, 5, 61, 62), "0101"); // no shadow beside the top row
    EXPECT_EQ(Attributes(attr, 6, 61, 62), "7777"); // the shadow right of the box
    EXPECT_EQ(Attributes(attr, 10, 61, 63), "777701");
    EXPECT_EQ(Attributes(attr, 11, 11, 63), "01" + Repeated("77", 51) + "01"); // and below
}

TEST(InstroScreens, ButtonLinesHoldTheLabelsAtTheirColumns) {
    struct Case {
        ScreenId screen;
        std::string line;
        std::vector<std::pair<int, int>> columns;
    };
    const Case cases[] = {
        {ScreenId::Terms,
         "[AKZEPTIEREN]" + std::string(24, ' ') + "[ABLEHNEN]",
         {{12, 24}, {49, 58}}},
        {ScreenId::Declined, "[OK]", {{12, 15}}},
        {ScreenId::ConfirmFolder, "[JA]" + std::string(24, ' ') + "[NEIN]", {{12, 15}, {40, 45}}},
        {ScreenId::StartUpQuestion, "[JA]" + std::string(24, ' ') + "[NEIN]", {{12, 15}, {40, 45}}},
        {ScreenId::Finished, "[OK]", {{12, 15}}},
        {ScreenId::Folder, "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.screen));
        const ScreenLayout& layout = LayoutOf(c.screen);
        EXPECT_EQ(ButtonLine(layout), c.line);
        std::vector<std::pair<int, int>> columns;
        for (const Button& button : ButtonsOf(layout)) {
            columns.emplace_back(button.first_column, button.last_column);
        }
        EXPECT_EQ(columns, c.columns);
    }
}

TEST(InstroScreens, TheTermsFitTheBox) {
    for (const ScreenText& text : LayoutOf(ScreenId::Terms).texts) {
        SCOPED_TRACE(text.row);
        EXPECT_GE(text.row, 9);
        EXPECT_LE(text.row, 14);
        EXPECT_LE(text.text.size(), 48u);
    }
    EXPECT_EQ(LayoutOf(ScreenId::Terms).texts.size(), 6u);
}

TEST(InstroPointer, TheMouseRuleDecidesWhichButtonsChoose) {
    const Button ja{9, 12, 15};
    struct Case {
        PointerCell cell;
        MouseRule rule;
        bool hit;
    };
    const Case cases[] = {
        {{9, 12, 1}, MouseRule::LeftAlone, true},  {{9, 15, 1}, MouseRule::LeftAlone, true},
        {{9, 12, 2}, MouseRule::LeftAlone, false}, {{9, 12, 3}, MouseRule::LeftAlone, false},
        {{9, 12, 3}, MouseRule::AnyButton, true},  {{9, 12, 2}, MouseRule::AnyButton, true},
        {{9, 12, 0}, MouseRule::AnyButton, false}, {{9, 16, 1}, MouseRule::AnyButton, false},
        {{9, 11, 1}, MouseRule::AnyButton, false}, {{8, 12, 1}, MouseRule::AnyButton, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.cell.column) + " buttons " + std::to_string(c.cell.buttons));
        EXPECT_EQ(ButtonHit(ja, c.cell, c.rule), c.hit);
    }
}

TEST(InstroEditor, KeysChangeTheText) {
    struct Case {
        std::string before, key;
        EditKey effect;
        std::string after;
    };
    const Case cases[] = {
        {"C:\\zu", "l", EditKey::Appended, "C:\\zul"},
        {"C:\\zul", "\b", EditKey::Erased, "C:\\zu"},
        {"", "\b", EditKey::Ignored, ""},
        {"C:\\zul", std::string("\0H", 2), EditKey::Ignored, "C:\\zul"},
        {"C:\\zul", std::string("\0K", 2), EditKey::Ignored, "C:\\zul"},
        {"C:\\zul", "\t", EditKey::Ignored, "C:\\zul"},
        {"C:\\zul", "", EditKey::Ignored, "C:\\zul"},
        {"C:\\zul", "\r", EditKey::Ends, "C:\\zul"},
        {"C:\\zul", "\x1b", EditKey::Leaves, "C:\\zul"},
        {"C:\\", "\x81", EditKey::Appended, "C:\\\x81"},
        {std::string(59, 'a'), "b", EditKey::Appended, std::string(59, 'a') + "b"},
        {std::string(60, 'a'), "b", EditKey::Ignored, std::string(60, 'a')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before + " + " + c.key);
        std::string text = c.before;
        EXPECT_EQ(ApplyEditKey(text, c.key), c.effect);
        EXPECT_EQ(text, c.after);
    }
}

TEST(InstroEditor, TheBoxIsCentredOnColumn41) {
    struct Case {
        size_t length;
        int box, text;
    };
    const Case cases[] = {{6, 36, 38}, {7, 36, 38}, {60, 9, 11},
                          {0, 39, 41}, {1, 38, 40}, {5, 36, 38}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        const EditBoxColumns columns = EditBoxColumnsFor(c.length);
        EXPECT_EQ(columns.box, c.box);
        EXPECT_EQ(columns.text, c.text);
        // The box's right edge: the left one, the text and two blanks, then the corner.
        EXPECT_LE(columns.box + static_cast<int>(c.length) + 3, 80);
    }
    EXPECT_EQ(EditBoxColumnsFor(60).box + 60 + 3, 72); // 60 characters: columns 9 to 72
}

TEST(InstroProgress, TheBarRoundsHalvesToEven) {
    struct Case {
        int64_t total, done;
        int cells;
    };
    const Case cases[] = {{16000, 8000, 22}, {16000, 0, 0}, {16000, 16000, 45}, {20000, 8000, 18},
                          {2, 1, 22},        {1, 1, 45},    {0, 0, 0},          {3, 1, 15}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.total) + "/" + std::to_string(c.done));
        EXPECT_EQ(ProgressCellsFor(c.total, c.done), c.cells);
    }
    test::MachineFixture pc;
    pc.machine->SetVideoMode(VideoMode::Text);
    ShowProgress(*pc.machine, 16000, 8000);
    EXPECT_EQ(Row(TextShotCharacters(pc.machine->Text()), 18).substr(12 * 1, 22 * 3 + 23 * 3),
              Repeated(kFull, 22) + Repeated("▒", 23));
    EXPECT_EQ(Attributes(TextShotAttributes(pc.machine->Text()), 18, 13, 57), Repeated("4F", 45));
}

TEST(InstroProgress, TheStepBarFillsOneCellPerStepAndShowsTheStepsName) {
    test::MachineFixture pc;
    Machine& machine = *pc.machine;
    machine.SetVideoMode(VideoMode::Text);
    Instro instro(machine);
    DrawStepBar(machine);
    EXPECT_EQ(Row(TextShotCharacters(machine.Text()), 9).substr(11 * 1, 7 * 3), Repeated("▒", 7));
    BeginStep(instro, 1, StepName(1));
    BeginStep(instro, 2, StepName(2));
    BeginStep(instro, 3, StepName(3));
    const std::string row = Row(TextShotCharacters(machine.Text()), 9);
    EXPECT_EQ(row.substr(11, 7 * 3), Repeated("▓", 3) + Repeated("▒", 4));
    // The longer name before is blanked: only "Erstelle pfad.dat" stands at column 28.
    EXPECT_EQ(row.substr(11 + 7 * 3 + 9, 22), "Erstelle pfad.dat     ");
    const std::string attr = TextShotAttributes(machine.Text());
    EXPECT_EQ(Attributes(attr, 9, 12, 18), Repeated("4F", 3) + Repeated("47", 4));
    EXPECT_EQ(Attributes(attr, 9, 28, 28), "4F");
    EXPECT_EQ(machine.Text().cursor_row, 1);
    EXPECT_EQ(machine.Text().cursor_column, 1);
    EXPECT_EQ(machine.Text().attribute, 0x11);
}

TEST(InstroProgress, TheCopyDialogNamesSourceAndTarget) {
    test::MachineFixture pc;
    Machine& machine = *pc.machine;
    machine.SetVideoMode(VideoMode::Text);
    Instro instro(machine);
    FillBackground(machine, 1, 25);
    OpenCopyDialog(instro, "zul.exe", "C:\\zul\\zul.exe");
    const std::string text = TextShotCharacters(machine.Text());
    EXPECT_EQ(Row(text, 15).substr(9 * 3, 3), "┌");
    EXPECT_EQ(Row(text, 16).substr(9 * 3 + 3 + 2, 15), "Kopiere:zul.exe");
    EXPECT_EQ(Row(text, 17).substr(9 * 3 + 3 + 2, 22), "   nach:C:\\zul\\zul.exe");
    EXPECT_EQ(Attributes(TextShotAttributes(machine.Text()), 16, 13, 13), "4A");
    CloseCopyDialog(instro);
    for (int r = 15; r <= 20; ++r) {
        EXPECT_EQ(Row(TextShotCharacters(machine.Text()), r), Repeated(kFull, 80)) << r;
    }
}

TEST(InstroCopy, BlocksFirstThenSingleBytes) {
    struct Case {
        int64_t length, blocks, first_single;
    };
    const Case cases[] = {{20000, 2, 16000}, {16000, 2, 16000}, {5000, 0, 0},     {8000, 0, 0},
                          {8001, 1, 8000},   {0, 0, 0},         {24001, 3, 24000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        const CopyPlan plan = CopyPlanFor(c.length);
        EXPECT_EQ(plan.blocks, c.blocks);
        EXPECT_EQ(plan.first_single, c.first_single);
    }
}

TEST(InstroCopy, TheTargetIsTheSourcesNameInTheFolder) {
    struct Case {
        std::string source, folder, target;
    };
    const Case cases[] = {
        {"spiel.exe", "C:\\zul", "C:\\zul\\spiel.exe"},
        {"spiel.exe", "C:\\zul\\apps", "C:\\zul\\apps\\spiel.exe"},
        {"spiel.exe", "C:\\zulapps", "C:\\zulapps\\spiel.exe"},
        {"d:\\daten\\x.txt", "C:\\zul\\", "C:\\zul\\x.txt"},
        {"spiel.exe", "", "\\spiel.exe"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source + " -> " + c.folder);
        EXPECT_EQ(CopyTarget(c.source, c.folder), c.target);
    }
}

TEST(InstroFolder, ThePathNeedsADriveAndAFolder) {
    struct Case {
        std::string typed;
        std::optional<std::string> path;
    };
    const Case cases[] = {
        {"C:\\zul", "C:\\zul"},
        {"C:\\zul\\", "C:\\zul"},
        {"C:\\", std::nullopt},
        {"C:zul", std::nullopt},
        {"ZUL", std::nullopt},
        {"", std::nullopt},
        {"D:\\APPS\\ZUL", "D:\\APPS\\ZUL"},
        {"C:\\a", "C:\\a"},
        {"C:\\\\", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(InstallationPath(c.typed), c.path);
    }
}

TEST(InstroFolder, AFolderThatCanBeNeitherFoundNorMadeIsRefused) {
    test::MachineFixture pc;
    pc.folder.Write("c/a/datei.txt", "x");
    const DosDrives& drives = pc.machine->Drives();
    struct Case {
        std::string path;
        bool usable;
    };
    const Case cases[] = {
        {"C:\\zul", true},           {"C:\\a", true},
        {"C:\\A\\neu", true},        {"C:\\x\\y", false},
        {"C:\\a\\datei.txt", false}, {"Q:\\zul", false},
        {"C:\\a\"b", false},         {"C:\\a\\datei.txt\\z", false},
        {"C:\\my zul", false},       {"C:\\a\\ neu", false},
        {"C:\\zul ", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(FolderUsable(drives, c.path), c.usable);
    }
}

TEST(InstroFiles, TheWorkingFilesByteForByte) {
    EXPECT_EQ(PathSettingsFile("C:\\zul"), "\"C:\\zul\",\"2\",\"\",0\r\n1,0,14,3,11,12,4\r\n");
    EXPECT_EQ(EmptyWindowFileTable(), Repeated("\"\",\"\"\r\n", 20));
    EXPECT_EQ(EmptyWindowTable(), Repeated("0,0,0,0,0,\"\"\r\n", 30));
    EXPECT_EQ(PointerRoutineFile(), "B8,00,00,BB,00,00,B9,00, 00,BA,00,00,CD,00,06,56\r\n"
                                    "B8,00,00,8E,C0,B8,00,00, 8B,F0,26,88,0C,26,88,6C\r\n"
                                    "01,B8,00,00,8E,C0,B8,00, 00,8B,F0,26,88,14,26,88\r\n"
                                    "74,01,B8,00,00,8E,C0,B8, 00,00,8B,F0,26,88,1C,26\r\n"
                                    "88,7C,01,5E,07,CB\r\n");
    EXPECT_EQ(StartUpEntry("D:\\APPS\\ZUL", "12-31-1994"), "rem ***** 12-31-1994 *********\r\n"
                                                           "@echo KORVEX Autostart\r\n"
                                                           "@echo ----------------\r\n"
                                                           "D:\r\n"
                                                           "cd\\APPS\\ZUL\r\n"
                                                           "D:\\APPS\\ZUL\\zul.exe\r\n"
                                                           "rem *****************************\r\n");
    const char* names[] = {"Erstelle Verzeichnisse", "Kopiere Hauptmodul", "Erstelle pfad.dat",
                           "Erstelle zul.dat",       "Erstelle maus.dat",  "Erstelle desktop.dat",
                           "Installiere Komponenten"};
    for (int n = 1; n <= 7; ++n) {
        EXPECT_EQ(StepName(n), names[n - 1]);
    }
}

} // namespace
} // namespace korvex
