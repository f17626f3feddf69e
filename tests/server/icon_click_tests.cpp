// Presses on icons through the main loop, in process: opening, dragging to another window,
// removing, and deleting an empty window; and what opening an icon runs.
#include "server/windows/window_table.h"
#include "tests/server/zul_folder.h"

#include <gtest/gtest.h>

namespace korvex {
namespace {

// Programme (in front) with its first icon at (35, 40), second at (75, 40); Spiele behind it
// with one icon in record 3 at (195, 80); Leer with an empty window file; Fremd without one;
// Klein, too small for more than one cell, whose only icon lies in record 5.
void SetDesktop(test::ZulFolder& folder, const std::string& first_icon_file = "nichts.exe") {
    folder.SetWindows({{20, 20, 150, 120, 1, "Programme"},
                       {100, 60, 260, 170, 2, "Spiele"},
                       {200, 5, 300, 55, 3, "Leer"},
                       {10, 130, 90, 175, 4, "Fremd"},
                       {270, 115, 318, 165, 5, "Klein"}});
    folder.SetWindowFiles({{"Programme", "prog.hrp"},
                           {"Spiele", "spiele.hrp"},
                           {"Leer", "leer.hrp"},
                           {"Klein", "klein.hrp"}});
    folder.SetIcons("prog.hrp", {{"Start", first_icon_file}, {"Liesmich", "readme.dat"}});
    folder.SetIcons("spiele.hrp", {{"", ""}, {"", ""}, {"Muno", "muno.zul"}});
    folder.SetIcons("leer.hrp", {});
    folder.SetIcons("klein.hrp", {{"", ""}, {"", ""}, {"", ""}, {"", ""}, {"Fern", "fern.exe"}});
}

std::vector<std::string> Drag(int x1, int y1, int x2, int y2) {
    return {"move " + std::to_string(x1) + " " + std::to_string(y1),
            "down",
            "move " + std::to_string(x2) + " " + std::to_string(y2),
            "wait 2",
            "up",
            "wait 2"};
}

// The labels of a window file's records, "" for an empty one, as many as the file has.
std::vector<std::string> Labels(const test::ZulFolder& folder, const std::string& file) {
    std::vector<std::string> labels;
    for (const IconRecord& record : folder.IconsOnDisk(file)) {
        labels.push_back(record.Label);
    }
    return labels;
}

std::vector<std::string> LabelsThen(std::vector<std::string> first, size_t lines) {
    first.resize(lines);
    return first;
}

TEST(IconClick, DragMovesTheRecordIntoTheWindowUnderThePointer) {
    struct Case {
        const char* what;
        std::vector<std::string> script;
        std::vector<std::string> source, target; // prog.hrp, spiele.hrp afterwards
    } const cases[] = {
        {"onto another window", Drag(45, 50, 230, 150), LabelsThen({"Liesmich"}, 40),
         LabelsThen({"Start", "", "Muno"}, 40)},
        {"onto the desktop", Drag(45, 50, 170, 10), LabelsThen({"Start", "Liesmich"}, 40),
         LabelsThen({"", "", "Muno"}, 40)},
        {"onto a window without a window file", Drag(45, 50, 50, 160),
         LabelsThen({"Start", "Liesmich"}, 40), LabelsThen({"", "", "Muno"}, 40)},
        {"within its own window to its first free record", Drag(45, 50, 130, 100),
         LabelsThen({"Liesmich", "Start"}, 40), LabelsThen({"", "", "Muno"}, 40)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::ZulFolder folder;
        SetDesktop(folder);
        folder.Boot();
        EXPECT_EQ(folder.Play(c.script), 0);
        EXPECT_EQ(Labels(folder, "prog.hrp"), c.source);
        EXPECT_EQ(Labels(folder, "spiele.hrp"), c.target);
    }
}

TEST(IconClick, DragOntoAFullWindowKeepsTheIconWhereItWas) {
    test::ZulFolder folder;
    SetDesktop(folder);
    folder.SetIcons("spiele.hrp", std::vector<test::ZulIcon>(40, {"Voll", "voll.exe"}));
    const std::string before = folder.Read("prog.hrp");
    folder.Boot();
    folder.Play(Drag(45, 50, 230, 150));
    EXPECT_EQ(folder.Read("prog.hrp"), before);
    EXPECT_EQ(Labels(folder, "spiele.hrp"), std::vector<std::string>(40, "Voll"));
}

TEST(IconClick, RightButtonRemovesAnIconAndDeletesOnlyAnEmptyWindow) {
    test::ZulFolder folder;
    SetDesktop(folder);
    Zul& zul = folder.Boot();
    folder.Play({"click 45 50 right", "wait 2",
                 // Beside the icons of a window that still has one: nothing.
                 "click 130 100 right", "wait 2",
                 // Klein shows one cell; its icon lies further on in its file.
                 "click 300 150 right", "wait 2",
                 // Leer holds nothing.
                 "click 250 40 right", "wait 2"});
    EXPECT_EQ(Labels(folder, "prog.hrp"), LabelsThen({"Liesmich"}, 40));
    EXPECT_TRUE(TitleExists(zul.windows, "Programme"));
    EXPECT_TRUE(TitleExists(zul.windows, "Klein"));
    EXPECT_TRUE(folder.Exists("klein.hrp"));

    EXPECT_FALSE(TitleExists(zul.windows, "Leer"));
    EXPECT_EQ(zul.windows.OpenWindowCount, 4);
    EXPECT_FALSE(folder.Exists("leer.hrp"));
    std::string expected_zul_dat = "\"Programme\",\"prog.hrp\"\r\n\"Spiele\",\"spiele.hrp\"\r\n"
                                   "\"Klein\",\"klein.hrp\"\r\n";
    for (int line = 4; line <= 20; ++line) {
        expected_zul_dat += "\"\",\"\"\r\n";
    }
    EXPECT_EQ(folder.Read("zul.dat"), expected_zul_dat);
    EXPECT_EQ(FindWindowFile(zul.window_files, "Leer"), 0);
}

TEST(IconClick, ALeftClickOnABackWindowsIconRaisesItAndOpensTheIcon) {
    test::ZulFolder folder;
    SetDesktop(folder);
    Zul& zul = folder.Boot();
    folder.Remove("desktop.dat");
    // A window script runs inside the server: the screen is not rebuilt afterwards.
    EXPECT_EQ(folder.Play({"click 205 90", "wait 2"}), 0);
    const int spiele = FrontWindow(zul.windows);
    EXPECT_EQ(zul.windows.Slot(spiele).Title, "Spiele");
    // desktop.dat was written before the icon was opened, with Spiele in front.
    ASSERT_TRUE(folder.Exists("desktop.dat"));
    EXPECT_EQ(folder.Read("desktop.dat"), FormatWindowTable(zul.windows));
    EXPECT_EQ(folder.Pc().GetVideoMode(), VideoMode::Graphics);
}

// A batch file that writes the folder it runs in into C:\ort.txt.
constexpr const char* kWhereBatch = "@cd > c:\\ort.txt\r\n";

TEST(IconClick, OpensAProgramInItsFolderAndReturnsToTheSystemFolder) {
    struct Case {
        const char* record_file;
        // The first line of C:\ort.txt, "" when nothing ran; folders spelled as on the host.
        const char* ran_in;
        int rebuilds;
    } const cases[] = {
        {"ort.bat", "C:\\zul", 1},
        {"c:\\spiele\\ort.bat -X", "C:\\spiele", 1},
        {"C:\\SPIELE\\ORT.BAT", "C:\\spiele", 1},
        {"c:\\ort.bat", "C:\\zul", 1}, // the drive's current folder stays
        {"\\spiele\\ort.bat", "", 0},  // no drive: nothing happens
        {"c:\\spiele\\ort.bat > c:\\zul\\pfad.dat", "", 0},
        {"ort.bat|del *.*", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record_file);
        test::ZulFolder folder;
        SetDesktop(folder, c.record_file);
        folder.Write("ort.bat", kWhereBatch);
        folder.folder.Write("c/spiele/ort.bat", kWhereBatch);
        folder.folder.Write("c/ort.bat", kWhereBatch);
        const std::string settings = folder.Read("pfad.dat");
        folder.Boot();
        EXPECT_EQ(folder.Play({"click 45 50", "wait 2"}), c.rebuilds);
        const std::string ran_in = folder.folder.Read("c/ort.txt");
        EXPECT_EQ(ran_in.substr(0, ran_in.find_first_of("\r\n")), c.ran_in);
        EXPECT_EQ(folder.Pc().Drives().CurrentPath(), "C:\\zul");
        EXPECT_EQ(folder.Read("pfad.dat"), settings);
        EXPECT_EQ(folder.Pc().GetVideoMode(), VideoMode::Graphics);
    }
}

TEST(IconClick, ABareNameIsTestedCaseSensitively) {
    // README.TXT without a folder goes to the command interpreter as a program, which has none
    // of that name.
    test::ZulFolder folder;
    SetDesktop(folder, "README.TXT");
    folder.Boot();
    EXPECT_EQ(folder.Play({"click 45 50", "wait 2"}), 1);
    EXPECT_NE(folder.TextOnScreen().find("Befehl oder Dateiname nicht gefunden"),
              std::string::npos);
}

TEST(IconClick, ARecordWithARedirectionOpensNothing) {
    const char* const records[] = {"notiz.txt >c:\\zul\\zul.dat", "spiel.bas >>c:\\zul\\zul.dat"};
    for (const char* record : records) {
        SCOPED_TRACE(record);
        test::ZulFolder folder;
        SetDesktop(folder, record);
        const std::string table = folder.Read("zul.dat");
        folder.Boot();
        EXPECT_EQ(folder.Play({"click 45 50", "wait 2"}), 0);
        EXPECT_EQ(folder.Read("zul.dat"), table);
        EXPECT_EQ(folder.Pc().GetVideoMode(), VideoMode::Graphics);
    }
}

} // namespace
} // namespace korvex
