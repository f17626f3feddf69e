/*
 * Turns a PSF console font, plain or gzip-compressed, into 256 glyphs of 8x16 pixels in code page
 * 437 order. The bytes are first read whole into memory, then the header is checked against their
 * size, and only a layout that passed is used to reach the glyphs and the Unicode table. The
 * table, when there is one, decides which glyph each byte gets before the bitmaps are copied out.
 * Failures travel upwards as text in the result, and the path is put in front of it at the
 * outermost step.
 */
#include "platform/video/console_font.h"

#include "platform/video/codepage437.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

namespace korvex {
namespace {

// A console font is a few kilobytes; anything much larger is not one.
constexpr size_t kMaxFontBytes = 1 << 20;
// 65536 glyphs of 16 bytes already fill 1 MiB, the most that is read from a file, so this bound
// matters mainly to callers that hand bytes straight to the parser.
constexpr size_t kMaxGlyphs = 65536;

enum class UnicodeTable { None, Ucs2, Utf8 };

// Where the parts of a PSF file lie, once its header has been checked against its size.
struct PsfLayout {
    size_t glyph_offset = 0;
    size_t glyph_count = 0;
    size_t glyph_bytes = 0;
    UnicodeTable table = UnicodeTable::None;
};

// Either `layout` is set and `error` is empty, or `layout` is empty and `error` says why.
struct LayoutOrError {
    std::optional<PsfLayout> layout;
    std::string error;
};

// Does no bounds check: the caller makes sure that offset + 3 lies inside the data. Building the
// value byte by byte keeps it independent of the host's byte order and of alignment; 10 01 00 00
// gives 0x110, or 272.
uint32_t ReadLe32(std::span<const uint8_t> data, size_t offset) {
    return uint32_t(data[offset]) | uint32_t(data[offset + 1]) << 8 |
           uint32_t(data[offset + 2]) << 16 | uint32_t(data[offset + 3]) << 24;
}

// Multiplies by a fixed 16, so it may only be called once the header reader has accepted 16-byte
// glyphs. The upper limit on the count keeps the sum small, and 64 bits hold it on any host. A PSF
// 1 font of 256 glyphs needs 4 + 256 * 16 = 4100 bytes; a file of exactly that size passes and
// leaves an empty Unicode table.
LayoutOrError CheckGlyphsFit(PsfLayout layout, size_t file_bytes) {
    if (layout.glyph_count < kGlyphCount || layout.glyph_count > kMaxGlyphs) {
        return {std::nullopt, std::to_string(layout.glyph_count) + " glyphs, not 256 or more"};
    }
    const uint64_t end = uint64_t(layout.glyph_offset) + uint64_t(layout.glyph_count) * 16;
    if (end > file_bytes) {
        return {std::nullopt, "truncated: its glyphs need " + std::to_string(end) +
                                  " bytes, the file has " + std::to_string(file_bytes)};
    }
    return {layout, {}};
}

// Relies on ReadPsfHeader having seen at least 4 bytes, which is the whole header. PSF 1 stores no
// width, since its glyphs are 8 pixels wide by definition, so only the height is checked.
LayoutOrError ReadPsf1Header(std::span<const uint8_t> data) {
    const uint8_t mode = data[2];
    const uint8_t height = data[3];
    if (height != kGlyphHeight) {
        return {std::nullopt, "glyphs of 8x" + std::to_string(height) + ", not 8x16"};
    }
    PsfLayout layout;
    layout.glyph_offset = 4;
    layout.glyph_count = (mode & 0x01) != 0 ? 512 : 256;
    layout.glyph_bytes = kGlyphHeight;
    // Either of the two bits announces a table; ReadUcs2Table skips the sequences it may hold.
    layout.table = (mode & 0x06) != 0 ? UnicodeTable::Ucs2 : UnicodeTable::None;
    return CheckGlyphsFit(layout, data.size());
}

LayoutOrError ReadPsf2Header(std::span<const uint8_t> data) {
    constexpr size_t kHeaderBytes = 32;
    // Must come before the field reads: the last one takes bytes 28 to 31.
    if (data.size() < kHeaderBytes) {
        return {std::nullopt, "truncated: its header is cut short"};
    }
    const uint32_t header_bytes = ReadLe32(data, 8);
    const uint32_t flags = ReadLe32(data, 12);
    const uint32_t glyph_count = ReadLe32(data, 16);
    const uint32_t glyph_bytes = ReadLe32(data, 20);
    const uint32_t height = ReadLe32(data, 24);
    const uint32_t width = ReadLe32(data, 28);
    // The glyph size is checked as well as the dimensions, because CheckGlyphsFit counts 16 bytes
    // a glyph while ParsePsfFont steps by `glyph_bytes`; the two must agree for the bounds to
    // hold.
    if (width != kGlyphWidth || height != kGlyphHeight || glyph_bytes != kGlyphHeight) {
        return {std::nullopt,
                "glyphs of " + std::to_string(width) + "x" + std::to_string(height) + ", not 8x16"};
    }
    // The header may be longer than the 32 bytes read here; the glyphs start where it says it
    // ends.
    if (header_bytes < kHeaderBytes || header_bytes > data.size()) {
        return {std::nullopt, "bad header size " + std::to_string(header_bytes)};
    }
    PsfLayout layout;
    layout.glyph_offset = header_bytes;
    layout.glyph_count = glyph_count;
    layout.glyph_bytes = glyph_bytes;
    layout.table = (flags & 0x01) != 0 ? UnicodeTable::Utf8 : UnicodeTable::None;
    return CheckGlyphsFit(layout, data.size());
}

// Tells the versions apart by their magic bytes. The size test stands first in each condition, so
// short or empty data is never indexed and ends in the error below.
LayoutOrError ReadPsfHeader(std::span<const uint8_t> data) {
    if (data.size() >= 4 && data[0] == 0x36 && data[1] == 0x04) {
        return ReadPsf1Header(data);
    }
    if (data.size() >= 4 && data[0] == 0x72 && data[1] == 0xB5 && data[2] == 0x4A &&
        data[3] == 0x86) {
        return ReadPsf2Header(data);
    }
    return {std::nullopt, "not a PSF console font"};
}

// One entry of a Unicode table: glyph `glyph` shows `character`.
struct GlyphCharacter {
    char32_t character;
    size_t glyph;
};
using GlyphCharacters = std::vector<GlyphCharacter>;

// PSF 1: per glyph, 16-bit characters up to FFFF; FFFE starts sequences, which are skipped.
bool ReadUcs2Table(std::span<const uint8_t> table, size_t glyphs, GlyphCharacters& out) {
    size_t glyph = 0;
    bool in_sequence = false;
    // Stops after the last glyph's FFFF, not at the end of the data, so trailing bytes are
    // ignored. The bytes 41 00 FF FF record character 0x41 for glyph 0 and move on to glyph 1.
    for (size_t i = 0; glyph < glyphs; i += 2) {
        // Also catches a single odd byte left at the end.
        if (i + 2 > table.size()) {
            return false;
        }
        const char32_t value = table[i] | char32_t(table[i + 1]) << 8;
        if (value == 0xFFFF) {
            ++glyph;
            in_sequence = false;
        } else if (value == 0xFFFE) {
            // Holds until this glyph's FFFF: single characters come before the sequences, so
            // nothing after the first FFFE is recorded.
            in_sequence = true;
        } else if (!in_sequence) {
            out.push_back({value, glyph});
        }
    }
    return true;
}

// PSF 2: per glyph, UTF-8 characters up to byte FF; FE starts sequences, which are skipped.
bool ReadUtf8Table(std::span<const uint8_t> table, size_t glyphs, GlyphCharacters& out) {
    size_t glyph = 0;
    bool in_sequence = false;
    size_t i = 0;
    while (glyph < glyphs) {
        if (i >= table.size()) {
            return false;
        }
        // Neither FF nor FE occurs in well-formed UTF-8, so both can be tested for before
        // decoding. FF ends the glyph and any sequence in it; FE keeps the glyph and starts a
        // sequence.
        if (table[i] == 0xFF || table[i] == 0xFE) {
            glyph += table[i] == 0xFF ? 1 : 0;
            in_sequence = table[i] == 0xFE;
            ++i;
            continue;
        }
        const std::string_view rest(reinterpret_cast<const char*>(table.data() + i),
                                    table.size() - i);
        // Characters inside a sequence are decoded too, as their length is needed to step over
        // them; a malformed one therefore fails the whole table.
        const std::optional<Utf8Character> decoded = DecodeUtf8(rest);
        if (!decoded) {
            return false;
        }
        if (!in_sequence) {
            out.push_back({decoded->character, glyph});
        }
        i += decoded->length;
    }
    return true;
}

// The glyph each code page 437 byte shows: the one the table lists for its character, else the
// one at its own position. Byte 0 always takes glyph 0, the VGA font's blank.
std::array<size_t, kGlyphCount> GlyphOrder(const GlyphCharacters& table) {
    std::array<size_t, kGlyphCount> order{};
    for (size_t code = 0; code < kGlyphCount; ++code) {
        // The fallback is in range for every font, since CheckGlyphsFit demands at least 256
        // glyphs.
        order[code] = code;
        const char32_t character = Cp437ToUnicode(static_cast<uint8_t>(code));
        for (const GlyphCharacter& entry : table) {
            // The first entry in table order wins when several glyphs list the same character. If
            // the table gives 'A' to glyph 300, order[65] becomes 300.
            if (code != 0 && entry.character == character) {
                order[code] = entry.glyph;
                break;
            }
        }
    }
    return order;
}

// Reads the whole file, inflating it when it is gzip-compressed; an error message, or "" when
// the bytes are in `data`.
std::string ReadFontFile(const std::string& path, std::vector<uint8_t>& data) {
    // Non-blocking, so that a named pipe given by mistake cannot hang the program.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return std::strerror(errno);
    }
    struct stat info {};
    // Opening a directory for reading succeeds, so the kind of file has to be checked on the
    // descriptor.
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(fd);
        return "not a regular file";
    }
    // On success the gzFile owns the descriptor and gzclose_r closes it; on failure it is still
    // ours to close. gzread passes data without a gzip header through unchanged, which is how
    // plain fonts are read.
    gzFile file = gzdopen(fd, "rb");
    if (file == nullptr) {
        close(fd);
        return "cannot be read";
    }
    std::array<uint8_t, 8192> chunk{};
    int got = 0;
    // The limit counts inflated bytes, so a small file that expands enormously is stopped as well.
    // The last chunk may go past the limit, which is what lets the size check below notice it.
    while (data.size() <= kMaxFontBytes &&
           (got = gzread(file, chunk.data(), static_cast<unsigned>(chunk.size()))) > 0) {
        data.insert(data.end(), chunk.begin(), chunk.begin() + got);
    }
    // The message belongs to the gzFile, so it is copied before the close. The error code is
    // needed besides `got`: for a gzip stream cut short, gzread can hand out its data and then
    // return 0, with only gzerror reporting the problem.
    int zlib_error = Z_OK;
    std::string zlib_message = gzerror(file, &zlib_error);
    // zlib names the file by its descriptor ("<fd:3>: "); the caller names it by its path.
    if (const size_t colon = zlib_message.find(">: "); zlib_message.starts_with("<fd:")) {
        // In "<fd:3>: unexpected end of file" the separator is found at 5, so 8 characters go.
        // Without a separator nothing is erased.
        zlib_message.erase(0, colon == std::string::npos ? 0 : colon + 3);
    }
    gzclose_r(file);
    if (got < 0 || zlib_error != Z_OK) {
        return "cannot be read (" + zlib_message + ")";
    }
    if (data.size() > kMaxFontBytes) {
        return "too large for a console font";
    }
    return {};
}

} // namespace

// Works on bytes already inflated; compressed data fails here as having no PSF magic.
ConsoleFontResult ParsePsfFont(std::span<const uint8_t> data) {
    const LayoutOrError checked = ReadPsfHeader(data);
    if (!checked.layout) {
        return {std::nullopt, checked.error};
    }
    const PsfLayout& layout = *checked.layout;
    const size_t table_offset = layout.glyph_offset + layout.glyph_count * layout.glyph_bytes;
    // CheckGlyphsFit has shown that the glyphs end within the data, so the offset is at most its
    // size. The table is whatever follows them.
    const std::span<const uint8_t> table = data.subspan(table_offset);
    GlyphCharacters characters;
    // A font without a table leaves `characters` empty, and GlyphOrder then maps each byte to its
    // own position.
    const bool table_read =
        layout.table == UnicodeTable::None ||
        (layout.table == UnicodeTable::Ucs2 ? ReadUcs2Table(table, layout.glyph_count, characters)
                                            : ReadUtf8Table(table, layout.glyph_count, characters));
    if (!table_read) {
        return {std::nullopt, "truncated or damaged: its Unicode table is cut short"};
    }
    const std::array<size_t, kGlyphCount> order = GlyphOrder(characters);
    ConsoleFont font{};
    for (size_t code = 0; code < kGlyphCount; ++code) {
        // Stays inside the data because both table readers record only glyph numbers below
        // `glyph_count`. In a PSF 1 font, byte 65 at its own position is read from 4 + 65 * 16 =
        // 1044.
        const uint8_t* glyph = data.data() + layout.glyph_offset + order[code] * layout.glyph_bytes;
        std::memcpy(font.glyphs[code].data(), glyph, kGlyphHeight);
    }
    return {font, {}};
}

ConsoleFontResult LoadConsoleFont(const std::string& path) {
    std::vector<uint8_t> data;
    const std::string error = ReadFontFile(path, data);
    ConsoleFontResult result =
        error.empty() ? ParsePsfFont(data) : ConsoleFontResult{std::nullopt, error};
    // Adds the path in one place for reading and parsing errors alike.
    if (!result.font) {
        result.error = "console font " + path + ": " + result.error;
    }
    return result;
}

std::string ConsoleFontPath() {
    const char* path = std::getenv("KORVEX_FONT");
    // A variable set to nothing counts as not set.
    return path != nullptr && path[0] != '\0' ? path : kDefaultConsoleFontPath;
}

ConsoleFontResult LoadConsoleFontFromEnvironment() {
    return LoadConsoleFont(ConsoleFontPath());
}

} // namespace korvex
