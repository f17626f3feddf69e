#include "tools/launcher.h"

#include "platform/machine.h"
#include "platform/shell/command_interpreter.h"
#include "platform/shell/command_line.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace korvex {

namespace fs = std::filesystem;

namespace {

constexpr char kInstaller[] = "instro.exe";
constexpr char kStartUpFile[] = "C:\\AUTOEXEC.BAT";
constexpr char kBanner[] = "KORVEX f\x81r Linux - die DOS-Schicht. EXIT beendet.\n";

// Takes back the character before the cursor: on the row above when the typed line wrapped
// there, where a backspace alone would stay in the first column.
void EraseBeforeCursor(Machine& machine) {
    const TextState& text = machine.Text();
    int row = text.cursor_row;
    int column = text.cursor_column - 1;
    if (column < 1) {
        if (row <= 1) {
            return;
        }
        --row;
        column = kTextColumns;
    }
    const int attribute = text.attribute;
    machine.PrintAt(row, column, " ", attribute & 0x0F, attribute >> 4);
    machine.Locate(row, column);
}

// Reads one line at the prompt: keys are echoed, Backspace takes the last character back, Esc
// the whole line, Enter ends it. Every key read is one input poll.
std::string ReadLine(Machine& machine) {
    std::string line;
    for (;;) {
        std::string key = machine.ReadKey();
        const size_t length_before = line.size();
        switch (ApplyLineKey(line, key)) {
        case LineKey::Typed:
            machine.Print(std::string_view(line).substr(length_before));
            break;
        case LineKey::Erased:
            EraseBeforeCursor(machine);
            break;
        case LineKey::Cleared:
            for (size_t i = 0; i < length_before; ++i) {
                EraseBeforeCursor(machine);
            }
            break;
        case LineKey::Entered:
            machine.Print("\n");
            return line;
        case LineKey::Ignored:
            break;
        }
    }
}

// A boot: the text screen cleared, the banner, C:\ current; false when C:\ cannot be reached.
bool Boot(Machine& machine) {
    machine.SetVideoMode(VideoMode::Text);
    machine.Print(kBanner);
    DosDrives& drives = machine.Drives();
    return drives.ChangeDrive('C') && drives.ChangeFolder("C:\\");
}

// KORVEX counts as installed when C:\AUTOEXEC.BAT exists or a folder at the root of drive C:
// holds the server's working file pfad.dat (an installation without the start-up entry).
bool InstalledOnDriveC(const Machine& machine) {
    const DosDrives& drives = machine.Drives();
    if (drives.Exists(kStartUpFile)) {
        return true;
    }
    std::error_code ec;
    for (const fs::directory_entry& entry : fs::directory_iterator(drives.DriveRoot('C'), ec)) {
        if (entry.is_directory(ec) &&
            drives.Exists("C:\\" + entry.path().filename().string() + "\\PFAD.DAT")) {
            return true;
        }
    }
    return false;
}

} // namespace

std::string MediumFolder() {
    std::error_code ec;
    if (const char* set = std::getenv("KORVEX_MEDIUM"); set != nullptr && *set != '\0') {
        return fs::is_directory(set, ec) ? fs::canonical(set, ec).string() : std::string();
    }
    fs::path beside = fs::read_symlink("/proc/self/exe", ec).parent_path() / "dist";
    return !ec && fs::is_directory(beside, ec) ? fs::canonical(beside, ec).string() : "";
}

LineKey ApplyLineKey(std::string& line, std::string_view key) {
    if (key.empty() || key[0] == '\0') {
        return LineKey::Ignored; // extended keys have no meaning at the prompt
    }
    const auto code = static_cast<unsigned char>(key[0]);
    if (code == '\r') {
        return LineKey::Entered;
    }
    if (code == '\b') {
        if (line.empty()) {
            return LineKey::Ignored;
        }
        line.pop_back();
        return LineKey::Erased;
    }
    if (code == 27) {
        line.clear();
        return LineKey::Cleared;
    }
    if (code < 32 || code == 127 || line.size() >= kMaxCommandLine) {
        return LineKey::Ignored;
    }
    line += static_cast<char>(code);
    return LineKey::Typed;
}

int BootAndPrompt(Machine& machine) {
    // The medium as the machine found it at start (mounted from D: on, or on a drive).
    std::string medium = machine.Drives().CurrentPath();
    if (!Boot(machine)) {
        medium.clear();
    }
    CommandInterpreter shell(machine);
    const bool first_run = !InstalledOnDriveC(machine);
    if (machine.Drives().Exists(kStartUpFile)) {
        shell.Run(kStartUpFile);
    } else if (!medium.empty() && machine.Drives().ChangeFolder(medium)) {
        (void)machine.Drives().ChangeDrive(medium[0]);
        // The first boot of a PC where KORVEX is not installed starts the medium's installer.
        if (first_run && machine.Drives().Exists(kInstaller)) {
            shell.Run(kInstaller);
            // The installer ends asking for a new boot when it wrote the start-up entry: the PC
            // boots anew, into the desktop, instead of leaving the person at the medium's prompt.
            if (machine.Drives().Exists(kStartUpFile)) {
                (void)Boot(machine);
                shell.Run(kStartUpFile);
            }
        }
    }
    while (!shell.ExitRequested()) {
        // A program may leave the graphics screen behind; the prompt needs the text screen.
        if (machine.GetVideoMode() != VideoMode::Text) {
            machine.SetVideoMode(VideoMode::Text);
        }
        machine.Print("\n");
        machine.Print(shell.Prompt());
        shell.Run(ReadLine(machine));
    }
    return 0;
}

} // namespace korvex
