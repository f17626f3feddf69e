#include "server/desktop/icon_activation.h"

#include "common/write_form.h"
#include "platform/machine.h"
#include "server/desktop/icon_command.h"
#include "server/scripts/window_script.h"
#include "server/windows/window_drawing.h"
#include "server/zul.h"

#include <string>

namespace korvex {

namespace {

constexpr int kTextColour = 7, kTextBackground = 0;

// The file string of record n, as written.
std::string RecordFile(Zul& zul, int e, int n) {
    if (e < 1 || e > kWindowFileEntries || n < 1) {
        throw RunTimeError(ErrorCode::IllegalFunctionCall);
    }
    WriteFormReader reader =
        WriteFormReader::FromFile(zul.machine.Drives(), zul.window_files.Entry(e).WindowFile);
    const std::vector<IconRecord> records = ReadIconRecords(reader, n, FirstRecord::ReadBeforeEnd);
    if (static_cast<int>(records.size()) < n) {
        throw RunTimeError(ErrorCode::InputPastEnd);
    }
    return records.back().File;
}

void EnterTextScreen(Zul& zul) {
    zul.machine.SetVideoMode(VideoMode::Text);
    zul.machine.SetTextColour(kTextColour, kTextBackground);
    zul.machine.ClearText();
    zul.machine.Locate(1, 1);
}

void Run(Zul& zul, const std::string& line) {
    if (!line.empty()) {
        zul.machine.RunCommandLine(line);
    }
}

// The drive and folder of the system, so that the working files are found again.
void ReturnToWorkFolder(Zul& zul) {
    const FolderCommands back = WorkFolderCommands(zul.settings.WorkFolder);
    Run(zul, back.drive);
    Run(zul, back.change_folder);
}

// The screen is cleared and the adapter passes through mode 12h once on its way to the text
// screen; the program's line runs there.
void RunDosProgram(Zul& zul, const IconCommand& command) {
    zul.screen.ResetViewport();
    zul.screen.FillBox(0, 0, kScreenRight, kScreenBottom, 0);
    zul.machine.SetVideoMode(VideoMode::Vga640);
    EnterTextScreen(zul);
    Run(zul, command.drive);
    if (!command.folder.empty()) {
        Run(zul, "cd\\" + command.folder);
    }
    zul.machine.RunCommandLine(command.command_line);
    ReturnToWorkFolder(zul);
    zul.boot.ReloadRequested = true;
    zul.machine.SetVideoMode(VideoMode::Graphics);
}

void RunOnTextScreen(Zul& zul, std::string_view command, std::string_view file) {
    EnterTextScreen(zul);
    zul.machine.RunCommandLine(std::string(command) + std::string(file));
    zul.machine.SetVideoMode(VideoMode::Graphics);
    zul.boot.ReloadRequested = true;
}

} // namespace

void OpenInEditor(Zul& zul, std::string_view file) {
    RunOnTextScreen(zul, "edit ", file);
}

void OpenInBasic(Zul& zul, std::string_view file) {
    RunOnTextScreen(zul, "qbasic ", file);
}

void ActivateIcon(Zul& zul, int e, int n) {
    zul.pointer.DragOutside = false;
    SaveWindowTable(zul);
    const IconCommand command = DecideIconCommand(RecordFile(zul, e, n));
    if (command.action == IconAction::Nothing || command.action == IconAction::Refused) {
        return;
    }
    // The pointer comes off the screen before anything else draws there or the screen is left,
    // also for a file given with its path.
    HidePointer(zul);
    switch (command.action) {
    case IconAction::Editor:
        OpenInEditor(zul, command.command_line);
        break;
    case IconAction::Basic:
        OpenInBasic(zul, command.command_line);
        break;
    case IconAction::WindowScript:
        RunWindowScript(zul, command.command_line);
        break;
    case IconAction::Program:
        RunDosProgram(zul, command);
        break;
    case IconAction::Nothing:
    case IconAction::Refused:
        break;
    }
}

} // namespace korvex
