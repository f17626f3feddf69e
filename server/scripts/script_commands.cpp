#include "server/scripts/script_commands.h"

#include "common/hosting.h"
#include "platform/dos/dos_file.h"
#include "platform/machine.h"
#include "server/desktop/task_bar.h"
#include "server/scripts/script_pause.h"
#include "server/scripts/script_state.h"
#include "server/windows/window_areas.h"
#include "server/windows/window_drawing.h"
#include "server/windows/window_files.h"
#include "server/zul.h"

#include <algorithm>
#include <array>
#include <optional>

namespace korvex {

namespace {

using Handler = Step (*)(Zul&, ScriptRunState&, const std::string&);

// The first line of a test file; nothing when the file is missing, cannot be opened or is empty
// (an empty one is deleted).
std::optional<std::string> FirstLineOf(DosDrives& drives, const std::string& file) {
    Result<DosFile> opened = DosFile::Open(drives, file, FileMode::Input);
    if (!opened) {
        return std::nullopt;
    }
    std::string line;
    const bool read = opened.Value().Length() > 0 && opened.Value().ReadLine(line);
    opened.Value().Close().OrRaise();
    if (!read) {
        drives.DeleteFile(file).OrRaise();
        return std::nullopt;
    }
    return line;
}

Step IfLine(Zul& zul, ScriptRunState& /*state*/, const std::string& argument) {
    const std::optional<IfTest> test = ParseIfTest(argument);
    if (!test) {
        return {Flow::End, {}};
    }
    const std::optional<std::string> first = FirstLineOf(zul.machine.Drives(), test->file);
    if (first && *first == test->value) {
        return {Flow::Jump, test->label};
    }
    return {};
}

Step GotoLine(Zul& /*zul*/, ScriptRunState& /*state*/, const std::string& argument) {
    return {Flow::Jump, argument};
}

template <int ScriptRunState::*Corner, int Limit>
Step PositionLine(Zul& /*zul*/, ScriptRunState& state, const std::string& argument) {
    state.*Corner = SettingValue(argument, Limit);
    return {};
}

void RedrawWindows(Zul& zul) {
    HidePointer(zul);
    DrawAllWindows(zul);
}

// A name that is empty names no window: the line is left out, so that it neither opens a
// window without a title nor closes anything.
Step OpenLine(Zul& zul, ScriptRunState& state, const std::string& name) {
    if (name.empty()) {
        return {};
    }
    if (!state.ScriptWindow.empty()) {
        CloseWindowsNamed(zul, state.ScriptWindow);
        RedrawWindows(zul);
        state.ScriptArea = kWholeScreen;
    }
    if (!InsideOfWindowNamed(zul.windows, name)) {
        state.ScriptWindow = name;
        // Corners given in reverse make the same window: a frame with its corners out of order
        // could be neither hit nor moved.
        const Rect frame{std::min(state.Pos1X, state.Pos2X), std::min(state.Pos1Y, state.Pos2Y),
                         std::max(state.Pos1X, state.Pos2X), std::max(state.Pos1Y, state.Pos2Y)};
        HidePointer(zul);
        OpenWindow(zul, name, frame);
        DrawTaskButtons(zul);
        RedrawWindows(zul);
    }
    if (const std::optional<Rect> inside = InsideOfWindowNamed(zul.windows, name)) {
        state.ScriptArea = *inside;
    }
    return {};
}

Step PauseLine(Zul& zul, ScriptRunState& state, const std::string& /*argument*/) {
    return Pause(zul, state) == PauseEnd::EndScript ? Step{Flow::End, {}} : Step{};
}

Step CloseLine(Zul& zul, ScriptRunState& state, const std::string& name) {
    if (name.empty()) {
        return {};
    }
    CloseWindowsNamed(zul, name);
    RedrawWindows(zul);
    state.ScriptArea = kWholeScreen;
    return {};
}

Step MaxLine(Zul& zul, ScriptRunState& /*state*/, const std::string& name) {
    for (int slot = 1; slot <= kWindowSlots; ++slot) {
        if (SlotNamed(zul.windows, slot, name)) {
            MaximiseWindow(zul.windows, slot);
        }
    }
    RedrawWindows(zul);
    return {};
}

// The command's output goes into erase.me, which is deleted afterwards: it is found by the path
// it had when the command started, also when the command changed the current folder.
Step ExecLine(Zul& zul, ScriptRunState& state, const std::string& argument) {
    WritePosFile(zul.machine, state.ScriptArea);
    const std::string command = TrimBlanks(argument);
    if (command.empty()) {
        return {};
    }
    DosDrives& drives = zul.machine.Drives();
    std::string erase = drives.CurrentPath();
    erase += erase.back() == '\\' ? "" : "\\";
    erase += kEraseFile;
    HidePointer(zul);
    const Rect& a = state.ScriptArea;
    zul.screen.SetViewport(a.x1, a.y1, a.x2, a.y2);
    zul.machine.RunCommandLine(command + "> " + std::string(kEraseFile));
    if (drives.Exists(erase)) {
        drives.DeleteFile(erase).OrRaise();
    }
    zul.screen.ResetViewport();
    return {};
}

Step GoLine(Zul& /*zul*/, ScriptRunState& /*state*/, const std::string& argument) {
    return {Flow::Chain, ChainedScriptName(argument)};
}

// What the application draws stays: nothing is redrawn afterwards.
Step ApplicationLine(Zul& zul, ScriptRunState& state, const std::string& line) {
    if (line.find_first_not_of(' ') == std::string::npos) {
        return {};
    }
    WritePosFile(zul.machine, state.ScriptArea);
    const std::optional<std::string> word = ApplicationWord(line);
    const InterpreterEntry* entry = word ? FindInterpreter(state.Table, *word) : nullptr;
    if (entry != nullptr) {
        HidePointer(zul);
        zul.machine.RunCommandLine(
            ApplicationCommandLine(zul.settings.WorkFolder, entry->Program, line));
    }
    return {};
}

// In the order of the keywords; the last one for a line that no keyword matched.
constexpr std::array<Handler, 13> kHandlers{
    IfLine,
    GotoLine,
    PositionLine<&ScriptRunState::Pos1X, kScriptXLimit>,
    PositionLine<&ScriptRunState::Pos1Y, kScriptYLimit>,
    PositionLine<&ScriptRunState::Pos2X, kScriptXLimit>,
    PositionLine<&ScriptRunState::Pos2Y, kScriptYLimit>,
    OpenLine,
    PauseLine,
    CloseLine,
    MaxLine,
    ExecLine,
    GoLine,
    ApplicationLine,
};
static_assert(kHandlers.size() == static_cast<size_t>(Keyword::None) + 1);

} // namespace

bool SlotNamed(const WindowTable& table, int slot, std::string_view name) {
    return slot >= 1 && slot <= std::min<int>(table.OpenWindowCount, kWindowSlots) &&
           table.Slot(slot).Depth != 0 && table.Slot(slot).Title == name;
}

std::optional<Rect> InsideOfWindowNamed(const WindowTable& table, std::string_view name) {
    std::optional<Rect> inside;
    for (int slot = 1; slot <= kWindowSlots; ++slot) {
        if (SlotNamed(table, slot, name)) {
            inside = WindowBody(table.Slot(slot));
        }
    }
    return inside;
}

// A closed window's later slots move up, so the slot is looked at again after a close.
void CloseWindowsNamed(Zul& zul, std::string_view name) {
    for (int slot = 1; slot <= kWindowSlots;) {
        const int open = zul.windows.OpenWindowCount;
        if (SlotNamed(zul.windows, slot, name)) {
            CloseWindow(zul, slot);
        }
        if (zul.windows.OpenWindowCount == open) {
            ++slot;
        }
    }
    DrawTaskButtons(zul);
}

Step RunScriptLine(Zul& zul, ScriptRunState& state, const ScriptLine& line) {
    return kHandlers[static_cast<size_t>(line.keyword)](zul, state, line.argument);
}

} // namespace korvex
