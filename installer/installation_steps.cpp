#include "installer/installation_steps.h"

#include "common/pointer_routine.h"
#include "common/window_file_entries.h"
#include "common/write_form.h"
#include "installer/component_list.h"
#include "installer/copy_file.h"
#include "installer/instro.h"
#include "installer/progress.h"
#include "platform/dos/dos_file.h"
#include "platform/machine.h"

#include <array>

namespace korvex {

namespace {

constexpr std::array<std::string_view, kStepCount> kStepNames = {
    "Erstelle Verzeichnisse", "Kopiere Hauptmodul",   "Erstelle pfad.dat",       "Erstelle zul.dat",
    "Erstelle maus.dat",      "Erstelle desktop.dat", "Installiere Komponenten",
};
constexpr int kWindowSlots = 30;
constexpr std::string_view kServerProgram = "zul.exe";

std::string InFolder(const Instro& instro, std::string_view name) {
    return instro.path + "\\" + std::string(name);
}

void WriteWorkingFile(const Instro& instro, std::string_view name, std::string_view bytes) {
    (void)WriteWholeFile(instro.machine.Drives(), InFolder(instro, name), bytes);
}

void RunStep(Instro& instro, int n) {
    DosDrives& drives = instro.machine.Drives();
    switch (n) {
    case 1:
        (void)drives.MakeFolder(instro.path); // an existing folder is no error
        break;
    case 2:
        (void)CopyFile(instro, kServerProgram, instro.path);
        break;
    case 3:
        WriteWorkingFile(instro, "pfad.dat", PathSettingsFile(instro.path));
        break;
    case 4:
        // A second installation keeps the windows that zul.dat already registers.
        if (FileLength(drives, InFolder(instro, kWindowFileTableFile)) <= 0) {
            WriteWorkingFile(instro, kWindowFileTableFile, EmptyWindowFileTable());
        }
        break;
    case 5:
        WriteWorkingFile(instro, "maus.dat", PointerRoutineFile());
        break;
    case 6:
        WriteWorkingFile(instro, "desktop.dat", EmptyWindowTable());
        break;
    case 7:
        InstallComponents(instro);
        break;
    default:
        break;
    }
}

} // namespace

std::optional<std::string> InstallationPath(std::string_view typed) {
    std::string path(typed);
    if (!path.empty() && path.back() == '\\') {
        path.pop_back();
    }
    if (path.size() < 4 || path.substr(1, 2) != ":\\") {
        return std::nullopt;
    }
    return path;
}

bool FolderUsable(const DosDrives& drives, std::string_view path) {
    if (path.find(' ') != std::string_view::npos) {
        return false;
    }
    if (drives.IsFolder(path)) {
        return true;
    }
    return !drives.Exists(path) && drives.HostPath(path, PathMustExist::No).Ok();
}

std::string_view StepName(int n) {
    return n >= 1 && n <= kStepCount ? kStepNames[static_cast<size_t>(n - 1)] : "";
}

std::string PathSettingsFile(std::string_view path) {
    return WriteFormLine().String(path).String("2").String("").Integer(0).Text() + WriteFormLine()
                                                                                       .Integer(1)
                                                                                       .Integer(0)
                                                                                       .Integer(14)
                                                                                       .Integer(3)
                                                                                       .Integer(11)
                                                                                       .Integer(12)
                                                                                       .Integer(4)
                                                                                       .Text();
}

std::string EmptyWindowFileTable() {
    return FormatWindowFileEntries({});
}

std::string EmptyWindowTable() {
    std::string text;
    for (int slot = 0; slot < kWindowSlots; ++slot) {
        text += WriteFormLine()
                    .Integer(0)
                    .Integer(0)
                    .Integer(0)
                    .Integer(0)
                    .Integer(0)
                    .String("")
                    .Text();
    }
    return text;
}

std::string PointerRoutineFile() {
    return FormatPointerRoutine(kStandardPointerRoutine);
}

void RunInstallationSteps(Instro& instro) {
    DrawStepBar(instro.machine);
    for (int n = 1; n <= kStepCount; ++n) {
        BeginStep(instro, n, StepName(n));
        RunStep(instro, n);
    }
}

std::string StartUpEntry(std::string_view path, std::string_view date) {
    const std::string lines[] = {
        "rem ***** " + std::string(date) + " *********",
        "@echo KORVEX Autostart",
        "@echo ----------------",
        std::string(path.substr(0, 2)),
        "cd\\" + std::string(path.substr(3)),
        std::string(path) + "\\zul.exe",
        "rem *****************************",
    };
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\r\n";
    }
    return text;
}

void AppendStartUpEntry(Instro& instro) {
    Result<DosFile> file = DosFile::Open(instro.machine.Drives(), kStartUpFile, FileMode::Append);
    if (!file) {
        return;
    }
    (void)file.Value().Write(StartUpEntry(instro.path, instro.machine.Date()));
    (void)file.Value().Close();
}

} // namespace korvex
