// The menu setup dialog played through the whole server: its questions, what it writes, and
// the ways it closes without change.
#include "tests/server/zul_folder.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace korvex {
namespace {

using test::TextColours;

// Serves for zul.dat with its 20 lines and for window files with their 40 records, since a free
// entry looks the same in both.
std::string FreeLines(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        text += "\"\",\"\"\r\n";
    }
    return text;
}

// The start menu opened and "Menu-Setup" clicked.
const std::vector<std::string> kOpenMenuSetup = {"click 20 190", "move 70 160", "wait 5",
                                                 "click 70 160", "wait 10"};

// Takes the first part by value and returns it extended, so calls can be nested and kOpenMenuSetup
// stays as it is for the next test.
std::vector<std::string> Script(std::vector<std::string> before,
                                const std::vector<std::string>& after) {
    before.insert(before.end(), after.begin(), after.end());
    return before;
}

TEST(MenuSetup, NewWindowRegistersItInZulDatWithAnEmptyWindowFile) {
    test::ZulFolder zul;
    // Registers no window but writes 20 free lines, so the new window has an entry to go to.
    zul.SetWindowFiles({}, 20);
    // The shots are taken along the way because each stage replaces the one before it on the
    // screen. The waits let the server draw before the next step. The click at (80, 50) hits
    // "Neues Fenster".
    const std::vector<std::string> script =
        Script(Script({"wait 50"}, kOpenMenuSetup),
               {"shot dialog", "click 80 50", "wait 5", "shot question",
                // The refused minus and quote vanish; the name is Spiele.
                "type Sp-i\"ele", "wait 3", "shot typed", "key ENTER", "wait 20",
                // From now on the programs menu lists it.
                "click 20 190", "move 70 148", "wait 10", "shot listed"});
    EXPECT_EQ(zul.Run(script), 124) << zul.folder.Read("stderr");

    const std::vector<uint8_t> dialog = zul.Shot("dialog");
    // Ends the test here if there is no picture, since the checks below would have no pixels to
    // look at.
    ASSERT_FALSE(dialog.empty());
    // The expected set has a single member, so the text has to stand at this place in one colour
    // throughout.
    EXPECT_EQ(TextColours(dialog, "Menu-Setup:", 25, 25), std::set<int>{11});
    EXPECT_EQ(TextColours(dialog, "Neues Fenster", 51, 47), std::set<int>{14});
    EXPECT_EQ(TextColours(dialog, "Neue Datei", 58, 77), std::set<int>{14});
    const std::vector<uint8_t> question = zul.Shot("question");
    EXPECT_EQ(TextColours(question, "NAME DES FENSTER:", 25, 25), std::set<int>{11});
    EXPECT_EQ(test::ShotPixel(question, 24, 38), 10); // the entry frame
    EXPECT_EQ(test::ShotPixel(question, 80, 50), 7);  // no buttons any more
    EXPECT_EQ(TextColours(zul.Shot("typed"), "Spiele", 26, 40), std::set<int>{12});
    EXPECT_EQ(TextColours(zul.Shot("listed"), "Spiele", 82, 142), std::set<int>{14});

    EXPECT_EQ(zul.Read("zul.dat"), "\"Spiele\",\"Spiele.hrp\"\r\n" + FreeLines(19));
    EXPECT_EQ(zul.Read("Spiele.hrp"), FreeLines(40));
}

TEST(MenuSetup, NewFileAddsAnIconToTheFrontWindow) {
    test::ZulFolder zul;
    // Depth 1 makes Spiele the front window. Its title leads through zul.dat to spiele.hrp, the
    // file that gets the icon.
    zul.SetWindows({{20, 20, 150, 120, 1, "Spiele"}});
    zul.SetWindowFiles({{"Spiele", "spiele.hrp"}}, 20);
    zul.SetIcons("spiele.hrp", {{"Muno", "muno.zul"}});
    // The click at (80, 80) hits "Neue Datei". Two questions follow, first the program's name and
    // then its file, and Enter ends each of them.
    const std::vector<std::string> script =
        Script(Script({"wait 50"}, kOpenMenuSetup),
               {"click 80 80", "wait 5", "shot program", "type Editor", "key ENTER", "wait 5",
                "shot file", "type c:\\dos\\edit.com", "key ENTER", "wait 30", "shot added"});
    EXPECT_EQ(zul.Run(script), 124) << zul.folder.Read("stderr");

    EXPECT_EQ(TextColours(zul.Shot("program"), "NAME DES PROGRAMMES:", 25, 25), std::set<int>{11});
    EXPECT_EQ(TextColours(zul.Shot("file"), "DATEI:", 25, 25), std::set<int>{11});
    // Record 2 is row 0, column 2: a DOS icon at (75, 40), labelled "Editor".
    const std::vector<uint8_t> added = zul.Shot("added");
    EXPECT_EQ(test::ShotPixel(added, 93, 44), 1);
    EXPECT_EQ(TextColours(added, "Editor", 65, 47), std::set<int>{12});
    EXPECT_EQ(test::ShotPixel(added, 135, 95), 14); // the dialog is gone

    std::string expected = "\"Muno\",\"muno.zul\"\r\n\"Editor\",\"c:\\dos\\edit.com\"\r\n";
    // The new icon replaces a free record: 2 used and 38 free ones make 40.
    EXPECT_EQ(zul.Read("spiele.hrp"), expected + FreeLines(38));
}

TEST(MenuSetup, ClosesWithoutChangeAndPutsTheScreenBack) {
    struct Case {
        const char* what;
        std::string edit_level;
        std::vector<std::string> steps;
    };
    // The steps begin after the click on "Menu-Setup". At edit level 0 the list is empty, because
    // that click alone must already leave everything as it was. In "Esc in the file" the program's
    // name is left empty, and Enter still leads on to the second question.
    const Case cases[] = {
        {"edit level 0", "0", {}},
        {"a click outside the dialog", "2", {"click 200 150", "wait 10"}},
        {"a click on the panel, then outside",
         "2",
         {"click 25 95", "wait 10", "click 200 150", "wait 10"}},
        {"Esc in the window name", "2", {"click 80 50", "type Foo", "key ESC", "wait 10"}},
        {"Esc in the program name", "2", {"click 80 80", "type Foo", "key ESC", "wait 10"}},
        {"Esc in the file", "2", {"click 80 80", "key ENTER", "type x", "key ESC", "wait 10"}},
        // Neither window: there is no window file to add the icon to.
        {"a new file without a window open",
         "2",
         {"click 80 80", "type P", "key ENTER", "type p.exe", "key ENTER", "wait 10"}},
        // "Spiele" names the window file that "Spielereien" already uses.
        {"a window file of another window",
         "2",
         {"click 80 50", "type Spielerei", "key ENTER", "wait 10"}},
        {"a name that is no file name", "2", {"click 80 50", "type a,b", "key ENTER", "wait 10"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::ZulFolder zul;
        zul.Write("pfad.dat",
                  "\"C:\\ZUL\",\"" + c.edit_level + "\",\"\",0\r\n1,0,14,3,11,12,4\r\n");
        // With 19 free lines a name accepted by mistake would find room and show up in zul.dat, so
        // a full table cannot be the reason for a refusal.
        const std::string zul_dat = "\"Spielereien\",\"Spielere.hrp\"\r\n" + FreeLines(19);
        zul.Write("zul.dat", zul_dat);
        zul.SetIcons("Spielere.hrp", {{"Muno", "muno.zul"}});
        // Read back from the file and not spelled out, so the comparison holds whatever form
        // SetIcons gives the free records.
        const std::string icons = zul.Read("Spielere.hrp");
        // The first picture has to be taken before the start menu is opened, as it is the state
        // that the screen must return to.
        std::vector<std::string> script = Script({"wait 50", "shot before"}, kOpenMenuSetup);
        script = Script(script, c.steps);
        // The pictures are compared whole, so the pointer is first taken from where the steps left
        // it, such as (200, 150) after a click outside, to (160, 100). The wait leaves time for
        // the last drawing.
        script = Script(script, {"move 160 100", "wait 20", "shot after"});
        EXPECT_EQ(zul.Run(script), 124) << zul.folder.Read("stderr");
        // Without this check two missing pictures would compare as equal and the case would pass.
        ASSERT_FALSE(zul.Shot("before").empty());
        EXPECT_EQ(zul.Shot("after"), zul.Shot("before"));
        EXPECT_EQ(zul.Read("zul.dat"), zul_dat);
        EXPECT_EQ(zul.Read("Spielere.hrp"), icons);
        // The Esc cases type "Foo" before they leave, so this is the window file that a cancelled
        // name would have created.
        EXPECT_FALSE(zul.Exists("Foo.hrp"));
    }
}

} // namespace
} // namespace korvex
