#pragma once

// A ZUL installation for scenario tests: drive C: in a temporary folder, the system folder
// C:\ZUL with the working files as the installer writes them (pfad.dat with the installer's
// values, maus.dat with the standard pointer routine, 30 empty desktop.dat lines, and zul.dat
// empty, which reads as the installer's 20 free lines do), and two ways to run the server there
// with an input script: zul.exe headless on the fixture's console (or the `korvex` launcher, which
// boots the PC that starts it), or the server's procedures in this process on a headless machine,
// so that a test can look at the tables after every pass of the main loop, or only a machine on
// that console and drive. Shots are read back with the pixels a text covers.

#include "common/pointer_routine.h"
#include "common/screen.h"
#include "common/vector_font.h"
#include "common/write_form.h"
#include "platform/console/console_file.h"
#include "platform/video/indexed_png.h"
#include "platform/video/shots.h"
#include "server/boot/boot.h"
#include "server/desktop/main_loop.h"
#include "server/zul.h"
#include "tests/process_runner.h"
#include "tests/test_support.h"

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace korvex::test {

struct ZulWindow {
    int x1, y1, x2, y2, depth;
    std::string title;
};

struct ZulIcon {
    std::string label, file;
};

// The pixels (x, y) that the vector font sets for a text with its pen at (x, y).
inline std::vector<std::pair<int, int>> TextPixels(std::string_view text, int x, int y) {
    auto video = std::make_unique<std::array<uint8_t, kVideoBytes>>();
    Screen screen(*video);
    DrawText(screen, text, x, y, 1);
    std::vector<std::pair<int, int>> pixels;
    for (int i = 0; i < kVideoBytes; ++i) {
        if ((*video)[static_cast<size_t>(i)] != 0) {
            pixels.emplace_back(i % kScreenWidth, i / kScreenWidth);
        }
    }
    return pixels;
}

// The colours a shot shows at a text's pixels: one colour when the text is drawn in it.
inline std::set<int> TextColours(const std::vector<uint8_t>& shot, std::string_view text, int x,
                                 int y) {
    std::set<int> colours;
    for (const auto& [px, py] : TextPixels(text, x, y)) {
        colours.insert(shot.at(static_cast<size_t>(py * kScreenWidth + px)));
    }
    return colours;
}

inline int ShotPixel(const std::vector<uint8_t>& shot, int x, int y) {
    return shot.at(static_cast<size_t>(y * kScreenWidth + x));
}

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

    // zul.dat with one entry per window name and window file given, then free lines ("","") up
    // to `lines` lines (the installer writes 20).
    void SetWindowFiles(const std::vector<std::pair<std::string, std::string>>& entries,
                        size_t lines = 0) const {
        std::string text;
        for (const auto& [name, file] : entries) {
            text += "\"" + name + "\",\"" + file + "\"\r\n";
        }
        for (size_t i = entries.size(); i < lines; ++i) {
            text += "\"\",\"\"\r\n";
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
        return RunSession({DistProgram("zul.exe")}, script, std::move(settings), folder / "c/zul");
    }
    // Boots the PC with the `korvex` launcher in the same way, from the host folder C:\; the
    // medium is build/dist unless KORVEX_MEDIUM names another.
    int RunLauncher(const std::vector<std::string>& script,
                    std::map<std::string, std::string> settings = {}) const {
        return RunSession({KORVEX_LAUNCHER}, script, std::move(settings), folder / "c");
    }
    // Puts the server program of the medium into the system folder, as the installer does.
    void InstallServer() const {
        std::filesystem::copy_file(DistProgram("zul.exe"), folder / "c/zul/zul.exe",
                                   std::filesystem::copy_options::overwrite_existing);
    }

    // An executable host script in the fixture's folder (outside the drives); its host path.
    std::string WriteHostScript(const std::string& name, const std::string& text) const {
        folder.Write(name, text);
        std::filesystem::permissions(folder / name, std::filesystem::perms::owner_all);
        return (folder / name).string();
    }

    // Boots the server in this process: the boot log, the working files, the desktop. The
    // machine is headless, on the fixture's console, with C:\ZUL current and a virtual clock at
    // 12:00:00.
    Zul& Boot() {
        m_machine = StartMachine();
        m_zul = std::make_unique<Zul>(*m_machine);
        StartBoot(*m_zul);
        BuildScreen(*m_zul);
        return *m_zul;
    }
    Zul& Server() { return *m_zul; }
    Machine& Pc() { return *m_machine; }

    // Plays the script through the booted server's main loop, rebuilding the screen whenever the
    // loop asks for it, until the script runs out; gives the number of rebuilds. `after_pass`
    // runs after every handled press. A console plays one script: call it once per Boot.
    int Play(const std::vector<std::string>& script, const std::function<void()>& after_pass = {}) {
        std::string lines;
        for (const std::string& line : script) {
            lines += line + "\n";
        }
        m_machine->LoadScript(lines);
        int rebuilds = 0;
        try {
            for (;;) {
                if (!MainLoopPass(*m_zul)) {
                    BuildScreen(*m_zul);
                    ++rebuilds;
                } else if (after_pass) {
                    after_pass();
                }
            }
        } catch (const PowerOff&) {
        }
        return rebuilds;
    }

    // The in-process machine's text screen, 25 lines of 80 characters.
    std::string TextOnScreen() const {
        std::string text;
        for (int row = 0; row < kTextRows; ++row) {
            for (int column = 0; column < kTextColumns; ++column) {
                text += static_cast<char>(
                    m_machine->Text().cells[row * kTextColumns + column].character);
            }
            text += '\n';
        }
        return text;
    }

    // desktop.dat as the server wrote it, read as the boot reads it.
    WindowTable WindowsOnDisk() const {
        WriteFormReader reader(Read("desktop.dat"));
        return ReadWindowTable(reader);
    }
    // The records of a window file of the system folder.
    std::vector<IconRecord> IconsOnDisk(const std::string& file) const {
        WriteFormReader reader(Read(file));
        return ReadIconRecords(reader, kIconRecords, FirstRecord::EndTestedFirst);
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
    ~ZulFolder() {
        m_zul.reset();
        m_machine.reset();
        UnmapConsole(m_console);
    }
    ZulFolder(const ZulFolder&) = delete;
    ZulFolder& operator=(const ZulFolder&) = delete;

    // The text screen of a shot written as NAME.txt, and a mode-13h pixel of the console.
    std::string TextShot(const std::string& name) const {
        return folder.Read("shots/" + name + ".txt");
    }
    int Pixel(int x, int y) { return Console()->video[y * 320 + x]; }
    // A pixel of a mode-13h shot, -1 when there is no such shot.
    int ShotPixel(const std::string& name, int x, int y) const {
        const std::optional<IndexedImage> image =
            ReadIndexedPng((folder / ("shots/" + name + ".png")).string());
        if (!image || image->width != 320 || image->height != 200) {
            return -1;
        }
        return image->pixels[static_cast<size_t>(y) * 320 + static_cast<size_t>(x)];
    }
    // The colour numbers of a graphics shot written as NAME.png, row after row; empty when the
    // shot is missing.
    std::vector<uint8_t> Shot(const std::string& name) const {
        const std::optional<IndexedImage> image =
            ReadIndexedPng((folder / ("shots/" + name + ".png")).string());
        return image ? image->pixels : std::vector<uint8_t>{};
    }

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
    int RunSession(const std::vector<std::string>& arguments,
                   const std::vector<std::string>& script,
                   std::map<std::string, std::string> settings,
                   const std::filesystem::path& start_folder) const {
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
        return RunProcess(arguments, settings, start_folder, folder / "stderr");
    }

    ConsoleState* m_console = nullptr;
    std::unique_ptr<Machine> m_machine;
    std::unique_ptr<Zul> m_zul;
};

} // namespace korvex::test
