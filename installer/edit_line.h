#pragma once

// The one-line editor of the installation folder, on rows 16 to 18: a box that grows and shrinks
// around the text, centred on column 41.

#include <string>
#include <string_view>

namespace korvex {

struct Instro;

inline constexpr size_t kMaxFolderLength = 60;

// What a key does to the text.
enum class EditKey { Ignored, Ends, Erased, Appended, Leaves };
EditKey ApplyEditKey(std::string& text, std::string_view key);

// The box's left column and the text's column for a text of that length.
struct EditBoxColumns {
    int box;
    int text;
};
EditBoxColumns EditBoxColumnsFor(size_t length);

// Edits the text until Enter, which gives the text back; Esc runs the closing wipe.
std::string EditLine(Instro& instro, std::string text);

} // namespace korvex
