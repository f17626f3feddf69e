#pragma once

// A ZUL installation for scenario tests: drive C: in a temporary folder, the system folder
// C:\ZUL with the working files as the installer writes them (pfad.dat with the installer's
// values, maus.dat with the standard pointer routine, 30 empty desktop.dat lines, an empty
// zul.dat), and a way to run zul.exe there headless on the fixture's console with an input script,
// or to start a machine on the same console and drive in the test's own process.

#include "common/pointer_routine.h"
#include "platform/console/console_file.h"
#include "platform/video/shots.h"
#include "tests/process_runner.h"
#include "tests/test_support.h"

#include <map>
#include <string>
#include <vector>

namespace korvex::test {

struct ZulWindow {
    int x1, y1, x2, y2, depth;
    std::string title;
};

struct ZulIcon {
    std::string label, file;
};

class ZulFolder {
public:
    TempFolder folder;

    ZulFolder() {
        Write("pfad.dat", "\"C:\\ZUL\",\"2\",\"\",0\r\n1,0,14,3,11,12,4\r\n");
        Write("maus.dat", FormatPointerRoutine(kStandardPointerRoutine));
        SetWindows({});
        Write("zul.dat", "");
    }

    // A file of the system folder, given as its bytes.
    void Write(const std::string& name, const std::string& bytes) const {
        folder.Write("c/zul/" + name, bytes);
    }
    std::string Read(const std::string& name) const { return folder.Read("c/zul/" + name); }
    bool Exists(const std::string& name) const { return folder.Exists("c/zul/" + name); }
    void Remove(const std::string& name) const {
        std::filesystem::remove(folder / ("c/zul/" + name));
    }

    // desktop.dat as ZUL writes it: the windows given, then empty slots up to 30 lines.
    void SetWindows(const std::vector<ZulWindow>& windows) const {
        std::string text;
        for (const ZulWindow& w : windows) {
            text += std::to_string(w.x1) + "," + std::to_string(w.y1) + "," + std::to_string(w.x2) +
                    "," + std::to_string(w.y2) + "," + std::to_string(w.depth) + ",\"" + w.title +
                    "\"\r\n";
        }
        for (size_t i = windows.size(); i < 30; ++i) {
            text += "0,0,0,0,0,\"\"\r\n";
        }
        Write("desktop.dat", text);
    }

    // zul.dat with one entry per window name and window file given.
    void SetWindowFiles(const std::vector<std::pair<std::string, std::string>>& entries) const {
        std::string text;
        for (const auto& [name, file] : entries) {
            text += "\"" + name + "\",\"" + file + "\"\r\n";
        }
        Write("zul.dat", text);
    }

    // A window file of 40 records: the icons given, then empty records.
    void SetIcons(const std::string& file, const std::vector<ZulIcon>& icons) const {
        std::string text;
        for (const ZulIcon& icon : icons) {
            text += "\"" + icon.label + "\",\"" + icon.file + "\"\r\n";
        }
        for (size_t i = icons.size(); i < 40; ++i) {
            text += "\"\",\"\"\r\n";
        }
        Write(file, text);
    }

    // Runs zul.exe in C:\ZUL with the script's lines as its input; the run ends at power-off
    // (exit status 124) when the script runs out, or when ZUL ends by itself. Shots land in
    // the fixture's "shots" folder; the console stays for Console().
    int Run(const std::vector<std::string>& script,
            std::map<std::string, std::string> settings = {}) const {
        std::string lines;
        for (const std::string& line : script) {
            lines += line + "\n";
        }
        folder.Write("input", lines);
        std::filesystem::create_directories(folder / "shots");
        settings.emplace("KORVEX_CONSOLE", (folder / "console").string());
        settings.emplace("KORVEX_DRIVE_C", (folder / "c").string());
        settings.emplace("KORVEX_INPUT", (folder / "input").string());
        settings.emplace("KORVEX_SHOTS", (folder / "shots").string());
        settings.emplace("KORVEX_CLOCK", "12:00:00");
        return RunProcess({DistProgram("zul.exe")}, settings, folder / "c/zul", folder / "stderr");
    }

    // A headless machine in this process on the fixture's console and drive C:, with C:\ZUL
    // current and a virtual clock at noon; no input script, so polls find nothing until a test
    // loads one.
    std::unique_ptr<Machine> StartMachine() const {
        std::array<std::string, 26> roots{};
        roots['C' - 'A'] = (folder / "c").string();
        std::unique_ptr<Machine> machine =
            Machine::StartForTest((folder / "console").string(), DosDrives::WithDrives(roots));
        machine->Drives().ChangeFolder("\\ZUL").OrRaise();
        SetVirtualClock(*machine, 12 * 3600 * 1000);
        return machine;
    }

    // The console the last run left, or nullptr.
    ConsoleState* Console() {
        if (m_console == nullptr) {
            auto mapped = MapConsole((folder / "console").string());
            m_console = mapped.Ok() ? mapped.Value().state : nullptr;
        }
        return m_console;
    }
    ~ZulFolder() { UnmapConsole(m_console); }
    ZulFolder(const ZulFolder&) = delete;
    ZulFolder& operator=(const ZulFolder&) = delete;

    // The text screen of a shot written as NAME.txt, and a mode-13h pixel of the console.
    std::string TextShot(const std::string& name) const {
        return folder.Read("shots/" + name + ".txt");
    }
    int Pixel(int x, int y) { return Console()->video[y * 320 + x]; }

    // The text screen the last run left, line by line, as a text shot's .txt and .attr files
    // hold it (characters; attributes as two hexadecimal digits, background then foreground).
    // The graphics mode keeps the text screen's memory, so the boot log can be read after a
    // run that reached the desktop.
    std::vector<std::string> TextLines() { return Lines(TextShotCharacters(Console()->text)); }
    std::vector<std::string> AttributeLines() { return Lines(TextShotAttributes(Console()->text)); }
    // A shot of the console the last run left, taken from outside as `korvex shot` takes one.
    bool ShotAfterRun(const std::string& name) {
        return Console() != nullptr &&
               WriteShot(*Console(), (folder / "shots").string(), name, nullptr).Ok();
    }

private:
    static std::vector<std::string> Lines(const std::string& text) {
        std::vector<std::string> lines;
        size_t start = 0;
        for (size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', start)) {
            lines.push_back(text.substr(start, end - start));
            start = end + 1;
        }
        return lines;
    }
    ConsoleState* m_console = nullptr;
};

} // namespace korvex::test
