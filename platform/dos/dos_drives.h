#pragma once

// DOS drives and paths over host folders. Each drive letter maps to a host folder; DOS paths are
// resolved case-insensitively against the host names and never leave their drive's folder.

#include "platform/error.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace korvex {

enum class PathMustExist { Yes, No };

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
    // (a file to be created keeps the case it was given); the folder above it must exist.
    Result<std::string> HostPath(std::string_view dos_path, PathMustExist must_exist) const;

    char CurrentDrive() const { return m_current_drive; }
    // The current folder of a drive without drive letter, "\" at the root: "\ZUL".
    std::string CurrentFolder(char drive) const;
    // "C:\ZUL", as the prompt shows it (without ">").
    std::string CurrentPath() const;
    Status ChangeDrive(char drive);
    Status ChangeFolder(std::string_view dos_path);
    Status MakeFolder(std::string_view dos_path);
    Status DeleteFile(std::string_view dos_path);
    bool Exists(std::string_view dos_path) const;
    // The host folder of a drive, empty when the drive is not mapped.
    const std::string& DriveRoot(char drive) const;
    // Makes the host's current folder follow the DOS current folder, so that programs started
    // from here find their drive and folder as this program left them.
    void SyncHostFolder() const;

private:
    std::array<std::string, 26> m_roots; // host folders, empty = no drive
    std::array<std::string, 26> m_folders; // current folder per drive, host-cased, "" = root
    char m_current_drive = 'C';
};

} // namespace korvex
