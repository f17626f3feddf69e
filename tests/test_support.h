#pragma once

// Small fixtures shared by the tests: a temporary folder, and a machine on a private console
// with drive C: in a temporary folder.

#include "platform/dos/dos_drives.h"
#include "platform/error.h"
#include "platform/machine.h"

#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace korvex::test {

class TempFolder {
public:
    // A new folder in the host's temporary folder, or in `base`.
    explicit TempFolder(
        const std::filesystem::path& base = std::filesystem::temp_directory_path()) {
        std::string pattern = (base / "korvex-test-XXXXXX");
        m_path = mkdtemp(pattern.data());
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return m_path; }
    std::filesystem::path operator/(const std::string& name) const { return m_path / name; }

    void Write(const std::string& name, const std::string& bytes) const {
        std::filesystem::create_directories((m_path / name).parent_path());
        std::ofstream(m_path / name, std::ios::binary) << bytes;
    }
    std::string Read(const std::string& name) const {
        std::ifstream file(m_path / name, std::ios::binary);
        std::ostringstream bytes;
        bytes << file.rdbuf();
        return bytes.str();
    }
    bool Exists(const std::string& name) const { return std::filesystem::exists(m_path / name); }

private:
    std::filesystem::path m_path;
};

// Starts the machine's virtual clock at a time of day; it then advances by one millisecond at
// every reading and every input poll, as KORVEX_CLOCK makes it.
inline void SetVirtualClock(Machine& machine, int64_t ms_since_midnight) {
    ClockState& clock = machine.State().clock;
    clock.is_virtual = 1;
    clock.step_ms = 1;
    clock.ms_since_midnight = ms_since_midnight;
    clock.day = 1;
    clock.month = 1;
    clock.year = 1994;
}

// A headless machine whose drive C: is the folder's "c" and whose console is the folder's
// "console"; no input script, so polls find nothing.
struct MachineFixture {
    TempFolder folder;
    std::unique_ptr<Machine> machine;

    MachineFixture() {
        std::filesystem::create_directories(folder / "c");
        std::array<std::string, 26> roots{};
        roots['C' - 'A'] = (folder / "c").string();
        machine =
            Machine::StartForTest((folder / "console").string(), DosDrives::WithDrives(roots));
    }
};

// The error number an action raises, or None when it raises nothing.
inline ErrorCode ErrorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const RunTimeError& error) {
        return error.Code();
    }
    return ErrorCode::None;
}

// The first characters of the text screen's first row.
inline std::string TextScreenStart(const TextState& text, int columns) {
    std::string row;
    for (int column = 0; column < columns; ++column) {
        row += static_cast<char>(text.cells[column].character);
    }
    return row;
}

// The lines of a text, each without its line end; a last line without one is dropped.
inline std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', start)) {
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

} // namespace korvex::test
