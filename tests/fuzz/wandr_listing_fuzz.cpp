// The browser's lists from a listing: the first line of the input is the listing path, the rest
// the listing. Whatever it holds, the lists keep their 1000 and 4000 entries, the folder column
// ends with the 26 drive entries right after its last folder, and the listing's entries keep
// their order.

#include "apps/wandr/wandr_listing.h"
#include "tests/fuzz/fuzz_input.h"

#include <string>

using namespace korvex;

namespace {

// The number of entries before the first free one.
size_t Used(const std::vector<std::string>& list) {
    size_t used = 0;
    while (used < list.size() && !list[used].empty()) {
        ++used;
    }
    return used;
}

bool FreeFrom(const std::vector<std::string>& list, size_t first) {
    for (size_t e = first; e < list.size(); ++e) {
        if (!list[e].empty()) {
            return false;
        }
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text = fuzz::Text(data, size);
    const size_t end = text.find('\n');
    const std::string_view listing_path = text.substr(0, end);
    const std::string_view listing =
        end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    const WandrLists lists = SortListing(listing, listing_path);

    fuzz::Require(lists.folders.size() == kFolderEntries && lists.files.size() == kFileEntries,
                  "the lists keep their size");
    const size_t folders = Used(lists.folders);
    fuzz::Require(folders >= kDriveEntries && FreeFrom(lists.folders, folders),
                  "the folder column is one run of entries");
    for (int k = 0; k < kDriveEntries; ++k) {
        const std::string drive{'[', static_cast<char>('A' + k), ':', ']'};
        fuzz::Require(lists.folders[folders - kDriveEntries + k] == drive,
                      "the folder column ends with the 26 drive entries");
    }
    const size_t files = Used(lists.files);
    fuzz::Require(FreeFrom(lists.files, files), "the file column is one run of entries");
    for (size_t e = 0; e < files; ++e) {
        fuzz::Require(lists.files[e].find('.') != std::string::npos &&
                          lists.files[e].find('\n') == std::string::npos,
                      "a file entry is one line with a dot");
    }
    // The entries in the listing's order: each one is found after the one before it.
    size_t at = 0;
    size_t folder = listing_path.size() > 3 ? 1 : 0;
    size_t file = 0;
    while (at < listing.size()) {
        size_t line_end = listing.find('\n', at);
        std::string_view line = listing.substr(
            at, line_end == std::string_view::npos ? std::string_view::npos : line_end - at);
        at = line_end == std::string_view::npos ? listing.size() : line_end + 1;
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        if (line.empty()) {
            continue;
        }
        if (line.find('.') != std::string_view::npos) {
            fuzz::Require(file >= files || lists.files[file] == line, "files in listing order");
            ++file;
        } else {
            fuzz::Require(folder >= folders - kDriveEntries || lists.folders[folder] == line,
                          "folders in listing order");
            ++folder;
        }
    }
    fuzz::Require(files == std::min<size_t>(file, kFileEntries),
                  "every file that has room is kept");
    return 0;
}
