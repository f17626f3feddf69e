#pragma once

// The command interpreter's fixture: a headless machine whose drive C: is the temporary folder's
// "c", with helpers to read its text screen, to list what lies on the drive and beside it, to
// put the report program on the drive under any name, and to change a setting for one test.

#include "platform/shell/command_interpreter.h"
#include "tests/test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvex::test {

class Shell : public ::testing::Test {
protected:
    MachineFixture fixture;
    Machine& machine = *fixture.machine;
    TempFolder& folder = fixture.folder;
    std::string start_folder = std::filesystem::current_path().string();

    void SetUp() override { machine.SetVideoMode(VideoMode::Text); }
    // Programs are started in the DOS current folder, which the host folder follows.
    void TearDown() override { std::filesystem::current_path(start_folder); }

    int Run(std::string_view line) { return machine.RunCommandLine(line); }
    // The text screen, rows without their trailing blanks, each ended by "\n".
    std::string Screen() const {
        std::string text;
        for (int row = 0; row < kTextRows; ++row) {
            std::string line;
            for (int column = 0; column < kTextColumns; ++column) {
                line +=
                    static_cast<char>(machine.Text().cells[row * kTextColumns + column].character);
            }
            text += line.substr(0, line.find_last_not_of(' ') + 1) + "\n";
        }
        return text.substr(0, text.find_last_not_of('\n') + 1);
    }
    bool Shows(std::string_view text) const { return Screen().find(text) != std::string::npos; }
    std::vector<std::string> FilesOfC() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder / "c")) {
            names.push_back(entry.path().lexically_relative(folder / "c").string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }
    // Everything in the temporary folder outside drive C: and the console, each entry with its
    // bytes (links as their targets), so that a test can tell that nothing there was touched.
    std::map<std::string, std::string> OutsideTheDrive() const {
        namespace fs = std::filesystem;
        std::map<std::string, std::string> entries;
        for (auto it = fs::recursive_directory_iterator(folder.Path());
             it != fs::recursive_directory_iterator(); ++it) {
            const std::string name = fs::relative(it->path(), folder.Path()).string();
            if (name == "c" || name == "console") {
                it.disable_recursion_pending();
                continue;
            }
            entries[name] = it->is_symlink()        ? "-> " + fs::read_symlink(it->path()).string()
                            : it->is_regular_file() ? folder.Read(name)
                                                    : "<folder>";
        }
        return entries;
    }
    // The report program (it writes what it was started with into report.txt) as a file of the
    // drive, e.g. "c/games/muno.exe".
    void PutReportProgram(const std::string& name) const {
        std::filesystem::create_directories((folder / name).parent_path());
        std::filesystem::copy_file(KORVEX_TAIL_REPORT, folder / name,
                                   std::filesystem::copy_options::overwrite_existing);
    }
};

// A folder with mixed-case names, sub-folders, a file without extension and a hidden file.
inline void FillRoot(const TempFolder& folder) {
    folder.Write("c/zeta.txt", "z");
    folder.Write("c/Alpha.BAT", "a");
    folder.Write("c/_under.dat", "u");
    folder.Write("c/readme", "r");
    folder.Write("c/.hidden", "h");
    std::filesystem::create_directories(folder / "c/GAMES");
    std::filesystem::create_directories(folder / "c/docs.old");
}

// Settings changed for one test (a value, or removed) and put back at its end.
class ScopedSettings {
public:
    explicit ScopedSettings(const std::map<std::string, std::optional<std::string>>& settings) {
        for (const auto& [name, value] : settings) {
            const char* old = std::getenv(name.c_str());
            m_old[name] = old != nullptr ? std::optional<std::string>(old) : std::nullopt;
            Set(name, value);
        }
    }
    ~ScopedSettings() {
        for (const auto& [name, value] : m_old) {
            Set(name, value);
        }
    }
    ScopedSettings(const ScopedSettings&) = delete;
    ScopedSettings& operator=(const ScopedSettings&) = delete;

private:
    static void Set(const std::string& name, const std::optional<std::string>& value) {
        if (value) {
            setenv(name.c_str(), value->c_str(), 1);
        } else {
            unsetenv(name.c_str());
        }
    }
    std::map<std::string, std::optional<std::string>> m_old;
};

} // namespace korvex::test
