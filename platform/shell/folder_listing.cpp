#include "platform/shell/folder_listing.h"

#include "platform/shell/wildcard.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>

namespace korvex {

namespace fs = std::filesystem;

namespace {

bool IsInside(const std::string& path, const std::string& root) {
    return path == root || root == "/" ||
           (path.size() > root.size() && path.compare(0, root.size(), root) == 0 &&
            path[root.size()] == '/');
}

std::string ModifiedText(time_t seconds) {
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[32];
    std::strftime(text, sizeof text, "%d.%m.%Y  %H:%M", &local);
    return text;
}

// One host entry as DOS sees it; false for what DOS does not see.
bool ExamineEntry(const std::string& folder, const std::string& name, const std::string& root,
                  ListedEntry& entry) {
    const std::string path = folder + "/" + name;
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) {
        return false;
    }
    if (S_ISLNK(info.st_mode)) {
        std::error_code ec;
        std::string real = fs::canonical(path, ec).string();
        if (ec || !IsInside(real, root) || ::stat(real.c_str(), &info) != 0) {
            return false;
        }
    }
    if (!S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode)) {
        return false;
    }
    entry.name = name;
    entry.folder = S_ISDIR(info.st_mode);
    entry.size_bytes = entry.folder ? 0 : static_cast<uint64_t>(info.st_size);
    entry.modified = ModifiedText(info.st_mtime);
    return true;
}

char DriveOf(const DosDrives& drives, std::string_view dos_folder) {
    if (dos_folder.size() >= 2 && dos_folder[1] == ':') {
        char letter = dos_folder[0];
        return static_cast<char>((letter >= 'a' && letter <= 'z') ? letter - 32 : letter);
    }
    return drives.CurrentDrive();
}

// "C:\GAMES" for the folder: the drive's current folder with the path applied, as typed.
std::string ShownPath(const DosDrives& drives, char drive, std::string_view dos_folder) {
    Result<DosPathParts> current = ParseDosPath(drives.CurrentFolder(drive));
    Result<DosPathParts> parts = ParseDosPath(dos_folder.empty() ? "." : dos_folder);
    std::vector<std::string> names;
    if (current && parts) {
        names = FoldersFromRoot(current.Value().names, parts.Value());
    }
    std::string shown = std::string(1, drive) + ":";
    for (const std::string& name : names) {
        shown += "\\" + name;
    }
    return names.empty() ? shown + "\\" : shown;
}

} // namespace

Result<FolderListing> ListFolder(const DosDrives& drives, std::string_view dos_folder,
                                 std::string_view pattern) {
    Result<std::string> host =
        drives.HostPath(dos_folder.empty() ? "." : dos_folder, PathMustExist::Yes);
    if (!host) {
        return host.Error() == ErrorCode::FileNotFound ? ErrorCode::PathNotFound : host.Error();
    }
    std::error_code ec;
    if (!fs::is_directory(host.Value(), ec)) {
        return ErrorCode::PathNotFound;
    }
    const char drive = DriveOf(drives, dos_folder);
    const std::string root = fs::canonical(drives.DriveRoot(drive), ec).string();
    FolderListing listing{ShownPath(drives, drive, dos_folder), host.Value(), {}};
    fs::directory_iterator it(host.Value(), ec);
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        std::string name = it->path().filename().string();
        ListedEntry entry;
        if (name.empty() || name[0] == '.' || !MatchesDosPattern(name, pattern) ||
            !ExamineEntry(host.Value(), name, root, entry)) {
            continue;
        }
        listing.entries.push_back(std::move(entry));
    }
    if (ec) {
        return HostErrorCode(ec.value(), ErrorCode::PathNotFound);
    }
    SortListing(listing.entries, ListingOrder::Unsorted);
    return listing;
}

void SortListing(std::vector<ListedEntry>& entries, ListingOrder order) {
    auto by_bytes = [](const ListedEntry& a, const ListedEntry& b) { return a.name < b.name; };
    auto by_name = [](const ListedEntry& a, const ListedEntry& b) {
        return DosNameLess(a.name, b.name);
    };
    auto folders_first = [&](const ListedEntry& a, const ListedEntry& b) {
        return a.folder != b.folder ? a.folder : by_name(a, b);
    };
    switch (order) {
    case ListingOrder::Unsorted:
        std::sort(entries.begin(), entries.end(), by_bytes);
        break;
    case ListingOrder::ByName:
        std::sort(entries.begin(), entries.end(), by_name);
        break;
    case ListingOrder::FoldersFirst:
        std::sort(entries.begin(), entries.end(), folders_first);
        break;
    }
}

std::string BareListing(const std::vector<ListedEntry>& entries) {
    std::string text;
    for (const ListedEntry& entry : entries) {
        text += entry.name + "\n";
    }
    return text;
}

std::string LongListing(const FolderListing& listing) {
    std::string text = "\n Verzeichnis von " + listing.shown_path + "\n\n";
    uint64_t total = 0;
    int files = 0, folders = 0;
    for (const ListedEntry& entry : listing.entries) {
        char size[32];
        std::snprintf(size, sizeof size, "%14llu",
                      static_cast<unsigned long long>(entry.size_bytes));
        text += entry.modified + (entry.folder ? "    <DIR>      " : std::string(size) + " ") +
                entry.name + "\n";
        total += entry.size_bytes;
        (entry.folder ? folders : files) += 1;
    }
    char summary[128];
    std::snprintf(summary, sizeof summary, "%16d Datei(en) %14llu Bytes\n%16d Verzeichnis(se)\n",
                  files, static_cast<unsigned long long>(total), folders);
    return text + summary;
}

} // namespace korvex
