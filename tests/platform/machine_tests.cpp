/*
 * Drives a Machine through its public calls while a script plays, and checks what a program would
 * see. Each key or mouse read is a poll that moves the script on, so the order and the number of
 * reads in a test are part of what is tested. Script position, screen, mouse and keyboard live in
 * a console that several machines can join, which the session tests use to let one program
 * continue where another stopped. The end of a script shows itself as a PowerOff exception. Other
 * tests cover the mouse ranges, the video modes, the full key buffer and how a program starts.
 */
#include "platform/console/console_file.h"
#include "platform/input/keyboard.h"
#include "platform/input/script_player.h"
#include "platform/machine.h"
#include "tests/test_support.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <map>
#include <optional>

namespace korvex {
namespace {

// The compared parts of one mouse read; with the defaulted operator a single EXPECT_EQ checks
// position and buttons together.
struct Observed {
    int x, y, buttons;
    bool operator==(const Observed&) const = default;
};

Observed ReadMouse(Machine& machine) {
    // Function 3 asks the mouse driver for its state: the buttons come back in bx, the column in
    // cx and the row in dx. Calling this helper is a poll and may use up an event, so an extra
    // call changes what the next one sees.
    MouseRegisters registers{3, 0, 0, 0};
    machine.MouseInterrupt(registers);
    return {registers.cx, registers.dx, registers.bx};
}

class ScriptedMachine : public ::testing::Test {
protected:
    // Must stay above machine, since members are initialised in the order they are declared and
    // the reference is taken from the fixture.
    test::MachineFixture fixture;
    Machine& machine = *fixture.machine;
};

// The move is played at the first poll, but down and up each wait for a mouse read. The two reads
// therefore see 1 and then 0, and the third finds the script used up.
TEST_F(ScriptedMachine, ButtonChangesAreHeldUntilAPositionReadReportsThem) {
    machine.SetVideoMode(VideoMode::Graphics);
    machine.LoadScript("move 10 10\ndown\nup\n");
    // Key reads in between neither take nor lose a button change.
    EXPECT_EQ(machine.ReadKey(), "");
    EXPECT_EQ(ReadMouse(machine), (Observed{10, 10, 1}));
    EXPECT_EQ(machine.ReadKey(), "");
    EXPECT_EQ(machine.ReadKey(), "");
    EXPECT_EQ(ReadMouse(machine), (Observed{10, 10, 0}));
    EXPECT_THROW(ReadMouse(machine), PowerOff);
    // A powered-off console stays off for every later poll.
    EXPECT_THROW(machine.ReadKey(), PowerOff);
}

TEST_F(ScriptedMachine, KeysAreHeldUntilAKeyReadTakesThem) {
    machine.LoadScript("key a\nkey UP\nclick 5 6 right\n");
    // The key a is at the head of the script, so this mouse read sees no button and must leave the
    // key for the next key read.
    EXPECT_EQ(ReadMouse(machine).buttons, 0);
    EXPECT_EQ(machine.ReadKey(), "a");
    // An extended key is returned as two characters, a zero and the scan code. The length is given
    // because a plain literal would end at the zero.
    EXPECT_EQ(machine.ReadKey(), std::string("\0H", 2));
    // The click is next, and its press is held for a mouse read, so no key is found.
    EXPECT_EQ(machine.ReadKey(), "");
    EXPECT_EQ(ReadMouse(machine).buttons, 2);
    EXPECT_EQ(ReadMouse(machine).buttons, 0);
}

// A program that reads only keys while the script holds a button change, or only the mouse
// while it holds a key, would spin for ever: the script ends after kStuckPolls such polls, and
// not one poll earlier.
TEST(ScriptPlayer, AHeldEventThatNoPollTakesEndsTheScript) {
    struct Case {
        const char* script;
        PollKind reads;
    };
    const Case cases[] = {{"down\nkey a\n", PollKind::Key},
                          {"key a\nclick 1 1\n", PollKind::Mouse}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        test::MachineFixture fixture;
        Machine& machine = *fixture.machine;
        machine.LoadScript(c.script);
        // Makes the one kind of read that cannot take the event at the head of the script: key
        // reads while down is held, mouse reads while the key is held.
        auto poll = [&] {
            if (c.reads == PollKind::Key) {
                EXPECT_EQ(machine.ReadKey(), "");
            } else {
                ReadMouse(machine);
            }
        };
        // Starts at 1, so this makes kStuckPolls - 1 polls that must all return; the next poll is
        // number kStuckPolls and the first that may throw.
        for (int k = 1; k < kStuckPolls; ++k) {
            poll();
        }
        EXPECT_THROW(poll(), PowerOff);
    }
}

// wait 3 uses up three key reads, each of which returns nothing. The fourth plays the shot and
// goes on to x within the same poll, so the picture exists as soon as the key is returned.
TEST_F(ScriptedMachine, WaitLetsPollsPassAndShotsHappenAtOnce) {
    machine.SetVideoMode(VideoMode::Graphics);
    machine.LoadScript("wait 3\nshot first\nkey x\n");
    setenv("KORVEX_SHOTS", fixture.folder.Path().c_str(), 1);
    EXPECT_EQ(machine.ReadKey(), "");
    EXPECT_EQ(machine.ReadKey(), "");
    EXPECT_FALSE(fixture.folder.Exists("first.png"));
    EXPECT_EQ(machine.ReadKey(), "");
    EXPECT_EQ(machine.ReadKey(), "x");
    EXPECT_TRUE(fixture.folder.Exists("first.png"));
    EXPECT_THROW(machine.ReadKey(), PowerOff);
    // This picture was not asked for in the script; it is written when the power goes off.
    EXPECT_TRUE(fixture.folder.Exists("end.png"));
    // The variable would stay set for the tests that follow in the same process, which would then
    // write pictures too.
    unsetenv("KORVEX_SHOTS");
}

// Programs of one session take turns at the script: a second machine on the fixture's console
// stands for another program, continuing the script where the one before left it.
std::unique_ptr<Machine> JoinSession(const test::MachineFixture& fixture, const char* script) {
    // Opening the fixture's own console file makes both machines share one state, including the
    // position in the script. The caller has to pass the same script text to each of them, as the
    // position means nothing in another text.
    std::unique_ptr<Machine> machine =
        Machine::StartForTest((fixture.folder / "console").string(), DosDrives::WithDrives({}));
    machine->SetVideoMode(VideoMode::Graphics);
    machine->LoadScript(script);
    return machine;
}

TEST(ScriptPlayer, AProgramThatReadTheMouseTakesItsPendingReleaseAlongWhenItEnds) {
    {
        SCOPED_TRACE("ending on the press, as the installer does: the keys after the release "
                     "reach a prompt that reads only keys");
        test::MachineFixture pc;
        std::unique_ptr<Machine> installer = JoinSession(pc, "click 5 5\nkey x\n");
        EXPECT_EQ(ReadMouse(*installer), (Observed{5, 5, 1}));
        // Destroying the machine stands for the program ending. It had read the press, so its
        // pending release goes with it; otherwise the release would stay at the head of the script
        // and the key read below would return nothing.
        installer.reset();
        pc.machine->LoadScript("click 5 5\nkey x\n");
        EXPECT_EQ(pc.machine->State().mouse.buttons.load(), 0);
        EXPECT_EQ(pc.machine->ReadKey(), "x");
    }
    {
        SCOPED_TRACE("the next press still waits for the next reader");
        test::MachineFixture pc;
        std::unique_ptr<Machine> first = JoinSession(pc, "click 5 5\ndown\nup\n");
        EXPECT_EQ(ReadMouse(*first), (Observed{5, 5, 1}));
        first.reset();
        pc.machine->LoadScript("click 5 5\ndown\nup\n");
        // Only the release was taken along. The second press is still held, so a key read gets
        // nothing and the mouse reads that follow see 1 and then 0.
        EXPECT_EQ(pc.machine->ReadKey(), "");
        EXPECT_EQ(ReadMouse(*pc.machine).buttons, 1);
        EXPECT_EQ(ReadMouse(*pc.machine).buttons, 0);
    }
    {
        SCOPED_TRACE("a program that never read the mouse, as a hosted application, leaves the "
                     "release to its caller");
        test::MachineFixture pc;
        pc.machine->SetVideoMode(VideoMode::Graphics);
        pc.machine->LoadScript("click 5 5\nclick 6 6\n");
        EXPECT_EQ(ReadMouse(*pc.machine), (Observed{5, 5, 1}));
        // The joined machine is destroyed at once, without a mouse read. The release must still be
        // there for the outer program, which sees it at 5, 5 before the second click begins.
        JoinSession(pc, "click 5 5\nclick 6 6\n").reset();
        EXPECT_EQ(ReadMouse(*pc.machine), (Observed{5, 5, 0}));
        EXPECT_EQ(ReadMouse(*pc.machine), (Observed{6, 6, 1}));
    }
}

// One read plays both the move and the shot and still returns normally, so a program gets the
// chance to act on the last event; the power goes off only at the read after it.
TEST_F(ScriptedMachine, TheLastMoveOrShotIsPlayedAPollBeforeThePowerGoesOff) {
    machine.SetVideoMode(VideoMode::Graphics);
    setenv("KORVEX_SHOTS", fixture.folder.Path().c_str(), 1);
    machine.LoadScript("move 30 40\nshot last\n");
    EXPECT_EQ(ReadMouse(machine), (Observed{30, 40, 0}));
    EXPECT_TRUE(fixture.folder.Exists("last.png"));
    EXPECT_FALSE(fixture.folder.Exists("end.png"));
    EXPECT_THROW(ReadMouse(machine), PowerOff);
    EXPECT_TRUE(fixture.folder.Exists("end.png"));
    // The shot `end` shows the screen as the power went; a later poll, as a caller makes after
    // its child returned, does not write it again.
    const std::string end = fixture.folder.Read("end.png");
    // Changes the screen after the picture was written, so that a second writing of end.png would
    // give a different file and be noticed.
    machine.VideoMemory()[0] = 12;
    EXPECT_THROW(machine.ReadKey(), PowerOff);
    EXPECT_EQ(fixture.folder.Read("end.png"), end);
    unsetenv("KORVEX_SHOTS");
}

TEST_F(ScriptedMachine, MovesAreKeptInsideTheRangesAndOnCellsInTextMode) {
    machine.SetVideoMode(VideoMode::Text);
    // Each wait 1 ends the poll that played the move before it, so the two moves are seen by two
    // separate reads.
    machine.LoadScript("move 613 45\nwait 1\nmove 900 900\nwait 1\n");
    // In text mode positions fall back to the start of an 8 by 8 cell: 613 is in column 76, giving
    // 608, and 45 is in row 5, giving 40.
    EXPECT_EQ(ReadMouse(machine), (Observed{608, 40, 0}));
    // Function 7 sets the horizontal range. The limits 100 and 20 are taken as 20 to 100, so 900
    // becomes 100 and then 96, the start of its cell; the row ends at 192, the start of the last
    // of 25 rows.
    MouseRegisters range{7, 0, 100, 20};
    machine.MouseInterrupt(range); // given the wrong way round
    EXPECT_EQ(ReadMouse(machine), (Observed{96, 192, 0}));
}

// Programs may keep their own values in these registers across a call, so functions that return
// nothing must not write to them.
TEST_F(ScriptedMachine, DriverFunctionsLeaveTheirRegistersAsPassed) {
    machine.SetVideoMode(VideoMode::Graphics);
    for (uint16_t function : {1, 2, 4, 7, 8}) {
        SCOPED_TRACE(function);
        MouseRegisters registers{function, 77, 10, 150};
        machine.MouseInterrupt(registers);
        EXPECT_EQ(registers.bx, 77);
        EXPECT_EQ(registers.cx, 10);
        EXPECT_EQ(registers.dx, 150);
    }
    // Functions 7 and 8 in the loop have set both ranges to 10 to 150. This widens the horizontal
    // one to 319 again; the row 100 used below already lies within the vertical one.
    MouseRegisters range{7, 0, 0, 319};
    machine.MouseInterrupt(range);
    // Function 4 places the pointer, and the range holds for it as well: 320 is brought back to
    // 319.
    MouseRegisters place{4, 0, 320, 100};
    machine.MouseInterrupt(place);
    EXPECT_EQ(ReadMouse(machine), (Observed{319, 100, 0}));
}

TEST_F(ScriptedMachine, EnteringGraphicsClearsOnlyFromAnotherMode) {
    machine.SetVideoMode(VideoMode::Graphics);
    machine.VideoMemory()[1234] = 9;
    machine.SetVideoMode(VideoMode::Graphics);
    EXPECT_EQ(machine.VideoMemory()[1234], 9);
    machine.SetVideoMode(VideoMode::Text);
    // Row and column count from 1, so row 3, column 79 is cell 2 * 80 + 78. Two letters fit on the
    // row and c wraps to the first cell of the next. Colour 14 on background 4 gives the attribute
    // 4 * 16 + 14 = 0x4E.
    machine.PrintAt(3, 79, "abc", 14, 4);
    EXPECT_EQ(machine.Text().cells[2 * 80 + 78].character, 'a');
    EXPECT_EQ(machine.Text().cells[2 * 80 + 78].attribute, 0x4E);
    EXPECT_EQ(machine.Text().cells[3 * 80].character, 'c');
    machine.SetVideoMode(VideoMode::Graphics);
    EXPECT_EQ(machine.VideoMemory()[1234], 0);
    machine.SetVideoMode(VideoMode::Text);
    // Coming back from graphics also clears the text and returns the attribute to 0x07, light grey
    // on black.
    EXPECT_EQ(machine.Text().cells[2 * 80 + 78].character, ' ');
    EXPECT_EQ(machine.Text().attribute, 0x07);
}

// Keys are pushed straight into the shared state, without a script. When the buffer is full the
// new key is refused and the old ones stay, so the first key read is still a.
TEST_F(ScriptedMachine, TheKeyboardBufferDropsKeysWhenFull) {
    KeyboardState& keyboard = machine.State().keyboard;
    for (int i = 0; i < kKeyBufferSize; ++i) {
        EXPECT_TRUE(PushKey(keyboard, static_cast<uint16_t>('a' + i % 26)));
    }
    EXPECT_FALSE(PushKey(keyboard, 'z'));
    EXPECT_EQ(machine.ReadKey(), "a");
}

// The settings a program started in this process takes, restored afterwards.
class ProgramSettings {
public:
    explicit ProgramSettings(const std::map<std::string, std::string>& settings) {
        for (const auto& [name, value] : settings) {
            const char* old = std::getenv(name.c_str());
            // The old value is copied before setenv can replace the text the pointer refers to. An
            // empty optional records that the variable was not set, so that it is removed again
            // and not left empty.
            m_old[name] = old ? std::optional<std::string>(old) : std::nullopt;
            setenv(name.c_str(), value.c_str(), 1);
        }
    }
    ~ProgramSettings() {
        for (const auto& [name, value] : m_old) {
            value ? setenv(name.c_str(), value->c_str(), 1) : unsetenv(name.c_str());
        }
    }

private:
    std::map<std::string, std::optional<std::string>> m_old;
};

TEST(ProgramStart, AProgramThatJoinsASessionReadsTheScriptOnlyAtItsFirstPoll) {
    // The codes tell the outcomes apart: 7 is a body that ran to its end, 1 a key other than x,
    // and 2 a bad script. In the third row the body runs but code 2 is returned, so the program
    // was stopped inside its key read.
    struct Case {
        const char* what;
        bool session_running; // the console exists: another program made it
        const char* script;
        bool polls;
        int code;
        bool body_runs;
        bool message;
    };
    const Case cases[] = {
        {"a bad script stops the first program before it runs", false, "key a\njump 1\n", false, 2,
         false, true},
        {"a program that never polls never reads it", true, "key a\njump 1\n", false, 7, true,
         false},
        {"a program that polls stops there", true, "key a\njump 1\n", true, 2, true, true},
        {"a program that polls plays it", true, "key x\n", true, 7, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempFolder folder;
        folder.Write("script", c.script);
        std::filesystem::create_directories(folder / "c");
        if (c.session_running) {
            // The console file stays behind after unmapping, and its presence is what makes the
            // program started below one that joins a session.
            auto made = MapConsole((folder / "console").string());
            ASSERT_TRUE(made.Ok());
            UnmapConsole(made.Value().state);
        }
        // Declared after folder, so the variables are restored before the folder they name is
        // deleted, and each row starts from the same environment.
        ProgramSettings settings({{"KORVEX_CONSOLE", (folder / "console").string()},
                                  {"KORVEX_INPUT", (folder / "script").string()},
                                  {"KORVEX_DRIVE_C", (folder / "c").string()},
                                  {"KORVEX_DISPLAY", "headless"}});
        bool ran = false;
        char name[] = "program";
        char* argv[] = {name, nullptr};
        testing::internal::CaptureStderr();
        int code = RunProgram(
            1, argv,
            [&](Machine& machine, std::string_view) {
                ran = true;
                // The condition is the whole of "polls and the key is not x". Without polls the
                // key read is skipped altogether, which is how the second row never meets its bad
                // line.
                return c.polls && machine.ReadKey() != "x" ? 1 : 7;
            },
            (folder / "c").string());
        const std::string message = testing::internal::GetCapturedStderr();
        EXPECT_EQ(code, c.code);
        EXPECT_EQ(ran, c.body_runs);
        EXPECT_EQ(message.rfind("KORVEX_INPUT line 2: ", 0) == 0, c.message) << message;
    }
}

// A caller that waits for a host program's output as well lets the key read wait only where that
// read sleeps: in a window whose input is live, never while a script plays or headless.
TEST_F(ScriptedMachine, KeyReadsWaitOnlyOnceAWindowsInputIsLive) {
    DisplayState& display = machine.State().display;
    EXPECT_FALSE(machine.KeyReadsWait()); // headless
    // Plays the part of a window by naming this process as its owner; no window is opened.
    display.owner_pid.store(static_cast<uint32_t>(getpid()));
    EXPECT_FALSE(machine.KeyReadsWait()); // a window that takes no input (it fell back)
    display.live_input.store(1);
    EXPECT_TRUE(machine.KeyReadsWait()); // no script: live from the start
    machine.LoadScript("key a\n");
    EXPECT_FALSE(machine.KeyReadsWait()); // the script plays first
    EXPECT_EQ(machine.ReadKey(), "a");
    // With live input the end of the script does not throw PowerOff as in the headless tests: the
    // read finds nothing and the window takes over.
    EXPECT_EQ(machine.ReadKey(), ""); // the script is over, the window's input follows
    EXPECT_TRUE(machine.KeyReadsWait());
    // Takes the pretended window back before the fixture shuts the machine down, so that its state
    // no longer names this process as an owner.
    display.owner_pid.store(0);
    display.live_input.store(0);
}

TEST(TextScreen, PrintingPastTheLastRowScrolls) {
    test::MachineFixture fixture;
    Machine& machine = *fixture.machine;
    machine.SetVideoMode(VideoMode::Text);
    for (int i = 0; i < 25; ++i) {
        machine.Print("line " + std::to_string(i) + "\n");
    }
    EXPECT_EQ(machine.Text().cells[0].character, 'l');
    EXPECT_EQ(machine.Text().cells[5].character, '1'); // "line 1" is now the top row
    EXPECT_EQ(machine.Text().cursor_row, 25);
}

} // namespace
} // namespace korvex
