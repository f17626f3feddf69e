#include "platform/shell/program_marker.h"

#include <elf.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

namespace korvex {

namespace {

constexpr uint32_t kNoteType = 0x4b56; // "VK"
constexpr char kNoteName[] = "KORVEX";
constexpr char kNoteDescription[] = "console-program"; // 16 bytes with its NUL

// An ELF note as the linker lays it out: sizes, type, then name and description, each padded to
// four bytes. The section name starts with ".note" so that the assembler makes it a note section
// and the linker puts it into a PT_NOTE segment, which a reader finds from the program headers.
struct ProgramNote {
    uint32_t name_size;
    uint32_t description_size;
    uint32_t type;
    char name[8];
    char description[16];
};

[[gnu::used, gnu::section(".note.korvex.program"),
  gnu::aligned(4)]] extern const ProgramNote kProgramNote = {
    sizeof kNoteName, sizeof kNoteDescription, kNoteType, "KORVEX", "console-program"};

constexpr size_t kMaxNoteBytes = 64 * 1024;
constexpr int kMaxProgramHeaders = 256;

bool ReadAt(int fd, uint64_t offset, void* buffer, size_t size) {
    return ::pread(fd, buffer, size, static_cast<off_t>(offset)) == static_cast<ssize_t>(size);
}

size_t Padded(uint32_t size) {
    return (static_cast<size_t>(size) + 3) & ~static_cast<size_t>(3);
}

bool HoldsOurNote(std::string_view notes) {
    while (notes.size() >= 12) {
        uint32_t sizes[3];
        std::memcpy(sizes, notes.data(), sizeof sizes);
        const size_t name_room = Padded(sizes[0]), description_room = Padded(sizes[1]);
        if (name_room > notes.size() - 12 || description_room > notes.size() - 12 - name_room) {
            return false;
        }
        std::string_view name = notes.substr(12, sizes[0]);
        std::string_view description = notes.substr(12 + name_room, sizes[1]);
        if (sizes[2] == kNoteType && name == std::string_view(kNoteName, sizeof kNoteName) &&
            description == std::string_view(kNoteDescription, sizeof kNoteDescription)) {
            return true;
        }
        notes.remove_prefix(12 + name_room + description_room);
    }
    return false;
}

bool SegmentHoldsOurNote(int fd, const Elf64_Phdr& header) {
    if (header.p_type != PT_NOTE || header.p_filesz == 0 || header.p_filesz > kMaxNoteBytes) {
        return false;
    }
    std::vector<char> notes(header.p_filesz);
    return ReadAt(fd, header.p_offset, notes.data(), notes.size()) &&
           HoldsOurNote(std::string_view(notes.data(), notes.size()));
}

bool FileHoldsOurNote(int fd) {
    Elf64_Ehdr elf{};
    if (!ReadAt(fd, 0, &elf, sizeof elf) || std::memcmp(elf.e_ident, ELFMAG, SELFMAG) != 0 ||
        elf.e_ident[EI_CLASS] != ELFCLASS64 || elf.e_phentsize != sizeof(Elf64_Phdr) ||
        elf.e_phnum > kMaxProgramHeaders) {
        return false;
    }
    for (int i = 0; i < elf.e_phnum; ++i) {
        Elf64_Phdr header{};
        if (!ReadAt(fd, elf.e_phoff + static_cast<uint64_t>(i) * sizeof header, &header,
                    sizeof header)) {
            return false;
        }
        if (SegmentHoldsOurNote(fd, header)) {
            return true;
        }
    }
    return false;
}

} // namespace

bool IsOwnProgram(const std::string& host_path) {
    int fd = ::open(host_path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        return false;
    }
    bool own = FileHoldsOurNote(fd);
    ::close(fd);
    // The note lives in this file so that every program that can run commands carries it.
    return own && kProgramNote.type == kNoteType;
}

} // namespace korvex
