#pragma once

// DOS drives and paths over host folders. Each drive letter maps to a host folder; DOS paths are
// resolved case-insensitively against the host names and never leave their drive's folder.

#include "platform/error.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvex {

enum class PathMustExist { Yes, No };

// A DOS path taken apart, before it meets the host: the drive letter ('A' to 'Z', 0 when the path
// names none), whether it starts at the drive's root, and its names in order ("." and ".." kept).
struct DosPathParts {
    char drive = 0;
    bool absolute = false;
    std::vector<std::string> names;
};

// Splits a DOS path at "\" and "/". Refuses (error 64) an empty path, a bad drive letter and names
// with characters DOS does not allow in file names.
Result<DosPathParts> ParseDosPath(std::string_view text);

// The names from the drive's root that a parsed path leads to, starting from the drive's current
// folder (its names from the root) when the path is relative: "." stays, ".." goes up one folder
// but never above the root.
std::vector<std::string> FoldersFromRoot(const std::vector<std::string>& current_folder,
                                         const DosPathParts& path);

// The error number for a failed host call's errno; `when_missing` for a missing file (53 or 76).
ErrorCode HostErrorCode(int host_errno, ErrorCode when_missing);

class DosDrives {
public:
    // Drives from KORVEX_DRIVE_<L> (C: defaults to ~/.local/share/korvex/C, created when
    // missing), and the current drive and folder from the host folder the process started in:
    // a folder under a drive is current on that drive; any other folder is mounted as the first
    // free letter from D: on (the installation medium) and exported to children.
    static DosDrives FromEnvironment();
    // For tests: drives given directly, C: current at its root.
    static DosDrives WithDrives(const std::array<std::string, 26>& host_roots);

    // The host path of a DOS path. With PathMustExist::No the last component may be missing
    // (a file to be created keeps the case it was given) unless a separator follows it; the
    // folder above it must exist.
    // Errors: 64 bad name, 76 a folder on the way (or the drive) missing, 53 the file missing,
    // 70 no permission, 75 a name that exists but cannot be used (a link leaving the drive).
    Result<std::string> HostPath(std::string_view dos_path, PathMustExist must_exist) const;

    char CurrentDrive() const { return m_current_drive; }
    // The current folder of a drive without drive letter, "\" at the root: "\ZUL". The names
    // are spelled as on the host.
    std::string CurrentFolder(char drive) const;
    // "C:\ZUL", as the prompt shows it (without ">").
    std::string CurrentPath() const;
    Status ChangeDrive(char drive);
    // As DOS's CD: a path on another drive changes that drive's current folder, not the drive.
    Status ChangeFolder(std::string_view dos_path);
    // Creates one folder; its parent must exist, an existing name is error 75.
    Status MakeFolder(std::string_view dos_path);
    Status DeleteFile(std::string_view dos_path);
    bool Exists(std::string_view dos_path) const;
    // Whether the path names an existing folder (a drive's root included).
    bool IsFolder(std::string_view dos_path) const;
    // The host folder of a drive, empty when the drive is not mapped.
    const std::string& DriveRoot(char drive) const;
    // Makes the host's current folder follow the DOS current folder, so that programs started
    // from here find their drive and folder as this program left them.
    void SyncHostFolder() const;

private:
    explicit DosDrives(const std::array<std::string, 26>& host_roots);
    struct Resolved;
    Result<Resolved> Resolve(std::string_view dos_path, PathMustExist must_exist) const;
    Result<Resolved> ResolveNames(int drive_index, const std::vector<std::string>& names,
                                  PathMustExist must_exist) const;
    void TakeHostFolder(const std::string& host_folder);

    std::array<std::string, 26> m_roots; // host folders, empty = no drive
    // Current folder per drive: its names from the root as spelled on the host; empty = root.
    std::array<std::vector<std::string>, 26> m_folders;
    char m_current_drive = 'C';
};

} // namespace korvex
