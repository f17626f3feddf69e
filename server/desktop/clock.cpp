#include "server/desktop/clock.h"

#include "platform/machine.h"
#include "server/zul.h"

#include <string>

namespace korvex {

namespace {

constexpr int kClockX = kScreenRight - 34;  // 285
constexpr int kClockY = kScreenBottom - 12; // 187
constexpr double kSecondsPerDay = 86400.0;

// The two halves of the screen that the saver keeps: each needs room for 20 001 words.
constexpr size_t kSaverHalfWords = 20001;

void DrawClockText(Zul& zul, const std::string& time_of_day) {
    zul.font.DrawText(zul.screen, time_of_day.substr(0, 5), kClockX, kClockY, 1);
}

// The seconds of HH:MM:SS: its last two characters as a number.
int SecondsOf(const std::string& time_of_day) {
    if (time_of_day.size() < 8) {
        return 0;
    }
    const char tens = time_of_day[6], ones = time_of_day[7];
    if (tens < '0' || tens > '9' || ones < '0' || ones > '9') {
        return 0;
    }
    return (tens - '0') * 10 + (ones - '0');
}

// The saver runs through the server's own command interpreter, so a drive change or CD in it
// would move the server away from its working files; the current drive and folder are put back.
void RunSaverCommand(Zul& zul) {
    DosDrives& drives = zul.machine.Drives();
    const char drive = drives.CurrentDrive();
    const std::string folder = std::string(1, drive) + ":" + drives.CurrentFolder(drive);
    zul.machine.RunCommandLine(zul.settings.SaverCommand);
    drives.ChangeDrive(drive).OrRaise();
    drives.ChangeFolder(folder).OrRaise();
}

void RunSaver(Zul& zul) {
    SaveBuffer left(kSaverHalfWords), right(kSaverHalfWords);
    zul.screen.Save(0, 0, 160, kScreenBottom, left);
    zul.screen.Save(161, 0, kScreenRight, kScreenBottom, right);
    RunSaverCommand(zul);
    zul.machine.SetVideoMode(VideoMode::Graphics);
    zul.boot.ReloadRequested = true;
    zul.screen.ResetViewport();
    zul.screen.Restore(0, 0, left);
    zul.screen.Restore(161, 0, right);
}

} // namespace

void ClockStep(Zul& zul) {
    const std::string time_of_day = zul.machine.TimeOfDay();
    // Hiding the pointer for the minute's redraw makes the pointer step draw it again, which
    // clears the idle timer as a move does. A pointer that stayed where it was drawn has not
    // moved: its screen-saver deadline is kept, or a delay of a minute or more could never pass.
    const PointerState& p = zul.pointer;
    const bool pointer_still = p.OldX == p.PointerX && p.OldY == p.PointerY;
    const double deadline = zul.desktop.IdleDeadline;
    bool hidden = false;
    if (SecondsOf(time_of_day) != 0) {
        zul.desktop.MinuteDrawn = false;
    } else if (!zul.desktop.MinuteDrawn) {
        zul.desktop.MinuteDrawn = true;
        HidePointer(zul);
        hidden = true;
        RedrawClock(zul);
    }
    DrawClockText(zul, time_of_day);
    PointerStep(zul);
    if (hidden && pointer_still) {
        zul.desktop.IdleDeadline = deadline;
    }
}

void RedrawClock(Zul& zul) {
    zul.screen.ResetViewport();
    zul.screen.FillBox(kClockX, kClockY, 312, 193, 7);
    DrawClockText(zul, zul.machine.TimeOfDay());
}

bool SaverDue(double now, double deadline, double delay) {
    double elapsed = now - (deadline - delay);
    if (elapsed < 0) {
        elapsed += kSecondsPerDay;
    }
    return elapsed >= delay;
}

void ScreenSaverStep(Zul& zul) {
    const int delay = zul.settings.SaverDelay;
    if (delay == 0) {
        return;
    }
    if (zul.desktop.IdleDeadline == 0) {
        zul.desktop.IdleDeadline = zul.machine.SecondsSinceMidnight() + delay;
        return;
    }
    if (!SaverDue(zul.machine.SecondsSinceMidnight(), zul.desktop.IdleDeadline, delay)) {
        return;
    }
    if (!zul.settings.SaverCommand.empty()) {
        RunSaver(zul);
    }
    zul.desktop.IdleDeadline = 0;
    RedrawClock(zul);
}

} // namespace korvex
