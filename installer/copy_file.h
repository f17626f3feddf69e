#pragma once

// CopyFile: one file copied into a folder with the copy dialog, whole 8000-byte blocks first and
// the rest byte by byte, the progress bar following.

#include <cstdint>
#include <string>
#include <string_view>

namespace korvex {

struct Instro;

inline constexpr int64_t kCopyBlock = 8000;

// The file name of the source (after its last "\") put into the folder.
std::string CopyTarget(std::string_view source, std::string_view folder);

// How a file of `length` bytes is copied: `blocks` whole blocks from offset 0 (only for a file
// longer than one block), then single bytes from `first_single` to the end.
struct CopyPlan {
    int64_t blocks;
    int64_t first_single;
};
CopyPlan CopyPlanFor(int64_t length);

enum class Copied { Yes, No };
// Copies the source into the folder. A source that cannot be read writes nothing (no empty
// target), and neither does a target that cannot be written or is the source itself.
Copied CopyFile(Instro& instro, std::string_view source, std::string_view folder);

} // namespace korvex
