// The pure parts of the command interpreter: taking lines apart, wildcards, DOS's name order,
// program names, the environment of a child, keys and colours of the terminal bridge.

#include "platform/dos/dos_drives.h"
#include "platform/shell/command_line.h"
#include "platform/shell/programs.h"
#include "platform/shell/terminal_bridge.h"
#include "platform/shell/wildcard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

namespace korvex {
namespace {

TEST(CommandLineParse, TakesOutAtSignsRedirectionsAndKeepsTheTail) {
    struct Case {
        std::string line;
        bool quiet;
        std::string command;
        std::optional<std::string> target;
        RedirectMode mode;
    };
    // Only the redirection is cut out, so the blank before ">" stays in the command and the one
    // after it goes. With two redirections the last one counts: "> first echo x >second" gives "
    // echo x " and the target second. Blanks and "@" signs at the start are dropped together. A
    // REM line keeps ">" and "|" as plain text, and a line end is removed. The mode is compared
    // only where a target is expected.
    const Case cases[] = {
        {"dir C:\\*.* /b /on >wandr.dat", false, "dir C:\\*.* /b /on ", "wandr.dat",
         RedirectMode::Replace},
        {"C:\\ZUL\\muno.exe  DRAW> erase.me", false, "C:\\ZUL\\muno.exe  DRAW", "erase.me",
         RedirectMode::Replace},
        {"echo a >> log.txt", false, "echo a ", "log.txt", RedirectMode::Append},
        {"> first echo x >second", false, " echo x ", "second", RedirectMode::Replace},
        {"  @ @echo off", true, "echo off", std::nullopt, RedirectMode::Replace},
        {"muno.exe  DRAW ", false, "muno.exe  DRAW ", std::nullopt, RedirectMode::Replace},
        {"REM a > b | c", false, "REM a > b | c", std::nullopt, RedirectMode::Replace},
        {"dir\r\n", false, "dir", std::nullopt, RedirectMode::Replace},
        {std::string(kMaxCommandLine, 'x'), false, std::string(kMaxCommandLine, 'x'), std::nullopt,
         RedirectMode::Replace},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        ParsedLine parsed = ParseCommandLine(c.line);
        EXPECT_EQ(parsed.problem, "");
        EXPECT_EQ(parsed.quiet, c.quiet);
        EXPECT_EQ(parsed.command, c.command);
        // This has to be an ASSERT: with a target expected but none parsed, the lines below would
        // dereference an empty optional.
        ASSERT_EQ(parsed.redirection.has_value(), c.target.has_value());
        if (c.target) {
            EXPECT_EQ(parsed.redirection->target, *c.target);
            EXPECT_EQ(parsed.redirection->mode, c.mode);
        }
    }
}

TEST(CommandLineParse, RefusesWhatItCannotRun) {
    // Pipes and input redirection are refused rather than ignored. The length 8 keeps the zero
    // byte inside the string, which would otherwise end after "echo a". A CR is dropped at the end
    // of a line but refused in the middle, and one character over kMaxCommandLine is too many.
    const std::string cases[] = {
        "echo >",
        "echo a >> ",
        "type a.txt | more",
        "sort < list.txt",
        std::string(kMaxCommandLine + 1, 'x'),
        std::string("echo a\0b", 8),
        "echo a\rb",
    };
    for (const std::string& line : cases) {
        SCOPED_TRACE(line);
        EXPECT_NE(ParseCommandLine(line).problem, "");
    }
}

TEST(CommandLineParse, InternalCommandsEndWhereTheirNameEnds) {
    // The names are compared in lower case only, yet "CD.." must split after "CD". So
    // SplitCommandWord has to fold the name before it asks, while it returns the word as typed.
    auto internal = [](std::string_view name) {
        return name == "cd" || name == "echo" || name == "dir";
    };
    struct Case {
        std::string command, word, tail;
    };
    // An internal name ends at a character such as "\", "." or "/" without a blank. In "cdrom x" a
    // letter follows "cd", so the whole word stays together. A name that is not internal keeps its
    // dots and backslashes and ends at the blank, and the tail keeps every blank for the program.
    const Case cases[] = {
        {"cd\\games", "cd", "\\games"},
        {"CD..", "CD", ".."},
        {"echo.", "echo", "."},
        {"dir/b", "dir", "/b"},
        {"c:", "c:", ""},
        {"D: ", "D:", " "},
        {"muno.exe  DRAW ", "muno.exe", "  DRAW "},
        {"C:\\ZUL\\MUNO.EXE  INIT", "C:\\ZUL\\MUNO.EXE", "  INIT"},
        {"cdrom x", "cdrom", " x"},
        {"c:\\games\\play.exe -x", "c:\\games\\play.exe", " -x"},
        {"dir.exe", "dir", ".exe"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        CommandWord split = SplitCommandWord(c.command, internal);
        EXPECT_EQ(split.word, c.word);
        EXPECT_EQ(split.tail, c.tail);
    }
}

TEST(CommandLineParse, ArgumentsAndSwitches) {
    Arguments arguments = SplitArguments("  C:\\*.*/b /ON\tx /o:n");
    EXPECT_EQ(arguments.words, (std::vector<std::string>{"C:\\*.*", "x"}));
    EXPECT_EQ(arguments.switches, (std::vector<std::string>{"b", "on", "o:n"}));
    // A host path thus falls apart into switches and never arrives as a file name.
    EXPECT_EQ(SplitArguments("/etc/passwd").switches, (std::vector<std::string>{"etc", "passwd"}));
}

TEST(CommandLineParse, FoldersAndNames) {
    struct Case {
        std::string path, folder, name;
    };
    const Case cases[] = {
        {"C:\\GAMES\\*.EXE", "C:\\GAMES\\", "*.EXE"},
        {"C:*.*", "C:", "*.*"},
        {"*.TXT", "", "*.TXT"},
        {"\\", "\\", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        FolderAndName split = SplitFolderAndName(c.path);
        EXPECT_EQ(split.folder, c.folder);
        EXPECT_EQ(split.name, c.name);
        // Nothing is put between the parts when the folder is empty or ends in "\" or ":". "C:"
        // and "X" give "C:X", which is relative to the drive's current folder, where "C:\X" would
        // mean the root.
        EXPECT_EQ(JoinDosPath(split.folder, "X"), c.folder + "X");
    }
    // Any other folder name gets the backslash added.
    EXPECT_EQ(JoinDosPath("GAMES", "X"), "GAMES\\X");
}

TEST(Wildcards, MatchHostNamesAsDosPatterns) {
    struct Case {
        std::string name, pattern;
        bool matches;
    };
    const Case cases[] = {
        {"README", "*.*", true},
        {"readme.txt", "*.*", true},
        {"Readme.TXT", "*.txt", true},
        {"a.b.txt", "*.txt", true},
        {"a.b.txt", "a.*", true},
        {"readme", "readme.*", true},
        {"readme", "*.", true},
        {"readme.txt", "*.", false},
        {"GAME1.EXE", "game?.exe", true},
        {"GAME.EXE", "game?.exe", false},
        {"ab", "ab??", true},
        {"abcde", "ab??", false},
        {"wandr.dat", "WANDR.DAT", true},
        {"wandr.dat", "wandr.da", false},
        {"x.bas", "*.txt", false},
        {"aXbXc", "a*b*c", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + " " + c.pattern);
        EXPECT_EQ(MatchesDosPattern(c.name, c.pattern), c.matches);
    }
    // A name without an extension gets ".*" added for DIR, while a pattern that has one stays as
    // it is.
    EXPECT_EQ(DirPattern("readme"), "readme.*");
    EXPECT_EQ(DirPattern("*.txt"), "*.txt");
}

TEST(Wildcards, DosOrderIsTheUpperCasedNameInByteOrder) {
    // "beta" is put before "Beta" so that the sort has to swap them. The last but one literal is
    // split because "b" and "e" are hex digits and would be read into the \x81 escape.
    std::vector<std::string> names{"zeta.txt",
                                   "_under",
                                   "Alpha.BAT",
                                   "beta",
                                   "GAMES",
                                   "Beta",
                                   "\x81"
                                   "ber",
                                   "a"};
    std::sort(names.begin(), names.end(),
              [](const std::string& a, const std::string& b) { return DosNameLess(a, b); });
    // "_" (5F) comes after "Z" (5A) but before any lower-case letter; 81h after every ASCII byte;
    // names that differ only in case keep the byte order of their spelling.
    EXPECT_EQ(names, (std::vector<std::string>{"a", "Alpha.BAT", "Beta", "beta", "GAMES",
                                               "zeta.txt", "_under",
                                               "\x81"
                                               "ber"}));
}

TEST(Programs, CandidatesTryExeComBatForANameWithoutExtension) {
    // The order of the list is the order of preference. The extensions are added in lower case
    // whatever the spelling of the name, and a name that brings its own extension is the only
    // candidate.
    EXPECT_EQ(ProgramCandidates("muno"),
              (std::vector<std::string>{"muno.exe", "muno.com", "muno.bat"}));
    EXPECT_EQ(
        ProgramCandidates("C:\\ZUL\\ZUL"),
        (std::vector<std::string>{"C:\\ZUL\\ZUL.exe", "C:\\ZUL\\ZUL.com", "C:\\ZUL\\ZUL.bat"}));
    EXPECT_EQ(ProgramCandidates("games.d\\muno.exe"),
              (std::vector<std::string>{"games.d\\muno.exe"}));
}

TEST(Programs, AChildGetsTheCallersConsoleAndExactlyItsDrives) {
    std::array<std::string, 26> roots{};
    roots['C' - 'A'] = "/tmp";
    roots['E' - 'A'] = "/";
    DosDrives drives = DosDrives::WithDrives(roots);
    // The caller's own console and drive entries are dropped and written anew from the arguments.
    // Were KORVEX_DRIVE_D passed on, the child would see a drive D: that its caller does not have.
    // Other variables go through unchanged and come first.
    std::vector<std::string> child = ChildEnvironment(
        {"HOME=/root", "KORVEX_CONSOLE=/old", "KORVEX_DRIVE_D=/elsewhere", "KORVEX_INPUT=/s"},
        drives, "/run/console");
    EXPECT_EQ(child, (std::vector<std::string>{"HOME=/root", "KORVEX_INPUT=/s",
                                               "KORVEX_CONSOLE=/run/console", "KORVEX_DRIVE_C=/tmp",
                                               "KORVEX_DRIVE_E=/"}));
}

TEST(TerminalKeys, DosKeysBecomeTerminalBytes) {
    struct Case {
        std::string dos_key, bytes;
    };
    // DOS reports a special key as a zero byte and a scan code, such as "H" for cursor up and ";"
    // for F1. These strings need the length 2, or the zero would end them at once. Backspace
    // becomes 7Fh, and a key without a terminal sequence gives no bytes.
    const Case cases[] = {
        {"a", "a"},
        {"\r", "\r"},
        {"\b", "\x7f"},
        {"\x1b", "\x1b"},
        {"\t", "\t"},
        {"\x03", "\x03"},     // Ctrl+C passes as it is
        {"\x84", "\xc3\xa4"}, // code page 437's a-umlaut, sent as UTF-8
        {std::string("\0H", 2), "\x1b[A"},
        {std::string("\0P", 2), "\x1b[B"},
        {std::string("\0K", 2), "\x1b[D"},
        {std::string("\0M", 2), "\x1b[C"},
        {std::string("\0S", 2), "\x1b[3~"},
        {std::string("\0;", 2), "\x1bOP"},
        {std::string("\0?", 2), "\x1b[15~"},
        {std::string("\0D", 2), "\x1b[21~"},
        {std::string("\0Z", 2), ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(XtermKeyBytes(DecodeDosKey(c.dos_key)), c.bytes);
    }
}

TEST(TerminalColours, AnsiColoursBecomeTextScreenColours) {
    // ANSI counts red as 1 and blue as 4, the PC the other way round, so those two bits change
    // places: 3 (red and green) becomes 6. From 16 on, colours are matched by distance. Entry 196
    // is 255,0,0, which lies 85 from 170,0,0 but about 120 from the bright red 255,85,85.
    EXPECT_EQ(AnsiToPcColour(1), 4);  // red
    EXPECT_EQ(AnsiToPcColour(4), 1);  // blue
    EXPECT_EQ(AnsiToPcColour(3), 6);  // yellow is the PC's brown
    EXPECT_EQ(AnsiToPcColour(9), 12); // bright red
    EXPECT_EQ(AnsiToPcColour(15), 15);
    EXPECT_EQ(AnsiToPcColour(196), 4);  // the cube's pure red is nearer 170,0,0
    EXPECT_EQ(AnsiToPcColour(203), 12); // 255,95,95
    EXPECT_EQ(AnsiToPcColour(232), 0);  // the darkest grey
    EXPECT_EQ(NearestPcColour(170, 85, 0), 6);
}

} // namespace
} // namespace korvex
