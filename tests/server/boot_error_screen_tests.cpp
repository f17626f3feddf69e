// The error screen in the server's own process: its number text, a key left waiting that ends
// it, and the errors that cannot be shown on the graphics screen.
#include "platform/input/keyboard.h"
#include "platform/video/shots.h"
#include "server/boot/error_screen.h"
#include "server/zul.h"
#include "tests/test_support.h"

#include <gtest/gtest.h>

namespace korvex {
namespace {

// A server that has entered the graphics screen with a loaded pointer routine.
struct ErrorDesk {
    test::MachineFixture pc;
    Zul zul{*pc.machine};

    ErrorDesk() {
        test::SetVirtualClock(*pc.machine, 12 * 3600 * 1000);
        pc.machine->SetVideoMode(VideoMode::Graphics);
        zul.boot.GraphicsEntered = true;
        zul.pointer.Routine = kStandardPointerRoutine;
        PatchDataAddresses(zul.pointer.Routine);
    }
    std::string Text() const { return TextShotCharacters(pc.machine->Text()); }
};

TEST(ErrorScreenText, TheNumberFollowsTheColonDirectly) {
    EXPECT_EQ(ErrorNumberText(ErrorCode::IllegalFunctionCall), "Fehler NR:5");
    EXPECT_EQ(ErrorNumberText(ErrorCode::InputPastEnd), "Fehler NR:62");
}

// The input step takes one key; a second one still waiting after it ends the screen.
TEST(ErrorScreenText, AKeyLeftWaitingEndsTheScreen) {
    ErrorDesk desk;
    PushKey(desk.pc.machine->State().keyboard, 'a');
    PushKey(desk.pc.machine->State().keyboard, 'b');
    ShowError(desk.zul, ErrorCode::DiskFull);
    EXPECT_EQ(desk.pc.machine->GetVideoMode(), VideoMode::Text);
}

// An error that comes while a title's viewport is set: the pointer's background still goes
// back whole before the box is drawn.
TEST(ErrorScreenText, ThePointerIsTakenOffTheWholeScreen) {
    ErrorDesk desk;
    SetPointerRange(desk.zul, 0, 0, kScreenRight, kScreenBottom);
    SetPointerPosition(desk.zul, 200, 150);
    desk.zul.pointer.PointerX = 10;
    desk.zul.pointer.PointerY = 10;
    PointerStep(desk.zul);
    ASSERT_EQ(desk.zul.screen.Point(10, 10), 12);
    desk.zul.screen.SetViewport(100, 100, 110, 110);
    PushKey(desk.pc.machine->State().keyboard, 'a');
    PushKey(desk.pc.machine->State().keyboard, 'b');
    ShowError(desk.zul, ErrorCode::DiskFull);
    EXPECT_EQ(desk.zul.screen.Point(10, 10), 0);
    EXPECT_EQ(desk.zul.screen.Point(200, 150), 12); // drawn again where the driver has it
}

TEST(ErrorScreenText, ErrorsThatCannotReachTheGraphicsScreenGoToTheTextScreen) {
    struct Case {
        const char* name;
        bool graphics;
        bool broken_routine;
        std::vector<std::string> reports;
    } cases[] = {
        {"before the graphics screen", false, false, {"Fehler NR:61"}},
        // The screen's own input step fails: both numbers, on the text screen.
        {"a routine that fails in the screen", true, true, {"Fehler NR:61", "Fehler NR:5"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ErrorDesk desk;
        if (!c.graphics) {
            desk.pc.machine->SetVideoMode(VideoMode::Text);
            desk.zul.boot.GraphicsEntered = false;
        }
        if (c.broken_routine) {
            desk.zul.pointer.Routine[0] = 0x90;
        }
        ShowError(desk.zul, ErrorCode::DiskFull);
        EXPECT_EQ(desk.pc.machine->GetVideoMode(), VideoMode::Text);
        const std::string text = desk.Text();
        for (size_t i = 0; i < c.reports.size(); ++i) {
            EXPECT_EQ(text.substr(i * 81, c.reports[i].size()), c.reports[i]);
        }
        EXPECT_EQ(desk.pc.machine->Text().cells[0].attribute, 0x0C);
        EXPECT_EQ(desk.pc.machine->Text().attribute, 0x07);
    }
}

} // namespace
} // namespace korvex
