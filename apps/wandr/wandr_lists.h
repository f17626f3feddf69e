#pragma once

// The browser's two lists, rebuilt from the disk on every run: the folder column (the parent
// entry, the sub-folders and the 26 drive entries) and the file column. Entries count from 1; an
// empty string is a free entry, and so is every entry past the end of a list.

#include <string>
#include <string_view>
#include <vector>

namespace korvex {

inline constexpr int kFolderEntries = 1000;
inline constexpr int kFileEntries = 4000;
inline constexpr int kDriveEntries = 26;
inline constexpr std::string_view kParentEntry = "[..]";

struct WandrLists {
    std::vector<std::string> folders = std::vector<std::string>(kFolderEntries);
    std::vector<std::string> files = std::vector<std::string>(kFileEntries);
};

// Entry e (from 1) of a list; "" for a free entry and for any e outside the list.
inline const std::string& ListEntry(const std::vector<std::string>& list, long long e) {
    static const std::string kFree;
    if (e < 1 || e > static_cast<long long>(list.size())) {
        return kFree;
    }
    return list[static_cast<size_t>(e - 1)];
}

} // namespace korvex
