/*
 * Turns a path into the browser's two lists. BuildLists has the command interpreter write a bare
 * listing to a scratch file, reads that file, deletes it and passes the text to SortListing, which
 * needs no machine. ListablePath has to accept the path before it becomes part of a command line.
 * Both lists have their full size from the start and are filled from the front, so the places left
 * over stay empty.
 */
#include "apps/wandr/wandr_listing.h"

#include "apps/wandr/wandr_navigation.h"
#include "platform/dos/dos_drives.h"
#include "platform/dos/dos_file.h"
#include "platform/machine.h"

namespace korvex {

namespace {

// Puts an entry into the next free place of a list; a full list drops it.
class ListFiller {
public:
    ListFiller(std::vector<std::string>& list, size_t room) : m_list(list), m_room(room) {}
    void Add(std::string_view entry) {
        if (m_next < m_room) {
            m_list[m_next++] = std::string(entry);
        }
    }
    void WidenTo(size_t room) { m_room = room; }

private:
    std::vector<std::string>& m_list;
    size_t m_room;
    size_t m_next = 0;
};

} // namespace

std::string ListingCommand(std::string_view listing_path) {
    return "dir " + std::string(listing_path) + "*.* /b /on >" + std::string(kListingFile);
}

bool ListablePath(std::string_view listing_path) {
    return listing_path.find_first_of(" /") == std::string_view::npos &&
           ParseDosPath(listing_path).Ok();
}

WandrLists SortListing(std::string_view listing, std::string_view listing_path) {
    WandrLists lists;
    // The listing gets 1000 - 26 = 974 places, the parent entry included, so that the drives still
    // fit after a long one.
    ListFiller folders(lists.folders, kFolderEntries - kDriveEntries);
    ListFiller files(lists.files, kFileEntries);
    // "C:\" has three characters and gets no parent entry; "C:\DOS\" has seven and gets one.
    if (listing_path.size() > 3) {
        folders.Add(kParentEntry);
    }
    for (const std::string_view line : SplitLines(listing)) {
        if (line.empty()) {
            continue; // an empty entry is a free one
        }
        (line.find('.') != std::string_view::npos ? files : folders).Add(line);
    }
    // The filler keeps its position, so the drives follow the last folder without a gap;
    // ClampOffset would take an empty entry between them for the end of the list.
    folders.WidenTo(kFolderEntries);
    for (char drive = 'A'; drive <= 'Z'; ++drive) {
        folders.Add(std::string{'[', drive, ':', ']'});
    }
    return lists;
}

WandrLists BuildLists(Machine& machine, std::string_view path) {
    const std::string listing_path = ListingPathOf(path);
    if (!ListablePath(listing_path)) {
        return SortListing("", listing_path);
    }
    machine.RunCommandLine(ListingCommand(listing_path));
    Result<std::string> listing = ReadWholeFile(machine.Drives(), kListingFile);
    machine.RunCommandLine("del " + std::string(kListingFile));
    return SortListing(listing ? std::string_view(listing.Value()) : std::string_view{},
                       listing_path);
}

} // namespace korvex
