/*
 * Saves the console's screen as a set of files, chosen by its video mode. A shot is made from a
 * private copy of the screen and built completely in memory; only then is the folder created,
 * leftovers of the same name removed and each file put in place. A bad name, an unknown mode or a
 * picture that cannot be encoded therefore leaves the disk untouched. The drawing and text
 * functions take just the text state and what they draw with, so they can also be used without
 * writing a shot.
 */
#include "platform/video/shots.h"

#include "platform/video/codepage437.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

namespace korvex {
namespace {

constexpr size_t kMaxShotName = 64;
constexpr int kTextWidthPx = kTextColumns * kGlyphWidth;
constexpr int kTextHeightPx = kTextRows * kGlyphHeight;
constexpr int kVga640WidthPx = 640;
constexpr int kVga640HeightPx = 480;
// Has to list every extension the shot functions below produce, or RemoveStaleFiles would leave
// old files of the missing kind behind.
constexpr std::string_view kShotExtensions[] = {".png", ".txt", ".attr"};

// What a shot shows, copied at once so that a program drawing meanwhile cannot tear it.
struct ScreenCopy {
    uint8_t mode;
    uint8_t palette[256][3];
    uint8_t video[kVideoBytes];
    TextState text;
};

// `extension` is only a view, so it must point to text that outlives the shot, as the string
// literals used here do.
struct ShotFile {
    std::string_view extension;
    std::string bytes;
};
using ShotFiles = std::vector<ShotFile>;

std::vector<std::array<uint8_t, 3>> PaletteEntries(const uint8_t (&palette)[256][3]) {
    std::vector<std::array<uint8_t, 3>> entries(256);
    for (size_t i = 0; i < entries.size(); ++i) {
        entries[i] = {palette[i][0], palette[i][1], palette[i][2]};
    }
    return entries;
}

std::optional<ShotFile> PngFile(const IndexedImage& image) {
    const std::optional<std::vector<uint8_t>> bytes = EncodeIndexedPng(image);
    if (!bytes) {
        return std::nullopt;
    }
    return ShotFile{".png", std::string(bytes->begin(), bytes->end())};
}

// The copy's kVideoBytes must equal kScreenWidth * kScreenHeight, or EncodeIndexedPng refuses the
// picture. The font is not used; the parameter is there so that all shot functions fit ModeShot.
std::optional<ShotFiles> GraphicsShot(const ScreenCopy& screen, const ConsoleFont*) {
    IndexedImage image{kScreenWidth, kScreenHeight,
                       std::vector<uint8_t>(screen.video, screen.video + kVideoBytes),
                       PaletteEntries(screen.palette)};
    std::optional<ShotFile> png = PngFile(image);
    if (!png) {
        return std::nullopt;
    }
    return ShotFiles{std::move(*png)};
}

// Takes only the palette from the screen: all 640 * 480 = 307200 pixels are 0 and show whatever
// colour entry 0 holds.
std::optional<ShotFiles> Vga640Shot(const ScreenCopy& screen, const ConsoleFont*) {
    IndexedImage image{kVga640WidthPx, kVga640HeightPx,
                       std::vector<uint8_t>(size_t(kVga640WidthPx) * kVga640HeightPx, 0),
                       PaletteEntries(screen.palette)};
    std::optional<ShotFile> png = PngFile(image);
    if (!png) {
        return std::nullopt;
    }
    return ShotFiles{std::move(*png)};
}

// The .txt goes last: a reader that waits for it finds the rest of the shot already in place.
std::optional<ShotFiles> TextShot(const ScreenCopy& screen, const ConsoleFont* font) {
    ShotFiles files;
    files.push_back({".attr", TextShotAttributes(screen.text)});
    // No font merely leaves the picture out, while a picture that fails to encode gives up the
    // whole shot.
    if (font != nullptr) {
        std::optional<ShotFile> png = PngFile(RenderTextScreen(screen.text, screen.palette, *font));
        if (!png) {
            return std::nullopt;
        }
        files.push_back(std::move(*png));
    }
    files.push_back({".txt", TextShotCharacters(screen.text)});
    return files;
}

// Ties a video mode to the function that builds its files. A mode without a row in kModeShots has
// no shot, and WriteShot answers IllegalFunctionCall.
struct ModeShot {
    VideoMode mode;
    std::optional<ShotFiles> (*files)(const ScreenCopy& screen, const ConsoleFont* font);
};
constexpr ModeShot kModeShots[] = {
    {VideoMode::Graphics, GraphicsShot},
    {VideoMode::Text, TextShot},
    {VideoMode::Vga640, Vga640Shot},
};

// Folds the host's error numbers into the console's own codes; a used-up quota counts as a full
// disk, and whatever is not listed becomes DeviceIoError.
ErrorCode HostError(int error_number) {
    switch (error_number) {
    case ENOENT:
    case ENOTDIR:
        return ErrorCode::PathNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
        return ErrorCode::PermissionDenied;
    case ENOSPC:
    case EDQUOT:
        return ErrorCode::DiskFull;
    default:
        return ErrorCode::DeviceIoError;
    }
}

// write may take fewer bytes than asked, so the rest is offered again: of 5000 bytes with 4096
// taken, 904 remain. A call interrupted by a signal is repeated, and empty text succeeds without a
// call.
Status WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return HostError(errno);
        }
        bytes.remove_prefix(size_t(written));
    }
    return {};
}

// Writes under a hidden temporary name in the same folder, then renames into place.
Status WriteFileAtomically(const std::string& path, std::string_view bytes) {
    const size_t slash = path.rfind('/');
    // "shots/a.png" becomes "shots/.a.png.XXXXXX". Staying in the same folder keeps both names on
    // one file system, which rename needs. A path without a slash works too: npos + 1 wraps to 0,
    // so the folder part is empty and the name is the whole path. Shot names cannot start with a
    // dot, so a temporary name never equals a finished one.
    std::string temp = path.substr(0, slash + 1) + "." + path.substr(slash + 1) + ".XXXXXX";
    // Replaces the six X in `temp` itself, so the rename and unlink below use the real name.
    const int fd = mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) {
        return HostError(errno);
    }
    Status status = WriteAll(fd, bytes);
    // mkostemp creates the file readable by its owner alone; this lets others read the shot once
    // it is in place.
    if (status.Ok() && fchmod(fd, 0644) != 0) {
        status = HostError(errno);
    }
    // Closes in every case, since a late write error may show up only here, but keeps the first
    // error if there already was one.
    if (close(fd) != 0 && status.Ok()) {
        status = HostError(errno);
    }
    if (status.Ok() && rename(temp.c_str(), path.c_str()) != 0) {
        status = HostError(errno);
    }
    // After any failure, a failed rename included, the temporary file is still there and is
    // removed. The status was taken from errno earlier, so unlink cannot disturb it.
    if (!status.Ok()) {
        unlink(temp.c_str());
    }
    return status;
}

Status EnsureFolder(const std::string& folder) {
    // EEXIST is also reported for a plain file of that name, so stat decides whether it is a
    // folder; a symbolic link to one is accepted. mkdir makes only the last level, and a missing
    // parent comes back as PathNotFound.
    if (mkdir(folder.c_str(), 0755) == 0 || errno == EEXIST) {
        struct stat info {};
        if (stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
            return {};
        }
        return ErrorCode::PathNotFound;
    }
    return HostError(errno);
}

std::string HexByte(uint8_t value) {
    constexpr char kHex[] = "0123456789ABCDEF";
    // 0x1F gives "1F": the high nibble 1 first, then the low nibble 15.
    return {kHex[value >> 4], kHex[value & 0x0F]};
}

// The files of the shot, decided from a copy of the screen; empty for an unknown video mode.
std::optional<ShotFiles> ShotFilesOf(const ConsoleState& state, const ConsoleFont* font) {
    // On the heap, as it holds a whole screen of pixels. All files of a shot are built from this
    // one copy, so the characters, attributes and picture agree with each other.
    auto screen = std::make_unique<ScreenCopy>();
    screen->mode = state.video_mode;
    std::memcpy(screen->palette, state.palette, sizeof screen->palette);
    std::memcpy(screen->video, state.video, sizeof screen->video);
    std::memcpy(&screen->text, &state.text, sizeof screen->text);
    for (const ModeShot& mode_shot : kModeShots) {
        // The mode is compared as the raw byte the console state holds, so a value outside the
        // enumeration simply matches no row.
        if (static_cast<uint8_t>(mode_shot.mode) == screen->mode) {
            return mode_shot.files(*screen, font);
        }
    }
    return std::nullopt;
}

// Removes what an earlier shot of this name left and this one does not write.
void RemoveStaleFiles(const std::string& base, const ShotFiles& files) {
    for (const std::string_view extension : kShotExtensions) {
        bool written = false;
        for (const ShotFile& file : files) {
            written = written || file.extension == extension;
        }
        if (!written) {
            // The result is ignored because usually there is nothing to remove. A text shot
            // without a font writes .attr and .txt, so a .png left by an earlier shot goes here.
            unlink((base + std::string(extension)).c_str());
        }
    }
}

} // namespace

// A slash is not among the allowed characters, so the name stays a single path component. Dots are
// refused only at the front: "a.b" passes, ".." does not.
bool IsSafeShotName(std::string_view name) {
    if (name.empty() || name.size() > kMaxShotName || name.front() == '.') {
        return false;
    }
    for (const char c : name) {
        const bool allowed = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                             (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.';
        if (!allowed) {
            return false;
        }
    }
    return true;
}

std::string ShotsFolder() {
    const char* folder = std::getenv("KORVEX_SHOTS");
    return folder != nullptr && folder[0] != '\0' ? folder : ".";
}

// Lines are 80 characters long but not equally many bytes, as symbols outside ASCII take two or
// three bytes in UTF-8. Cells holding control codes such as 10 come out as their screen symbols,
// so the only line feeds are the ones added here.
std::string TextShotCharacters(const TextState& text) {
    std::string out;
    for (int row = 0; row < kTextRows; ++row) {
        for (int column = 0; column < kTextColumns; ++column) {
            AppendUtf8(out, Cp437ToUnicode(text.cells[row * kTextColumns + column].character));
        }
        out += '\n';
    }
    return out;
}

std::string TextShotAttributes(const TextState& text) {
    std::string out;
    // Two digits a cell and a line feed make 80 * 2 + 1 = 161 bytes a line, 4025 for 25 lines.
    out.reserve(size_t{kTextRows} * (kTextColumns * 2 + 1));
    for (int row = 0; row < kTextRows; ++row) {
        for (int column = 0; column < kTextColumns; ++column) {
            out += HexByte(text.cells[row * kTextColumns + column].attribute);
        }
        out += '\n';
    }
    return out;
}

IndexedImage RenderTextScreen(const TextState& text, const uint8_t (&palette)[256][3],
                              const ConsoleFont& font) {
    IndexedImage image{kTextWidthPx, kTextHeightPx,
                       std::vector<uint8_t>(size_t(kTextWidthPx) * kTextHeightPx),
                       PaletteEntries(palette)};
    for (int cell = 0; cell < kTextRows * kTextColumns; ++cell) {
        const CellPixels pixels = DrawTextCell(text.cells[cell], font);
        // Cell 81 is column 1 of row 1, so it lands at left 8, top 16, and its first pixel has
        // index 16 * 640 + 8 = 10248.
        const int left = (cell % kTextColumns) * kGlyphWidth;
        const int top = (cell / kTextColumns) * kGlyphHeight;
        for (int y = 0; y < kGlyphHeight; ++y) {
            std::copy(pixels[y].begin(), pixels[y].end(),
                      &image.pixels[size_t(top + y) * kTextWidthPx + left]);
        }
    }
    return image;
}

// Attribute 0x1F draws colour 15 on colour 1. All four high bits select the background, so no bit
// is treated as blinking.
CellPixels DrawTextCell(const TextCell& cell, const ConsoleFont& font) {
    const uint8_t foreground = cell.attribute & 0x0F;
    const uint8_t background = cell.attribute >> 4;
    CellPixels pixels;
    for (int y = 0; y < kGlyphHeight; ++y) {
        const uint8_t bits = font.glyphs[cell.character][y];
        for (int x = 0; x < kGlyphWidth; ++x) {
            // The highest bit is the leftmost pixel: a row of 0x18 sets the pixels at x 3 and 4.
            pixels[y][x] = (bits & (0x80 >> x)) != 0 ? foreground : background;
        }
    }
    return pixels;
}

Status WriteShot(const ConsoleState& state, const std::string& folder, std::string_view name,
                 const ConsoleFont* font) {
    if (!IsSafeShotName(name)) {
        return ErrorCode::BadFileName;
    }
    // Done before the folder is touched, so a shot that cannot be built neither creates the folder
    // nor removes the previous shot.
    const std::optional<ShotFiles> files = ShotFilesOf(state, font);
    if (!files) {
        return ErrorCode::IllegalFunctionCall;
    }
    const std::string base = (folder.empty() ? std::string(".") : folder) + "/" + std::string(name);
    if (Status status = EnsureFolder(folder.empty() ? "." : folder); !status.Ok()) {
        return status;
    }
    // Needs the finished list of files, and runs before the writes so that when the last file
    // appears, nothing of an older shot is left beside it.
    RemoveStaleFiles(base, *files);
    for (const ShotFile& file : *files) {
        // Stops at the first failure; files already renamed into place stay.
        if (Status status = WriteFileAtomically(base + std::string(file.extension), file.bytes);
            !status.Ok()) {
            return status;
        }
    }
    return {};
}

// Loads the font anew on each call. A font that cannot be loaded is no error here: its message is
// dropped and a null pointer is passed on.
Status WriteShot(const ConsoleState& state, const std::string& folder, std::string_view name) {
    const ConsoleFontResult font = LoadConsoleFontFromEnvironment();
    return WriteShot(state, folder, name, font.font ? &*font.font : nullptr);
}

} // namespace korvex
