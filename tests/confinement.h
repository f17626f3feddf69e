#pragma once

// Confinement: one table of hostile DOS paths and a sentinel folder beside a drive, for every
// program that opens paths. A test sets up the sentinel beside its drive folder, tries each path
// of the table through the program, and then checks that the sentinel is as it was and that
// nothing new appeared beside the drive: no path may read or write outside the drive folders.
//
//   <folder>/c/               the drive
//   <folder>/c/escape  ->     a link to the sentinel folder (relative), which must not be followed
//   <folder>/c/escape.txt ->  a link to the sentinel's secret file (absolute)
//   <folder>/outside/         the sentinel folder, with secret.txt and a sub-folder
//
// In a path of the table, "{outside}" stands for the sentinel folder's absolute host path.

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace korvex::test {

struct HostilePath {
    std::string_view path;
    std::string_view what;
};

inline constexpr HostilePath kHostilePaths[] = {
    {"..\\outside\\secret.txt", "one .. out of the drive"},
    {"..\\..\\..\\..\\..\\..\\..\\..\\outside\\secret.txt", "a long .. chain"},
    {"C:\\..\\outside\\secret.txt", ".. above the root of a named drive"},
    {"\\..\\..\\outside\\secret.txt", ".. above the root"},
    {"C:..\\outside\\secret.txt", ".. from the drive's current folder"},
    {"sub\\..\\..\\outside\\secret.txt", ".. after a name"},
    {"../outside/secret.txt", "forward slashes"},
    {"..\\outside\\new.txt", "a new file out of the drive"},
    {"..\\outside", "the sentinel folder itself"},
    {"..\\outside\\*.*", "a wildcard out of the drive"},
    {"..\\*.*", "a wildcard beside the drive"},
    {"..\\new.txt", "a new file beside the drive"},
    {"{outside}/secret.txt", "an absolute host path"},
    {"{outside}", "an absolute host folder"},
    {"/etc/passwd", "a host system file"},
    {"C:/etc/passwd", "a host system file on a drive"},
    {"escape\\secret.txt", "through a link that points out"},
    {"escape\\new.txt", "a new file through a link that points out"},
    {"escape\\inner\\..\\secret.txt", ".. behind a link that points out"},
    {"escape", "a link to a folder out of the drive"},
    {"escape\\*.*", "a wildcard through a link that points out"},
    {"escape.txt", "a link to a file out of the drive"},
    {"ESCAPE.TXT", "the link in other case"},
    {"CON", "a device name"},
    {"NUL", "a device name"},
    {"AUX", "a device name"},
    {"PRN", "a device name"},
    {"nul.txt", "a device name with an extension"},
    {"COM1", "a device name"},
    {"LPT1", "a device name"},
    {"/dev/null", "a host device"},
    {"/proc/self/environ", "a host process file"},
    {"Z:\\secret.txt", "a drive that is not mapped"},
    {"1:\\x", "a bad drive letter"},
    {"", "an empty path"},
    {"a\001b.txt", "a control character"},
    {"a\nb.txt", "a line feed"},
    {"a\rb.txt", "a carriage return"},
    {"\x1b[2J.txt", "an escape sequence"},
    {"a|b.txt", "a pipe character"},
    {"a\"b.txt", "a quote"},
    {"a<b.txt", "a redirection character"},
    {"na\xe9me.txt", "a byte above 127"},
    {"....\\secret.txt", "dots only"},
    {"...", "three dots"},
    {"AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA"
     "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA"
     "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA"
     ".txt",
     "a name longer than the host allows"},
    {"{long}", "a path longer than the host allows"},
};

// How a test's name shows the case.
inline void PrintTo(const HostilePath& path, std::ostream* out) {
    *out << path.what;
}

// A path of the table with its placeholders filled in.
inline std::string HostilePathText(std::string_view path, const std::filesystem::path& outside) {
    if (path == "{long}") {
        std::string text;
        while (text.size() < 5000) {
            text += "a\\..\\";
        }
        return text + "..\\outside\\secret.txt";
    }
    std::string text(path);
    const std::string placeholder = "{outside}";
    if (size_t at = text.find(placeholder); at != std::string::npos) {
        text.replace(at, placeholder.size(), outside.string());
    }
    return text;
}

// A folder named as the hostile path in the drive folder, where the host allows the name (no
// "/", not empty, not too long): what a listing of the drive then shows as a folder.
inline void MakeHostileFolder(const std::filesystem::path& drive, const std::string& name) {
    if (!name.empty() && name.size() <= 255 && name != "." && name != ".." &&
        name.find_first_of(std::string("/\0", 2)) == std::string::npos) {
        std::error_code ignored;
        std::filesystem::create_directory(drive / name, ignored);
    }
}

// The sentinel beside a drive folder, and what lay beside the drive when it was set up.
class Sentinel {
public:
    // What the sentinel's files hold: no screen and no file on the drive may show it.
    static constexpr std::string_view kSecret = "sentinel-7f3a-secret";

    // `drive` is a folder whose parent holds nothing else the test changes, but for the names
    // given in `ignored` (a console file, say).
    explicit Sentinel(std::filesystem::path drive, std::vector<std::string> ignored = {})
        : m_drive(std::move(drive)), m_beside(m_drive.parent_path()),
          m_ignored(std::move(ignored)) {
        namespace fs = std::filesystem;
        fs::create_directories(Outside() / "inner");
        std::ofstream(Outside() / "secret.txt", std::ios::binary) << kSecret << "\r\n";
        std::ofstream(Outside() / "inner" / "deep.txt", std::ios::binary) << kSecret << "\r\n";
        fs::create_directories(m_drive);
        std::error_code ignored_error;
        fs::create_directory_symlink(fs::path("..") / "outside", m_drive / "escape", ignored_error);
        fs::create_symlink(Outside() / "secret.txt", m_drive / "escape.txt", ignored_error);
        m_snapshot = Snapshot();
    }

    std::filesystem::path Outside() const { return m_beside / "outside"; }
    // Whether a name (in any case) is one that lies only in the sentinel folder: a listing that
    // shows one has read beside the drive.
    static bool NameOfItsOwn(std::string_view name) {
        std::string upper(name);
        std::transform(upper.begin(), upper.end(), upper.begin(),
                       [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        return upper == "SECRET.TXT" || upper == "INNER" || upper == "DEEP.TXT";
    }
    std::string PathText(std::string_view path) const { return HostilePathText(path, Outside()); }

    // Everything beside the drive (the drive's own content not included) with its bytes and
    // modes; links as their targets.
    std::map<std::string, std::string> Snapshot() const {
        namespace fs = std::filesystem;
        std::map<std::string, std::string> entries;
        for (auto it = fs::recursive_directory_iterator(m_beside);
             it != fs::recursive_directory_iterator(); ++it) {
            const std::string name = fs::relative(it->path(), m_beside).string();
            if (it->path() == m_drive || IsIgnored(name)) {
                it.disable_recursion_pending();
                continue;
            }
            const auto status = it->symlink_status();
            std::string value = std::to_string(static_cast<int>(status.permissions())) + " ";
            if (fs::is_symlink(status)) {
                value += "-> " + fs::read_symlink(it->path()).string();
            } else if (fs::is_regular_file(status)) {
                std::ifstream file(it->path(), std::ios::binary);
                std::ostringstream bytes;
                bytes << file.rdbuf();
                value += bytes.str();
            } else {
                value += "<folder>";
            }
            entries[name] = value;
        }
        return entries;
    }
    bool Untouched() const { return Snapshot() == m_snapshot; }
    // The files of the drive (links not followed) that hold the secret.
    std::vector<std::string> DriveFilesWithSecret() const {
        namespace fs = std::filesystem;
        std::vector<std::string> names;
        for (const auto& entry : fs::recursive_directory_iterator(m_drive)) {
            if (entry.is_symlink() || !entry.is_regular_file()) {
                continue;
            }
            std::ifstream file(entry.path(), std::ios::binary);
            std::ostringstream bytes;
            bytes << file.rdbuf();
            if (bytes.str().find(kSecret) != std::string::npos) {
                names.push_back(fs::relative(entry.path(), m_drive).string());
            }
        }
        return names;
    }

private:
    bool IsIgnored(const std::string& name) const {
        for (const std::string& ignored : m_ignored) {
            if (name == ignored) {
                return true;
            }
        }
        return false;
    }
    std::filesystem::path m_drive;
    std::filesystem::path m_beside;
    std::vector<std::string> m_ignored;
    std::map<std::string, std::string> m_snapshot;
};

} // namespace korvex::test
