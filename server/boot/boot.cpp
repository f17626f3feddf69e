/*
 * Brings the server up in two stages: StartBoot logs on the text screen and reads the settings,
 * then BuildScreen enters graphics and draws the desktop from them. BootDone separates the first
 * pass, which also prints, loads the pointer routine and reads the tables, from later rebuilds
 * that only redraw. A working file that cannot be opened throws out of its step before "done" is
 * printed, which leaves the log line open for the "failed" of ReportBootFailure.
 */
#include "server/boot/boot.h"

#include "common/wait.h"
#include "common/write_form.h"
#include "platform/dos/dos_file.h"
#include "platform/machine.h"
#include "server/boot/settings.h"
#include "server/desktop/task_bar.h"
#include "server/windows/window_drawing.h"
#include "server/zul.h"

namespace korvex {

namespace {

constexpr size_t kBootLogWidth = 32;
constexpr int kLogColour = 7, kDoneColour = 10, kFailedColour = 12;

// A working file's bytes; one that cannot be opened is a boot failure.
std::string OpenWorkingFile(Zul& zul, std::string_view name) {
    Result<std::string> bytes = ReadWholeFile(zul.machine.Drives(), name);
    if (!bytes) {
        throw WorkingFileMissing(bytes.Error(), std::string(name) + " cannot be opened");
    }
    return std::move(bytes).Value();
}

void PrintStep(Zul& zul, std::string_view text) {
    zul.machine.SetTextColour(kLogColour, 0);
    zul.machine.Print(BootLogText(text));
}

void PrintDone(Zul& zul) {
    zul.machine.SetTextColour(kDoneColour, 0);
    zul.machine.Print("done\n");
    zul.machine.SetTextColour(kLogColour, 0);
}

void LoadPointerRoutineStep(Zul& zul) {
    PrintStep(zul, "Lade Maustreiber");
    WriteFormReader reader(OpenWorkingFile(zul, kPointerRoutineFile));
    zul.pointer.Routine = LoadPointerRoutine(reader);
    PrintDone(zul);
}

void CheckWindowTableStep(Zul& zul) {
    PrintStep(zul, "Suche Dateien");
    // The bytes are dropped, since only the opening matters here: a missing file is found while
    // the log is still on screen. ReadTables reads the contents later, in graphics mode.
    OpenWorkingFile(zul, kWindowTableFile);
    PrintDone(zul);
}

// Entering the graphics screen, with the pointer's range and, the first time, its place.
void EnterDesktopScreen(Zul& zul) {
    zul.machine.SetVideoMode(VideoMode::Graphics);
    // ShowError needs this flag as well as the current video mode before it draws its box, so it
    // is set only once the mode change has returned.
    zul.boot.GraphicsEntered = true;
    zul.screen.ResetViewport();
    zul.screen.FillBox(0, 0, kScreenRight, kScreenBottom, 0);
    SetPointerRange(zul, 0, 0, kScreenRight, kScreenBottom);
    // A rebuild leaves the pointer where it was.
    if (!zul.boot.BootDone) {
        SetPointerPosition(zul, 160, 100);
    }
}

void ReadTables(Zul& zul) {
    LoadWindowFiles(zul);
    WriteFormReader reader = WriteFormReader::FromFile(zul.machine.Drives(), kWindowTableFile);
    zul.windows = ReadWindowTable(reader);
    RepairWindowTable(zul.windows);
}

} // namespace

std::string BootLogText(std::string_view text) {
    std::string padded(text);
    // "Suche Dateien" has 13 characters and gets 19 blanks, so the results line up in one column;
    // a text of 32 or more is returned uncut.
    if (padded.size() < kBootLogWidth) {
        padded.resize(kBootLogWidth, ' ');
    }
    return padded;
}

void StartBoot(Zul& zul) {
    zul.machine.SetTextColour(kLogColour, 0);
    zul.machine.Print("KORVEX Boot Up\n");
    zul.machine.Print("--------------\n");
    if (!zul.boot.BootDone) {
        PrintStep(zul, "Suche Arbeitsverzeichnis");
    }
    WriteFormReader reader(OpenWorkingFile(zul, kSettingsFile));
    zul.settings = ReadSettings(reader);
    if (!zul.boot.BootDone) {
        PrintDone(zul);
    }
}

void BuildScreen(Zul& zul) {
    // Cleared before the work starts, so that a request raised during the build is still there
    // afterwards.
    zul.boot.ReloadRequested = false;
    if (!zul.boot.BootDone) {
        LoadPointerRoutineStep(zul);
        CheckWindowTableStep(zul);
        Wait(zul.machine, 0.5);
    }
    EnterDesktopScreen(zul);
    HidePointer(zul);
    zul.screen.Paint(1, 1, zul.settings.DesktopColour);
    DrawTaskBar(zul);
    if (!zul.boot.BootDone) {
        ReadTables(zul);
        DrawTaskButtons(zul);
        DrawAllWindows(zul);
    } else {
        DrawAllWindows(zul);
    }
    // Set only after the tables are read and the windows drawn; if anything above throws, the next
    // call is still a first pass.
    zul.boot.BootDone = true;
    DrawTaskButtons(zul);
}

void ReportBootFailure(Zul& zul) {
    zul.machine.SetTextColour(kFailedColour, 0);
    zul.machine.Print("failed");
    zul.machine.SetTextColour(kLogColour, 0);
}

} // namespace korvex
