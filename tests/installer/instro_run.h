#pragma once

// INSTRO run headless as a person meets it: a PC whose drive C: is a temporary folder, a medium
// of the test's own (the server program, a component list, sample files) from which instro.exe
// starts, an input script of clicks on text cells and keys, and the text shots of every screen.

#include "platform/console/console_file.h"
#include "platform/video/shots.h"
#include "tests/process_runner.h"
#include "tests/test_support.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace korvex::test {

// A click on the text cell at row and column (from 1): the driver's coordinates in text mode.
inline std::string ClickCell(int row, int column, const std::string& buttons = "") {
    return "click " + std::to_string(8 * (column - 1)) + " " + std::to_string(8 * (row - 1)) +
           (buttons.empty() ? "" : " " + buttons);
}

// The buttons of the screens, as the input script clicks them.
inline const std::string kAccept = ClickCell(16, 12);
inline const std::string kDecline = ClickCell(16, 49);
inline const std::string kDeclinedOk = ClickCell(16, 12);
inline const std::string kInvalidOk = ClickCell(9, 12);
inline const std::string kFolderYes = ClickCell(9, 12);
inline const std::string kFolderNo = ClickCell(9, 40);
inline const std::string kStartUpYes = ClickCell(14, 12);
inline const std::string kStartUpNo = ClickCell(14, 40);
inline const std::string kFinishedOk = ClickCell(10, 12);

// The keys that replace the editor's default text C:\zul by another.
inline std::vector<std::string> TypeFolder(const std::string& folder) {
    std::vector<std::string> keys(6, "key BACKSPACE");
    keys.push_back("type " + folder);
    keys.push_back("key ENTER");
    return keys;
}

class InstroPc {
public:
    TempFolder folder;

    InstroPc() {
        std::filesystem::create_directories(folder / "c");
        std::filesystem::create_directories(folder / "shots");
        std::filesystem::create_directories(folder / "medium");
        std::filesystem::copy_file(DistProgram("zul.exe"), folder / "medium/zul.exe");
    }

    // A file of the medium, and of the installation folder C:\zul.
    void Medium(const std::string& name, const std::string& bytes) const {
        folder.Write("medium/" + name, bytes);
    }
    std::string MediumFile(const std::string& name) const { return folder.Read("medium/" + name); }
    std::string Installed(const std::string& name) const { return folder.Read("c/zul/" + name); }

    // Runs instro.exe in the medium with the script; its exit status (124: the script ran out).
    int Run(const std::vector<std::string>& script,
            std::map<std::string, std::string> settings = {}) const {
        std::string lines;
        for (const std::string& line : script) {
            lines += line + "\n";
        }
        folder.Write("input", lines);
        settings.emplace("KORVEX_CONSOLE", (folder / "console").string());
        settings.emplace("KORVEX_DRIVE_C", (folder / "c").string());
        settings.emplace("KORVEX_INPUT", (folder / "input").string());
        settings.emplace("KORVEX_SHOTS", (folder / "shots").string());
        settings.emplace("KORVEX_CLOCK", "12:00:00");
        settings.emplace("KORVEX_DATE", "03-15-1995");
        settings.emplace("KORVEX_SPEAKER_LOG", (folder / "speaker").string());
        std::filesystem::remove(folder / "console");
        return RunProcess({DistProgram("instro.exe")}, settings, folder / "medium",
                          folder / "stderr");
    }

    // A shot of the screen the program left when it ended by itself, taken from its console.
    bool ShotAfterRun(const std::string& name) const {
        auto mapped = MapConsole((folder / "console").string());
        if (!mapped) {
            return false;
        }
        const bool written =
            WriteShot(*mapped.Value().state, (folder / "shots").string(), name).Ok();
        UnmapConsole(mapped.Value().state);
        return written;
    }

    // A text shot's rows (characters in UTF-8, or attributes), row r at index r - 1.
    std::vector<std::string> Rows(const std::string& shot, const std::string& kind = "txt") const {
        std::vector<std::string> rows;
        std::istringstream lines(folder.Read("shots/" + shot + "." + kind));
        for (std::string line; std::getline(lines, line);) {
            rows.push_back(line);
        }
        return rows;
    }
    // `length` characters of row r from column c on.
    std::string TextAt(const std::string& shot, int row, int column, size_t length) const {
        const std::vector<std::string> rows = Rows(shot);
        if (rows.size() < static_cast<size_t>(row)) {
            return {};
        }
        // Columns count characters; the rows are UTF-8, so walk them character by character.
        const std::string& line = rows[static_cast<size_t>(row - 1)];
        std::string text;
        int at = 1;
        for (size_t i = 0; i < line.size();) {
            const auto lead = static_cast<unsigned char>(line[i]);
            const size_t width = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
            if (at >= column && at < column + static_cast<int>(length)) {
                text += line.substr(i, width);
            }
            i += width;
            ++at;
        }
        return text;
    }
    // The attributes of row r, columns first to last.
    std::string AttributesAt(const std::string& shot, int row, int first, int last) const {
        const std::vector<std::string> rows = Rows(shot, "attr");
        if (rows.size() < static_cast<size_t>(row)) {
            return {};
        }
        return rows[static_cast<size_t>(row - 1)].substr(
            static_cast<size_t>(2 * (first - 1)), static_cast<size_t>(2 * (last - first + 1)));
    }

    // Every file and folder below drive C:, as paths from its root.
    std::vector<std::string> FilesOnC() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder / "c")) {
            names.push_back(entry.path().lexically_relative(folder / "c").string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }
};

} // namespace korvex::test
