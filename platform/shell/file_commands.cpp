// DIR, DEL and COPY: the commands that work on the entries of a folder, with wildcards.

#include "platform/dos/dos_file.h"
#include "platform/machine.h"
#include "platform/shell/command_line.h"
#include "platform/shell/folder_listing.h"
#include "platform/shell/internal_commands.h"
#include "platform/shell/shell_messages.h"
#include "platform/shell/wildcard.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <optional>

namespace korvex {

namespace fs = std::filesystem;

namespace {

struct DirOptions {
    bool bare = false;
    std::optional<ListingOrder> order;
};

// DIR's switches: /B, and /O with an optional colon and the sort letters N (name) and G (folders
// first); /O alone is /OGN as in DOS. The first switch it does not know comes back in `bad`.
DirOptions ParseDirSwitches(const std::vector<std::string>& switches, std::string& bad) {
    DirOptions options;
    for (const std::string& text : switches) {
        if (text == "b") {
            options.bare = true;
            continue;
        }
        std::string_view letters = text;
        if (letters.empty() || letters[0] != 'o') {
            bad = text;
            return options;
        }
        letters.remove_prefix(letters.size() > 1 && letters[1] == ':' ? 2 : 1);
        if (letters.empty() || letters == "gn" || letters == "g") {
            options.order = ListingOrder::FoldersFirst;
        } else if (letters == "n") {
            options.order = ListingOrder::ByName;
        } else {
            bad = text;
            return options;
        }
    }
    return options;
}

bool NamesFolder(const DosDrives& drives, std::string_view path) {
    Result<std::string> host = drives.HostPath(path.empty() ? "." : path, PathMustExist::Yes);
    std::error_code ec;
    return host && fs::is_directory(host.Value(), ec);
}

// The folder and pattern that a path argument of DIR, DEL or COPY names: a folder stands for
// all its entries.
FolderAndName Selection(const DosDrives& drives, std::string_view path) {
    if (path.empty()) {
        return {"", "*.*"};
    }
    FolderAndName selection = SplitFolderAndName(path);
    if (!HasWildcard(selection.name) && NamesFolder(drives, path)) {
        return {std::string(path), "*.*"};
    }
    return selection;
}

bool CheckArguments(const ShellContext& context, const Arguments& arguments, size_t most) {
    if (arguments.words.size() > most) {
        context.Say(std::string(messages::kTooManyParameters) + arguments.words[most]);
        return false;
    }
    if (arguments.words.empty() && most > 0) {
        context.Say(messages::kParameterMissing);
        return false;
    }
    return true;
}

std::vector<ListedEntry> FilesOnly(std::vector<ListedEntry> entries) {
    entries.erase(std::remove_if(entries.begin(), entries.end(),
                                 [](const ListedEntry& entry) { return entry.folder; }),
                  entries.end());
    return entries;
}

} // namespace

int DirCommand(ShellContext& context, std::string_view tail) {
    Arguments arguments = SplitArguments(tail);
    std::string bad;
    DirOptions options = ParseDirSwitches(arguments.switches, bad);
    if (!bad.empty()) {
        return context.Refuse(BadSwitchMessage(bad));
    }
    if (arguments.words.size() > 1) {
        return context.Refuse(std::string(messages::kTooManyParameters) + arguments.words[1]);
    }
    const DosDrives& drives = context.machine.Drives();
    FolderAndName selection =
        Selection(drives, arguments.words.empty() ? "" : arguments.words.front());
    Result<FolderListing> listing =
        ListFolder(drives, selection.folder, DirPattern(selection.name));
    if (!listing) {
        return context.Refuse(messages::ForError(listing.Error()));
    }
    FolderListing& found = listing.Value();
    if (options.order) {
        SortListing(found.entries, *options.order);
    }
    if (found.entries.empty()) {
        return context.Refuse(messages::kFileNotFound);
    }
    context.out.Text(options.bare ? BareListing(found.entries) : LongListing(found));
    return 0;
}

// DEL removes files only, never a folder. It does not ask before "*.*": it runs from programs
// without a keyboard as often as from the prompt.
int DeleteCommand(ShellContext& context, std::string_view tail) {
    Arguments arguments = SplitArguments(tail);
    if (!arguments.switches.empty()) {
        return context.Refuse(BadSwitchMessage(arguments.switches.front()));
    }
    if (!CheckArguments(context, arguments, 1)) {
        return 1;
    }
    const DosDrives& drives = context.machine.Drives();
    const std::string& path = arguments.words.front();
    FolderAndName selection = SplitFolderAndName(path);
    if (selection.name.empty() || (!HasWildcard(selection.name) && NamesFolder(drives, path))) {
        return context.Refuse(messages::kAccessDenied);
    }
    Result<FolderListing> listing = ListFolder(drives, selection.folder, selection.name);
    if (!listing) {
        return context.Refuse(messages::ForError(listing.Error()));
    }
    std::vector<ListedEntry> files = FilesOnly(listing.Value().entries);
    if (files.empty()) {
        return context.Refuse(messages::kFileNotFound);
    }
    int code = 0;
    for (const ListedEntry& file : files) {
        // The entry itself goes: a link on the drive is removed, not what it points to.
        if (::unlink((listing.Value().host_folder + "/" + file.name).c_str()) != 0) {
            code =
                context.Refuse(messages::ForError(HostErrorCode(errno, ErrorCode::FileNotFound)));
        }
    }
    return code;
}

namespace {

bool SameFile(const std::string& host_source, const DosDrives& drives, std::string_view target) {
    Result<std::string> host_target = drives.HostPath(target, PathMustExist::Yes);
    std::error_code ec;
    return host_target && fs::equivalent(host_source, host_target.Value(), ec);
}

int CopyOne(const ShellContext& context, const std::string& host_source, std::string_view source,
            std::string_view target) {
    const DosDrives& drives = context.machine.Drives();
    if (SameFile(host_source, drives, target)) {
        return context.Refuse(messages::kCopyOntoItself);
    }
    Result<std::string> bytes = ReadWholeFile(drives, source);
    if (!bytes) {
        return context.Refuse(messages::ForError(bytes.Error()));
    }
    if (Status written = WriteWholeFile(drives, target, bytes.Value()); !written) {
        return context.Refuse(messages::ForError(written.Error()));
    }
    return 0;
}

} // namespace

// COPY copies files byte for byte (/A, text copies up to code 26, is not offered) into a folder
// (the current one when no target is given) or, for one file, onto a file name. /B, /V and /Y
// change nothing: copies are always binary, checked by the host and done without asking.
int CopyCommand(ShellContext& context, std::string_view tail) {
    Arguments arguments = SplitArguments(tail);
    for (const std::string& text : arguments.switches) {
        if (text != "b" && text != "v" && text != "y" && text != "-y") {
            return context.Refuse(BadSwitchMessage(text));
        }
    }
    if (!CheckArguments(context, arguments, 2)) {
        return 1;
    }
    const DosDrives& drives = context.machine.Drives();
    FolderAndName selection = Selection(drives, arguments.words[0]);
    Result<FolderListing> listing = ListFolder(drives, selection.folder, selection.name);
    if (!listing) {
        return context.Refuse(messages::ForError(listing.Error()));
    }
    std::vector<ListedEntry> files = FilesOnly(listing.Value().entries);
    if (files.empty()) {
        return context.Refuse(messages::kFileNotFound);
    }
    const std::string target = arguments.words.size() > 1 ? arguments.words[1] : "";
    const bool into_folder = target.empty() || NamesFolder(drives, target);
    if (!into_folder && files.size() > 1) {
        return context.Refuse(std::string(messages::kTooManyParameters) + target);
    }
    int copied = 0;
    for (const ListedEntry& file : files) {
        std::string source = JoinDosPath(selection.folder, file.name);
        std::string to = into_folder ? JoinDosPath(target, file.name) : target;
        if (CopyOne(context, listing.Value().host_folder + "/" + file.name, source, to) == 0) {
            ++copied;
        }
    }
    context.out.Text("        " + std::to_string(copied) + " Datei(en) kopiert\n");
    return copied == static_cast<int>(files.size()) ? 0 : 1;
}

} // namespace korvex
