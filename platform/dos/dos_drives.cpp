/*
 * Maps DOS paths with drive letters onto folders of the host. Each drive has a host root in
 * m_roots and a current folder in m_folders, kept as a list of names from that root. Resolve
 * parses a path, joins it to the current folder and lets ResolveNames walk the host name by name,
 * ignoring ASCII case and refusing links that leave the drive. The file operations build on that
 * result and turn host errors into DOS error codes. Changing drive or folder alters only this
 * object; the process's own working folder follows when SyncHostFolder is called.
 */
#include "platform/dos/dos_drives.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>

namespace korvex {

namespace fs = std::filesystem;

namespace {

constexpr size_t kMaxNameBytes = 255; // the host's longest file name

// Gives 0 to 25 for a letter in either case and -1 for anything else. The result indexes m_roots
// and m_folders, so a letter from outside must be checked for -1 first.
int DriveIndex(char drive) {
    if (drive >= 'A' && drive <= 'Z') {
        return drive - 'A';
    }
    if (drive >= 'a' && drive <= 'z') {
        return drive - 'a';
    }
    return -1;
}

char DriveLetter(int index) {
    return static_cast<char>('A' + index);
}

bool IsSeparator(char c) {
    return c == '\\' || c == '/';
}

// Characters that DOS refuses in a file name; control characters are refused as well.
bool IsRefusedInName(unsigned char c) {
    constexpr std::string_view kRefused = "\"*+,:;<=>?[]|";
    return c < 32 || c == 127 || kRefused.find(static_cast<char>(c)) != std::string_view::npos;
}

bool IsValidName(std::string_view name) {
    // The two dot names pass here because FoldersFromRoot interprets them later; they do not reach
    // the host as names.
    if (name == "." || name == "..") {
        return true;
    }
    if (name.empty() || name.size() > kMaxNameBytes) {
        return false;
    }
    if (name.find_first_not_of('.') == std::string_view::npos) {
        return false; // "..." and longer runs of dots name nothing
    }
    if (name.find_first_not_of(' ') == std::string_view::npos) {
        return false;
    }
    return std::none_of(name.begin(), name.end(),
                        [](char c) { return IsRefusedInName(static_cast<unsigned char>(c)); });
}

// Folds A to Z only, so bytes outside ASCII must match exactly.
bool SameNameIgnoringCase(std::string_view a, std::string_view b) {
    auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; };
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [&](char x, char y) { return lower(x) == lower(y); });
}

// Compares text only, so both paths should be canonical. The separator check keeps "/srv/c2" from
// counting as inside "/srv/c"; the root "/" needs its own case because it already ends in the
// separator.
bool IsInside(const std::string& path, const std::string& root) {
    if (root == "/") {
        return !path.empty() && path[0] == '/';
    }
    return path == root || (path.size() > root.size() && path.compare(0, root.size(), root) == 0 &&
                            path[root.size()] == '/');
}

std::string CanonicalOrEmpty(const std::string& path) {
    std::error_code ec;
    fs::path canonical = fs::canonical(path, ec);
    return ec ? std::string() : canonical.string();
}

// The host's spelling of `name` in `folder`: the exact name when it exists, else the first
// (in byte order) that differs only in ASCII case. Empty when there is none.
Result<std::string> FindHostName(const std::string& folder, const std::string& name) {
    struct stat info {};
    // lstat looks at the name itself, so a link counts as found even if it leads nowhere;
    // ResolveNames judges its target.
    if (::lstat((folder + "/" + name).c_str(), &info) == 0) {
        return name;
    }
    if (errno != ENOENT) {
        return HostErrorCode(errno, ErrorCode::PathNotFound);
    }
    std::error_code ec;
    std::string found;
    fs::directory_iterator it(folder, ec);
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        std::string candidate = it->path().filename().string();
        // A directory listing has no fixed order, so the smallest match is taken to make the
        // choice repeatable: for "readme" beside "Readme" and "README", the result is "README".
        if (SameNameIgnoringCase(candidate, name) && (found.empty() || candidate < found)) {
            found = candidate;
        }
    }
    if (ec) {
        return HostErrorCode(ec.value(), ErrorCode::PathNotFound);
    }
    return found;
}

enum class NameTaken { No, Yes };

// The error for a name that cannot be used: a folder on the way is missing (76), the last name is
// missing (53), or, where it would be created, a name stands there that may not be followed (75).
ErrorCode UnusableNameError(bool last, PathMustExist must_exist, NameTaken taken) {
    if (!last) {
        return ErrorCode::PathNotFound;
    }
    if (must_exist == PathMustExist::Yes) {
        return ErrorCode::FileNotFound;
    }
    // None would mean a free last name that need not exist. ResolveNames handles that case before
    // it calls this function.
    return taken == NameTaken::Yes ? ErrorCode::PathFileAccessError : ErrorCode::None;
}

} // namespace

// Splits the text without touching the host. "a:\games\\x.bas" gives drive 'A', absolute, and the
// names "games" and "x.bas". "C:x.bas" is not absolute, so it starts from the current folder of
// C:, and "C:" alone yields no names and stands for that folder. A colon anywhere else is refused
// by IsValidName.
Result<DosPathParts> ParseDosPath(std::string_view text) {
    DosPathParts parts;
    if (text.empty()) {
        return ErrorCode::BadFileName;
    }
    if (text.size() >= 2 && text[1] == ':') {
        if (DriveIndex(text[0]) < 0) {
            return ErrorCode::BadFileName;
        }
        parts.drive = DriveLetter(DriveIndex(text[0]));
        text.remove_prefix(2);
    }
    parts.absolute = !text.empty() && IsSeparator(text[0]);
    while (!text.empty()) {
        size_t end = 0;
        while (end < text.size() && !IsSeparator(text[end])) {
            ++end;
        }
        std::string_view name = text.substr(0, end);
        // The last name has no separator after it, so the count is capped: remove_prefix may not
        // go past the end of the view.
        text.remove_prefix(std::min(end + 1, text.size()));
        if (name.empty()) {
            continue; // doubled or trailing separators
        }
        if (!IsValidName(name)) {
            return ErrorCode::BadFileName;
        }
        parts.names.emplace_back(name);
    }
    return parts;
}

// Works on names alone. From GAMES\BAS, "..\DOC" gives GAMES, DOC, and a ".." at the root stays at
// the root. Since the host is not asked, ".." after a link returns to the folder that holds the
// link, not to the parent of its target, and a name cancelled by ".." need not exist.
std::vector<std::string> FoldersFromRoot(const std::vector<std::string>& current_folder,
                                         const DosPathParts& path) {
    std::vector<std::string> names;
    if (!path.absolute) {
        names = current_folder;
    }
    for (const std::string& name : path.names) {
        if (name == "..") {
            if (!names.empty()) {
                names.pop_back();
            }
        } else if (name != ".") {
            names.push_back(name);
        }
    }
    return names;
}

// ENOENT alone depends on the caller, which knows whether a missing file or a missing folder is
// meant.
ErrorCode HostErrorCode(int host_errno, ErrorCode when_missing) {
    switch (host_errno) {
    case ENOENT:
        return when_missing;
    case ENOTDIR:
        return ErrorCode::PathNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY:
        return ErrorCode::PermissionDenied;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return ErrorCode::DiskFull;
    case EISDIR:
    case ELOOP:
    case ENXIO:
    case EEXIST:
    case EBUSY:
    case ENOTEMPTY:
        return ErrorCode::PathFileAccessError;
    case ENAMETOOLONG:
        return ErrorCode::BadFileName;
    case EBADF:
        return ErrorCode::BadFileNameOrNumber; // e.g. writing a file opened for input
    default:
        return ErrorCode::DeviceIoError;
    }
}

// A resolved path: the host path (canonical where it exists) and its names from the drive's
// root as spelled on the host.
struct DosDrives::Resolved {
    int drive_index = 0;
    std::string host_path;
    std::vector<std::string> names;
};

DosDrives::DosDrives(const std::array<std::string, 26>& host_roots) {
    for (size_t i = 0; i < host_roots.size(); ++i) {
        std::string canonical = host_roots[i].empty() ? "" : CanonicalOrEmpty(host_roots[i]);
        // A root that cannot be resolved yet is kept as given, so the letter stays mounted;
        // ResolveNames tries it again on each use.
        m_roots[i] = canonical.empty() ? host_roots[i] : canonical;
    }
}

DosDrives DosDrives::WithDrives(const std::array<std::string, 26>& host_roots) {
    return DosDrives(host_roots);
}

DosDrives DosDrives::FromEnvironment() {
    std::array<std::string, 26> roots;
    for (int i = 0; i < 26; ++i) {
        std::string variable = std::string("KORVEX_DRIVE_") + DriveLetter(i);
        if (const char* value = std::getenv(variable.c_str()); value && *value) {
            roots[i] = value;
        }
    }
    const int c = DriveIndex('C');
    if (roots[c].empty()) {
        const char* data_home = std::getenv("XDG_DATA_HOME");
        const char* home = std::getenv("HOME");
        // With HOME=/home/u and XDG_DATA_HOME unset or empty, C: becomes
        // /home/u/.local/share/korvex/C.
        std::string base =
            (data_home && *data_home) ? data_home : std::string(home ? home : "") + "/.local/share";
        roots[c] = base + "/korvex/C";
    }
    std::error_code ec;
    // This comes before the constructor, which can make a root canonical only if the folder
    // exists. TakeHostFolder compares against those canonical roots.
    fs::create_directories(roots[c], ec); // a failure shows later as "path not found"
    DosDrives drives(roots);
    std::string cwd = CanonicalOrEmpty(fs::current_path(ec).string());
    if (!ec && !cwd.empty()) {
        drives.TakeHostFolder(cwd);
    }
    return drives;
}

// Makes the host folder current: on the drive whose folder holds it (the innermost one when
// drives nest), else mounted as the first free letter from D: and exported to children.
void DosDrives::TakeHostFolder(const std::string& host_folder) {
    int best = -1;
    for (int i = 0; i < 26; ++i) {
        if (!m_roots[i].empty() && IsInside(host_folder, m_roots[i]) &&
            (best < 0 || m_roots[i].size() > m_roots[best].size())) {
            best = i;
        }
    }
    if (best >= 0) {
        // What follows the root is the current folder; relative_path drops the leading slash. If
        // the folder is the root itself, nothing remains and the drive stands at its root.
        std::string rest = host_folder.substr(std::min(m_roots[best].size(), host_folder.size()));
        m_folders[best].clear();
        for (const auto& name : fs::path(rest).relative_path()) {
            m_folders[best].push_back(name.string());
        }
        m_current_drive = DriveLetter(best);
        return;
    }
    // If D: to Z: are all taken, the loop ends without a mount and the current drive stays as it
    // was.
    for (int i = DriveIndex('D'); i < 26; ++i) {
        if (m_roots[i].empty()) {
            m_roots[i] = host_folder;
            m_current_drive = DriveLetter(i);
            std::string variable = std::string("KORVEX_DRIVE_") + DriveLetter(i);
            setenv(variable.c_str(), host_folder.c_str(), 1);
            return;
        }
    }
}

Result<DosDrives::Resolved> DosDrives::Resolve(std::string_view dos_path,
                                               PathMustExist must_exist) const {
    Result<DosPathParts> parts = ParseDosPath(dos_path);
    if (!parts) {
        return parts.Error();
    }
    const char drive = parts.Value().drive ? parts.Value().drive : m_current_drive;
    const int index = DriveIndex(drive);
    // ParseDosPath has already refused a bad drive letter. A path that names another drive is
    // joined to that drive's own current folder, not to the current drive's.
    return ResolveNames(index, FoldersFromRoot(m_folders[index], parts.Value()), must_exist);
}

// Walks the names from the drive's root, matching each on the host.
Result<DosDrives::Resolved> DosDrives::ResolveNames(int drive_index,
                                                    const std::vector<std::string>& names,
                                                    PathMustExist must_exist) const {
    // The root is resolved afresh on each call, so a folder that has appeared or vanished since
    // the start is noticed.
    const std::string root =
        m_roots[drive_index].empty() ? "" : CanonicalOrEmpty(m_roots[drive_index]);
    if (root.empty()) {
        return ErrorCode::PathNotFound;
    }
    Resolved resolved{drive_index, root, {}};
    // At the start of each step host_path is a canonical folder on the drive. Take the root
    // /srv/c, the names "docs" and "a.txt", and a host folder "Docs" without such a file: the
    // first step gives /srv/c/Docs, and the second gives /srv/c/Docs/a.txt if the file may be
    // missing, or FileNotFound if it must exist. With no names the result is the root.
    for (size_t i = 0; i < names.size(); ++i) {
        const bool last = i + 1 == names.size();
        Result<std::string> host_name = FindHostName(resolved.host_path, names[i]);
        if (!host_name) {
            return host_name.Error();
        }
        if (host_name.Value().empty()) {
            if (!last || must_exist == PathMustExist::Yes) {
                return UnusableNameError(last, must_exist, NameTaken::No);
            }
            // Only a last name that may be missing gets here. It keeps the caller's spelling, as
            // the host has none to offer.
            resolved.host_path += "/" + names[i];
            resolved.names.push_back(names[i]);
            return resolved;
        }
        // Links are followed only while they stay on the drive; one that leaves it (or leads
        // nowhere) counts as missing, and cannot be written through.
        std::string real = CanonicalOrEmpty(resolved.host_path + "/" + host_name.Value());
        if (real.empty() || !IsInside(real, root)) {
            return UnusableNameError(last, must_exist, NameTaken::Yes);
        }
        std::error_code ec;
        if (!last && !fs::is_directory(real, ec)) {
            return ErrorCode::PathNotFound;
        }
        // For a link, host_path moves to the target while names keeps the link's own name. The DOS
        // path thus stays as the user sees it, and a later ".." leads back out the same way.
        resolved.host_path = real;
        resolved.names.push_back(host_name.Value());
    }
    return resolved;
}

Result<std::string> DosDrives::HostPath(std::string_view dos_path, PathMustExist must_exist) const {
    Result<Resolved> resolved = Resolve(dos_path, must_exist);
    if (!resolved) {
        return resolved.Error();
    }
    // A separator after the last name makes it a folder: "NEU\" is never a file to be made.
    std::error_code ec;
    // "C:\" also ends in a separator but passes, because it resolves to the drive's root, which is
    // a folder.
    if (must_exist == PathMustExist::No && !dos_path.empty() && IsSeparator(dos_path.back()) &&
        !fs::is_directory(resolved.Value().host_path, ec)) {
        return ErrorCode::PathNotFound;
    }
    return std::move(resolved.Value().host_path);
}

// The root is "\", and deeper folders have no separator at the end, as in "\GAMES\BAS". A
// character that is no drive letter also gives "\".
std::string DosDrives::CurrentFolder(char drive) const {
    const int index = DriveIndex(drive);
    if (index < 0 || m_folders[index].empty()) {
        return "\\";
    }
    std::string folder;
    for (const std::string& name : m_folders[index]) {
        folder += "\\" + name;
    }
    return folder;
}

std::string DosDrives::CurrentPath() const {
    return std::string(1, m_current_drive) + ":" + CurrentFolder(m_current_drive);
}

// Needs only a mounted root, not one that exists on the host; a missing folder shows when a path
// is resolved. The folder remembered for each drive is left alone.
Status DosDrives::ChangeDrive(char drive) {
    const int index = DriveIndex(drive);
    if (index < 0 || m_roots[index].empty()) {
        return ErrorCode::PathNotFound;
    }
    m_current_drive = DriveLetter(index);
    return {};
}

Status DosDrives::ChangeFolder(std::string_view dos_path) {
    Result<Resolved> resolved = Resolve(dos_path, PathMustExist::Yes);
    if (!resolved) {
        // Resolve reports a missing last name as a missing file, but here that name stands for a
        // folder, so the code is changed.
        return resolved.Error() == ErrorCode::FileNotFound ? ErrorCode::PathNotFound
                                                           : resolved.Error();
    }
    std::error_code ec;
    if (!fs::is_directory(resolved.Value().host_path, ec)) {
        return ErrorCode::PathNotFound;
    }
    // The names are stored as the host spells them: after changing to "\docs" where the host has
    // "Docs", CurrentFolder gives "\Docs".
    m_folders[resolved.Value().drive_index] = std::move(resolved.Value().names);
    return {};
}

Status DosDrives::MakeFolder(std::string_view dos_path) {
    Result<Resolved> resolved = Resolve(dos_path, PathMustExist::No);
    if (!resolved) {
        return resolved.Error();
    }
    std::error_code ec;
    // Resolve also succeeds for a name that exists, so that case is refused here. As matching
    // ignores case, "docs" cannot be made beside "Docs".
    if (fs::exists(fs::symlink_status(resolved.Value().host_path, ec))) {
        return ErrorCode::PathFileAccessError;
    }
    if (!fs::create_directory(resolved.Value().host_path, ec) && ec) {
        return HostErrorCode(ec.value(), ErrorCode::PathNotFound);
    }
    return {};
}

Status DosDrives::DeleteFile(std::string_view dos_path) {
    Result<std::string> host = HostPath(dos_path, PathMustExist::Yes);
    if (!host) {
        return host.Error();
    }
    std::error_code ec;
    // Folders are caught before unlink because hosts disagree on the error for them: EISDIR on
    // Linux, EPERM in POSIX, which HostErrorCode would turn into a different code.
    if (fs::is_directory(host.Value(), ec)) {
        return ErrorCode::PathFileAccessError;
    }
    if (unlink(host.Value().c_str()) != 0) {
        return HostErrorCode(errno, ErrorCode::FileNotFound);
    }
    return {};
}

// True for folders as well as files. Any failure counts as absent, including a malformed path or
// an unmounted drive.
bool DosDrives::Exists(std::string_view dos_path) const {
    return HostPath(dos_path, PathMustExist::Yes).Ok();
}

bool DosDrives::IsFolder(std::string_view dos_path) const {
    Result<std::string> host = HostPath(dos_path, PathMustExist::Yes);
    std::error_code ec;
    return host.Ok() && fs::is_directory(host.Value(), ec);
}

const std::string& DosDrives::DriveRoot(char drive) const {
    // The function returns a reference, so a bad letter needs an empty string that outlives the
    // call.
    static const std::string kNoRoot;
    const int index = DriveIndex(drive);
    return index < 0 ? kNoRoot : m_roots[index];
}

void DosDrives::SyncHostFolder() const {
    const int index = DriveIndex(m_current_drive);
    Result<Resolved> resolved = ResolveNames(index, m_folders[index], PathMustExist::Yes);
    // If the current folder can no longer be resolved, the drive's root is used for the host
    // instead; m_folders keeps the old names.
    const std::string& target = resolved ? resolved.Value().host_path : m_roots[index];
    if (target.empty() || chdir(target.c_str()) != 0) {
        return; // the folder vanished under us; the host folder stays as it was
    }
}

} // namespace korvex
