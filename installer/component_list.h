#pragma once

// The component list install.dat: records of four fields (command and three arguments) read one
// after the other in the write form, lower-cased, and carried out one by one.

#include <string>
#include <string_view>
#include <vector>

namespace korvex {

struct Instro;

inline constexpr std::string_view kComponentList = "install.dat";

struct ComponentRecord {
    std::string command, first, second, third;
    bool operator==(const ComponentRecord&) const = default;
};

// Records until the end of the bytes; a last record cut short has its missing fields empty.
std::vector<ComponentRecord> ReadComponentList(std::string bytes);

// What a record does: copy, addwin and addicon; any other command is skipped, and so is a
// record that lacks what its command needs (a copy without a source, a window command without
// a window name, or with one whose window file would not be a plain name in the folder).
enum class RecordAction { Copy, AddWindow, AddIcon, Skipped };
RecordAction ActionOf(const ComponentRecord& record);

// Works through install.dat in the current folder; a missing or unreadable list does nothing,
// an empty one is deleted.
void InstallComponents(Instro& instro);

} // namespace korvex
