// The command interpreter on a machine whose drive C: is a temporary folder: the files and the
// screen that command lines leave.

#include "platform/shell/command_line.h"
#include "tests/platform/shell_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

namespace korvex {
namespace {

namespace fs = std::filesystem;
using test::FillRoot;
using test::Shell;

// The listing follows the upper-cased names in byte order, so "_" (5Fh) comes after "Z" (5Ah) and
// _under.dat stands last.
TEST_F(Shell, BareSortedListingIntoAFileHasTheExactBytesOfDos) {
    FillRoot(folder);
    EXPECT_EQ(Run("dir C:\\*.* /b /on >wandr.dat"), 0);
    // The redirection's file exists before the listing is taken, so it lists itself, as in DOS.
    EXPECT_EQ(folder.Read("c/wandr.dat"), "Alpha.BAT\r\ndocs.old\r\nGAMES\r\nreadme\r\n"
                                          "wandr.dat\r\nzeta.txt\r\n_under.dat\r\n");
    EXPECT_EQ(Run("del wandr.dat"), 0);
    EXPECT_FALSE(folder.Exists("c/wandr.dat"));
    EXPECT_EQ(Screen(), "");

    // A bare redirection target lands in the current folder. From C:\games the new wandr.dat lies
    // outside C:\, so this listing of the root does not contain it.
    ASSERT_EQ(Run("cd\\games"), 0);
    EXPECT_EQ(Run("dir C:\\*.* /b /on >wandr.dat"), 0);
    EXPECT_EQ(folder.Read("c/GAMES/wandr.dat"),
              "Alpha.BAT\r\ndocs.old\r\nGAMES\r\nreadme\r\nzeta.txt\r\n_under.dat\r\n");
}

TEST_F(Shell, DirSwitchesPatternsAndFailures) {
    FillRoot(folder);
    struct Case {
        std::string line;
        int code;
        std::string file; // what list.txt holds afterwards
        std::string screen;
    };
    // The cases share one list.txt, which is there from the first case on and so appears in the
    // second listing. With /o alone docs.old and GAMES come before the other names, while /on in
    // the test above sorts them in among the rest. The byte 81h in the messages is code page 437's
    // u-umlaut.
    const Case cases[] = {
        {"dir *.bat /b >list.txt", 0, "Alpha.BAT\r\n", ""},
        {"dir/b/o >list.txt", 0,
         "docs.old\r\nGAMES\r\nAlpha.BAT\r\nlist.txt\r\nreadme\r\n"
         "zeta.txt\r\n_under.dat\r\n",
         ""},
        {"dir C:\\readme /B >list.txt", 0, "readme\r\n", ""},
        {"dir games /b >list.txt", 1, "", "Datei nicht gefunden"},
        {"dir *.xyz /b >list.txt", 1, "", "Datei nicht gefunden"},
        {"dir nowhere\\*.* /b >list.txt", 1, "", "Pfad nicht gefunden"},
        {"dir /w >list.txt", 1, "", "Ung\x81ltiger Parameter - /w"},
        {"dir a b >list.txt", 1, "", "Zu viele Parameter - b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        machine.ClearText();
        EXPECT_EQ(Run(c.line), c.code);
        // A DIR that fails still leaves its target emptied, since the redirection is opened first.
        // Its message goes to the screen and not into the file.
        EXPECT_EQ(folder.Read("c/list.txt"), c.file);
        EXPECT_EQ(Screen(), c.screen);
    }
    machine.ClearText();
    EXPECT_EQ(Run("dir"), 0);
    EXPECT_TRUE(Shows(" Verzeichnis von C:\\"));
    EXPECT_TRUE(Shows("<DIR>      GAMES"));
    EXPECT_TRUE(Shows("             1 zeta.txt"));
    EXPECT_FALSE(Shows(".hidden"));
}

TEST_F(Shell, DriveAndFolderChangesStayForTheCaller) {
    fs::create_directories(folder / "c/Games/Deep");
    fs::create_directories(folder / "d");
    // The slots are indexed by drive letter, so C: is slot 2 and D: is slot 3. No other slot is
    // filled, which is why "x:" below has to fail.
    std::array<std::string, 26> roots{};
    roots['C' - 'A'] = (folder / "c").string();
    roots['D' - 'A'] = (folder / "d").string();
    // The fixture's own machine ends before the second one starts, so the lines below go through
    // m.
    fixture.machine.reset();
    auto two_drives =
        Machine::StartForTest((folder / "console2").string(), DosDrives::WithDrives(roots));
    Machine& m = *two_drives;
    struct Case {
        std::string line;
        int code;
        std::string path;
    };
    // Each case starts from where the one before it ended, so their order matters. "cd C:\GAMES"
    // is typed while D: is current and shows its effect only after "c:". The path then reads
    // C:\Games, spelled as the folder is on the host and not as it was typed. A failed change
    // leaves the path as it was.
    const Case cases[] = {
        {"d:", 0, "D:\\"},
        {"cd C:\\GAMES", 0, "D:\\"}, // CD on another drive changes that drive's folder only
        {"c:", 0, "C:\\Games"},
        {"cd ..", 0, "C:\\"},
        {"cd ..", 0, "C:\\"}, // at the root ".." stays there
        {"cd\\games", 0, "C:\\Games"},
        {"cd deep", 0, "C:\\Games\\Deep"},
        {"cd ..\\..\\..\\..", 0, "C:\\"},
        {"cd games\\deep", 0, "C:\\Games\\Deep"},
        {"cd \\", 0, "C:\\"},
        {"cd nowhere", 1, "C:\\"},
        {"cd /etc", 1, "C:\\"},
        {"x:", 1, "C:\\"},
        {"cd\\games ", 0, "C:\\Games"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(m.RunCommandLine(c.line), c.code);
        EXPECT_EQ(m.Drives().CurrentPath(), c.path);
    }
    // The host folder follows before a program runs.
    m.Drives().SyncHostFolder();
    // The host reports its working folder with links resolved, so the expected path is made
    // canonical too; otherwise a temporary folder reached through a link would compare unequal.
    EXPECT_EQ(fs::current_path(), fs::canonical(folder / "c/Games"));
}

TEST_F(Shell, CdShowsTheFolderAndBadFoldersSayWhy) {
    fs::create_directories(folder / "c/zul");
    ASSERT_EQ(Run("cd zul"), 0);
    EXPECT_EQ(Run("cd > where.txt"), 0);
    EXPECT_EQ(folder.Read("c/zul/where.txt"), "C:\\zul\r\n");
    // A drive letter without a path asks for that drive's current folder and changes nothing, so
    // the file holds the same line as after the plain "cd".
    EXPECT_EQ(Run("cd c: > where.txt"), 0);
    EXPECT_EQ(folder.Read("c/zul/where.txt"), "C:\\zul\r\n");
    EXPECT_EQ(Run("cd nowhere"), 1);
    EXPECT_TRUE(Shows("Ung\x81ltiges Verzeichnis"));
    EXPECT_EQ(Run("q:"), 1);
    EXPECT_TRUE(Shows("Ung\x81ltige Laufwerksangabe"));
}

TEST_F(Shell, AMissingProgramSaysSoAndChangesNothing) {
    FillRoot(folder);
    const std::vector<std::string> before = FilesOfC();
    // readme and zeta.txt are there but are no programs, wildcards are not expanded into a program
    // name, and a host path like /bin/sh finds nothing. Each line returns 127, the code shells
    // commonly use for a command not found.
    for (const char* line : {"nosuch.exe  INIT", "nosuch", "C:\\NOWHERE\\X.EXE", "/bin/sh -c id",
                             "readme", "zeta.txt", "*.*", "..\\..\\bin\\true"}) {
        SCOPED_TRACE(line);
        machine.ClearText();
        EXPECT_EQ(Run(line), 127);
        EXPECT_EQ(Screen(), "Befehl oder Dateiname nicht gefunden");
        EXPECT_EQ(FilesOfC(), before);
        EXPECT_EQ(machine.Drives().CurrentPath(), "C:\\");
    }
    // Into a redirection the message goes to the file, not to the screen.
    machine.ClearText();
    // The exit code stays 127 although the redirection itself succeeds.
    EXPECT_EQ(Run("nosuch.exe> erase.me"), 127);
    EXPECT_EQ(folder.Read("c/erase.me"), "Befehl oder Dateiname nicht gefunden\r\n");
    EXPECT_EQ(Screen(), "");
}

TEST_F(Shell, ARedirectionIntoAMissingFolderRunsNothing) {
    folder.Write("c/keep.txt", "keep");
    // The target is opened before the command runs, so a target that cannot be opened stops the
    // DEL and keep.txt survives. The missing folder is not created either.
    EXPECT_EQ(Run("del keep.txt > nowhere\\list.txt"), 1);
    EXPECT_EQ(Screen(), "Pfad nicht gefunden");
    EXPECT_TRUE(folder.Exists("c/keep.txt"));
    EXPECT_FALSE(folder.Exists("c/nowhere"));
    EXPECT_EQ(Run("echo x >>"), 1);
    EXPECT_TRUE(Shows("Syntaxfehler"));
}

TEST_F(Shell, EchoRemClsVerAndAppend) {
    struct Case {
        std::string line;
        std::string file;
    };
    // All the cases write to the same out.txt in turn. The REM case therefore expects the text
    // that the bare ECHO before it left there. ECHO drops one separator after its name and keeps
    // the rest, so "echo  two" with two blanks writes " two", and "echo." writes an empty line.
    const Case cases[] = {
        {"echo Hallo Welt>out.txt", "Hallo Welt\r\n"},
        {"echo hi > out.txt", "hi \r\n"}, // the blank before ">" is part of the text, as in DOS
        {"echo.>out.txt", "\r\n"},
        {"echo  two>out.txt", " two\r\n"},
        {"echo>out.txt", "ECHO ist eingeschaltet\r\n"},
        {"rem nothing > out.txt", "ECHO ist eingeschaltet\r\n"}, // a remark redirects nothing
        {"ver>out.txt", "\r\nKORVEX-DOS Version 1.00\r\n\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(Run(c.line), 0);
        EXPECT_EQ(folder.Read("c/out.txt"), c.file);
    }
    // This adds to what the last case, VER, left in the file, so it must follow the loop.
    EXPECT_EQ(Run("echo more>>out.txt"), 0);
    EXPECT_EQ(folder.Read("c/out.txt"), "\r\nKORVEX-DOS Version 1.00\r\n\r\nmore\r\n");
    Run("echo on the screen");
    EXPECT_TRUE(Shows("on the screen"));
    EXPECT_EQ(Run("CLS"), 0);
    EXPECT_EQ(Screen(), "");
    // CLS also puts the cursor back on the top row, which counts as 1.
    EXPECT_EQ(machine.Text().cursor_row, 1);
}

TEST_F(Shell, BatchFilesRunLineByLineWithEchoAndRemarks) {
    fs::create_directories(folder / "c/games");
    // This covers a remark whose ">" makes no file, a label line that is passed over, and a CD
    // that decides where done.txt goes. The empty line from "@echo." does not show in the expected
    // screen, because Screen() leaves off blank lines at the end.
    folder.Write("c/quiet.bat", "@echo off\r\nrem a remark > made.txt\r\necho Hallo Welt\r\n"
                                "@echo.\r\n:label\r\ncd\\games\r\necho done>done.txt\r\n");
    EXPECT_EQ(Run("quiet"), 0);
    EXPECT_EQ(Screen(), "Hallo Welt");
    // The folder change made inside the batch file stays in force after it ends.
    EXPECT_EQ(machine.Drives().CurrentPath(), "C:\\games");
    EXPECT_EQ(folder.Read("c/games/done.txt"), "done\r\n");
    EXPECT_FALSE(folder.Exists("c/made.txt"));

    machine.ClearText();
    // The lines here end in a bare LF, which must work like CR LF. The ECHO OFF of quiet.bat must
    // not carry over, so this file shows its lines again.
    folder.Write("c/loud.bat", "rem shown\n@echo not shown\ncd ..\nexit\necho after exit\n");
    EXPECT_EQ(Run("C:\\LOUD.BAT"), 0);
    // A line without "@" is shown after an empty line and the prompt of the moment: "cd .." still
    // appears behind C:\games>, and "exit" behind C:\>. EXIT then ends the batch file, so its last
    // line never runs.
    EXPECT_EQ(Screen(), "\nC:\\games>rem shown\nnot shown\n\nC:\\games>cd ..\n\nC:\\>exit");
    EXPECT_FALSE(Shows("after exit"));
    EXPECT_FALSE(machine.RunCommandLine("rem") != 0);

    // An EXIT run as a command line of its own ends nothing that runs later.
    folder.Write("c/two.bat", "@echo one\n@echo two>two.txt\n");
    EXPECT_EQ(Run("exit"), 0);
    EXPECT_EQ(Run("two"), 0);
    EXPECT_EQ(folder.Read("c/two.txt"), "two\r\n");

    // A batch file that runs itself stops at the limit of sixteen nested batch files, as a
    // whole: one that runs itself twice does not start again at every level on the way back.
    std::string sixteen_runs;
    // Each of the sixteen levels writes one "x" before it calls itself, and the next call is
    // refused.
    for (int level = 0; level < 16; ++level) {
        sixteen_runs += "x\r\n";
    }
    // In the second case, if only the innermost level stopped, the second "@self" of the levels
    // above would start further runs and runs.txt would hold more than sixteen lines.
    const std::pair<std::string, std::string> self_cases[] = {
        {"@self\n", ""},
        {"@echo x>>runs.txt\n@self\n@self\n", sixteen_runs},
    };
    for (const auto& [bytes, runs] : self_cases) {
        SCOPED_TRACE(bytes);
        folder.Write("c/self.bat", bytes);
        // Both files are written anew for each case, since ">>" would otherwise add to the lines
        // of an earlier one.
        folder.Write("c/runs.txt", "");
        machine.ClearText();
        EXPECT_EQ(Run("self"), 1);
        EXPECT_EQ(Screen(), "Zu viele verschachtelte Stapeldateien");
        EXPECT_EQ(folder.Read("c/runs.txt"), runs);
    }
}

TEST_F(Shell, TypeCopyAndDel) {
    fs::create_directories(folder / "c/games");
    // Byte 1Ah is the DOS end-of-text mark: TYPE stops there, while COPY takes the bytes behind it
    // too. The literal is split because the "a" of "after" is a hex digit and would be read as
    // part of the escape.
    folder.Write("c/a.txt", "line 1\r\nline 2\r\n\x1a"
                            "after the end mark");
    folder.Write("c/b.dat", "bbb");
    EXPECT_EQ(Run("type a.txt"), 0);
    EXPECT_EQ(Screen(), "line 1\nline 2");
    EXPECT_EQ(Run("type a.txt > c.txt"), 0);
    EXPECT_EQ(folder.Read("c/c.txt"), "line 1\r\nline 2\r\n");

    // A target written with "\" after it is a folder: one that is missing is not made a file.
    EXPECT_EQ(Run("copy a.txt nowhere\\"), 1);
    EXPECT_EQ(Run("echo x > nowhere\\"), 1);
    EXPECT_FALSE(folder.Exists("c/nowhere"));
    EXPECT_EQ(Run("copy a.txt games"), 0);
    // Comparing with the whole source shows that the text behind the end mark was copied as well.
    EXPECT_EQ(folder.Read("c/games/a.txt"), folder.Read("c/a.txt"));
    EXPECT_EQ(Run("copy C:\\B.DAT games\\new.dat /y"), 0);
    EXPECT_EQ(folder.Read("c/games/new.dat"), "bbb");
    EXPECT_EQ(Run("cd games"), 0);
    // The two files are C:\a.txt and C:\c.txt. The target copied.txt is made in C:\games, so the
    // pattern for the folder above does not find it. With no destination given, the copies go to
    // the current folder.
    EXPECT_EQ(Run("copy ..\\*.txt > copied.txt"), 0);
    EXPECT_EQ(folder.Read("c/games/copied.txt"), "        2 Datei(en) kopiert\r\n");
    machine.ClearText();
    EXPECT_EQ(Run("copy a.txt a.txt"), 1);
    EXPECT_TRUE(Shows("Datei kann nicht auf sich selbst kopiert werden"));

    // The pattern takes the copies and copied.txt but leaves new.dat, whose extension differs.
    EXPECT_EQ(Run("del *.txt"), 0);
    EXPECT_FALSE(folder.Exists("c/games/a.txt"));
    EXPECT_TRUE(folder.Exists("c/games/new.dat"));
    EXPECT_EQ(Run("del \\games"), 1); // a folder is never deleted
    EXPECT_TRUE(fs::is_directory(folder / "c/games"));
    machine.ClearText();
    EXPECT_EQ(Run("del nothing.*"), 1);
    EXPECT_EQ(Screen(), "Datei nicht gefunden");
}

// Beside the drive lies a sentinel folder with a file, a program and a script; on the drive,
// links lead there. No command line may read, run, change or delete anything beside the drive.
void PlaceSentinels(const test::TempFolder& folder) {
    folder.Write("outside.txt", "secret");
    folder.Write("sentinel/keep.txt", "keep");
    folder.Write("sentinel/tool.sh", "#!/bin/sh\necho touched > touched.txt\n");
    // The script may be run on the host, so a refusal below cannot be put down to a missing
    // permission.
    fs::permissions(folder / "sentinel/tool.sh", fs::perms::owner_all);
    folder.Write("c/zeta.txt", "z");
    fs::create_directories(folder / "c/sub");
    fs::create_symlink(folder.Path(), folder / "c/out");
    fs::create_symlink(folder / "outside.txt", folder / "c/secret.txt");
    fs::create_symlink(folder / "sentinel/tool.sh", folder / "c/tool.sh");
    fs::create_symlink("/bin/sh", folder / "c/sh.exe");
}

TEST_F(Shell, NothingOutsideTheDrivesIsReachedOrTouched) {
    PlaceSentinels(folder);
    // The editor appends to the file it is given, so a file it reached would change.
    const std::string editor = (folder / "sentinel/append.sh").string();
    folder.Write("sentinel/append.sh", "#!/bin/sh\necho edited >> \"$1\"\n");
    fs::permissions(editor, fs::perms::owner_all);
    // Both EDIT and QBASIC start the appending script, so a file that either of them wrongly
    // opened would gain a line.
    test::ScopedSettings settings({{"KORVEX_EDITOR", editor}, {"KORVEX_BASIC", editor}});
    // The picture is taken after append.sh is written, as that file lies beside the drive too, and
    // before the first command line runs.
    const std::map<std::string, std::string> outside = OutsideTheDrive();
    const std::string not_found = "Befehl oder Dateiname nicht gefunden";
    struct Case {
        std::string line;
        std::string message;
    };
    // Order matters: outside.txt is not found on C: in the first case because the EDIT case that
    // creates it comes later. ".." stops at the root, so that first path means C:\outside.txt. A
    // "/" begins a switch, so "C:/../../outside.txt" is refused for "/.." before it is taken as a
    // path. "type " has five characters, so with kMaxCommandLine - 5 letters the line is exactly
    // as long as allowed and gets past the length check.
    const Case cases[] = {
        {"type ..\\..\\..\\outside.txt", "Datei nicht gefunden"},
        {"type ..\\..\\..\\..\\etc\\passwd", "Pfad nicht gefunden"},
        {"type C:/../../outside.txt", "Ung\x81ltiger Parameter - /.."},
        {"type /etc/passwd", "Ung\x81ltiger Parameter - /etc"},
        {"type out\\outside.txt", "Pfad nicht gefunden"},
        {"type secret.txt", "Datei nicht gefunden"},
        {"del ..\\outside.txt", "Datei nicht gefunden"},
        {"del out\\*.*", "Pfad nicht gefunden"},
        {"del ..\\..\\sentinel\\*.*", "Pfad nicht gefunden"},
        {"del secret.txt", "Datei nicht gefunden"},
        {"dir out /b", "Datei nicht gefunden"},
        {"copy out\\outside.txt here.txt", "Pfad nicht gefunden"},
        {"copy sub\\..\\..\\..\\outside.txt here.txt", "Datei nicht gefunden"},
        {"copy zeta.txt secret.txt", "Zugriff verweigert\n        0 Datei(en) kopiert"},
        {"copy zeta.txt out\\sentinel", "Pfad nicht gefunden\n        0 Datei(en) kopiert"},
        {"cd out", "Ung\x81ltiges Verzeichnis"},
        {"cd C:/../..", "Ung\x81ltiger Parameter - /.."},
        {"cd C:\\..\\..", ""},
        {"echo x > out\\evil.txt", "Pfad nicht gefunden"},
        {"echo x > ..\\..\\evil.txt", ""},
        {"echo x > secret.txt", "Zugriff verweigert"},
        {"echo x >> secret.txt", "Zugriff verweigert"},
        {"tool.sh", not_found},
        {"sh.exe -c id", not_found},
        {"sh", not_found},
        {"out\\sentinel\\tool.sh", not_found},
        {"..\\..\\sentinel\\tool.sh", not_found},
        {"/bin/sh -c id", not_found},
        {"edit secret.txt", "Zugriff verweigert"},
        {"edit out\\outside.txt", "Pfad nicht gefunden"},
        {"edit ..\\..\\outside.txt", ""}, // C:\outside.txt, on the drive
        {"qbasic /etc/passwd", "Ung\x81ltiger Parameter - /etc"},
        {"echo " + std::string(300, 'x'), "Zeile zu lang"},
        {std::string(kMaxCommandLine, 'p'), not_found},
        {"type " + std::string(kMaxCommandLine - 5, 'n'), "Datei nicht gefunden"},
        {"dir /s", "Ung\x81ltiger Parameter - /s"},
        {"del /q *.*", "Ung\x81ltiger Parameter - /q"},
        {"copy /a a b", "Ung\x81ltiger Parameter - /a"},
        {"cd /d C:\\", "Ung\x81ltiger Parameter - /d"},
        {"edit /r zeta.txt", "Ung\x81ltiger Parameter - /r"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        machine.ClearText();
        // The exit code is left aside here: the message, the current folder and the files compared
        // after the loop decide.
        Run(c.line);
        EXPECT_EQ(Screen(), c.message);
        EXPECT_EQ(machine.Drives().CurrentPath(), "C:\\");
    }
    EXPECT_EQ(OutsideTheDrive(), outside);
    // ".." above the root stays at the root: the new files are C:\evil.txt and C:\outside.txt.
    EXPECT_EQ(folder.Read("c/evil.txt"), "x \r\n");
    // The line ends in a bare LF because the host script wrote it, unlike the CR LF that ECHO puts
    // into evil.txt.
    EXPECT_EQ(folder.Read("c/outside.txt"), "edited\n");
    // No here.txt appears, so the refused copies left no empty target behind. The links are all
    // still there, secret.txt among them, although DEL was given its name.
    EXPECT_EQ(FilesOfC(), (std::vector<std::string>{"evil.txt", "out", "outside.txt", "secret.txt",
                                                    "sh.exe", "sub", "tool.sh", "zeta.txt"}));
}

} // namespace
} // namespace korvex
