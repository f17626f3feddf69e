// The pure parts of the terminal bridge: keys and colours.

#include "platform/input/keyboard.h"
#include "platform/shell/terminal_bridge.h"
#include "platform/video/codepage437.h"

#include <array>

namespace korvex {

namespace {

// The views point to string literals, which last for the whole run.
struct KeySequence {
    NamedKey key;
    std::string_view bytes;
};

// F1 to F4 are SS3 sequences, F5 to F10 numbered ones with a gap after F5 (the VT220's layout).
constexpr std::array<KeySequence, 24> kXtermSequences{{
    {NamedKey::Enter, "\r"},       {NamedKey::Tab, "\t"},         {NamedKey::Backspace, "\x7f"},
    {NamedKey::Escape, "\x1b"},    {NamedKey::Up, "\x1b[A"},      {NamedKey::Down, "\x1b[B"},
    {NamedKey::Right, "\x1b[C"},   {NamedKey::Left, "\x1b[D"},    {NamedKey::Home, "\x1b[H"},
    {NamedKey::End, "\x1b[F"},     {NamedKey::PageUp, "\x1b[5~"}, {NamedKey::PageDown, "\x1b[6~"},
    {NamedKey::Insert, "\x1b[2~"}, {NamedKey::Delete, "\x1b[3~"}, {NamedKey::F1, "\x1bOP"},
    {NamedKey::F2, "\x1bOQ"},      {NamedKey::F3, "\x1bOR"},      {NamedKey::F4, "\x1bOS"},
    {NamedKey::F5, "\x1b[15~"},    {NamedKey::F6, "\x1b[17~"},    {NamedKey::F7, "\x1b[18~"},
    {NamedKey::F8, "\x1b[19~"},    {NamedKey::F9, "\x1b[20~"},    {NamedKey::F10, "\x1b[21~"},
}};

struct Rgb {
    int red, green, blue;
};

// The sixteen colours of the PC's text mode.
constexpr std::array<Rgb, 16> kPcColours{{
    {0, 0, 0},
    {0, 0, 170},
    {0, 170, 0},
    {0, 170, 170},
    {170, 0, 0},
    {170, 0, 170},
    {170, 85, 0},
    {170, 170, 170},
    {85, 85, 85},
    {85, 85, 255},
    {85, 255, 85},
    {85, 255, 255},
    {255, 85, 85},
    {255, 85, 255},
    {255, 255, 85},
    {255, 255, 255},
}};

// xterm's 256-colour palette beyond the first sixteen: a 6x6x6 cube, then 24 greys.
Rgb XtermColour(int index) {
    // The greys run from 8 at index 232 to 238 at index 255.
    if (index >= 232) {
        int grey = 8 + 10 * (index - 232);
        return {grey, grey, grey};
    }
    constexpr std::array<int, 6> kLevels{0, 95, 135, 175, 215, 255};
    // Red is the most significant base-6 digit. Index 196 gives cube 180, digits 5, 0, 0 and so
    // the colour 255, 0, 0. Only indices from 16 to 255 stay inside kLevels.
    int cube = index - 16;
    return {kLevels[cube / 36], kLevels[(cube / 6) % 6], kLevels[cube % 6]};
}

} // namespace

TerminalKey DecodeDosKey(std::string_view dos_key) {
    // An empty key, or a zero byte without its scan code, decodes to Kind::None.
    if (dos_key.empty() || (dos_key[0] == '\0' && dos_key.size() < 2)) {
        return {};
    }
    const bool extended = dos_key[0] == '\0';
    // The cast keeps bytes above 127 positive, so that "\x81" is 0x81 and can reach the code page
    // table.
    const uint16_t code = extended ? ExtendedKey(dos_key[1]) : static_cast<uint8_t>(dos_key[0]);
    // Named keys are compared first, so a byte that is also a named key's code is never reported
    // as a character. The loop expects the enumerators up to F10 to follow one another without
    // gaps.
    for (int k = 0; k <= static_cast<int>(NamedKey::F10); ++k) {
        const auto named = static_cast<NamedKey>(k);
        if (NamedKeyCode(named) == code) {
            return {TerminalKey::Kind::Named, 0, named};
        }
    }
    // A scan code outside the named keys has no character, so it sends nothing.
    if (extended) {
        return {};
    }
    // Control codes (Ctrl+letter) pass as they are; everything else is a code page 437 glyph.
    const auto byte = static_cast<uint8_t>(code);
    char32_t character = (byte < 32 || byte == 127) ? byte : Cp437ToUnicode(byte);
    return {TerminalKey::Kind::Character, character};
}

// Characters go out as UTF-8: u-umlaut becomes the two bytes C3 BC, a control code stays one byte.
// Kind::None gives an empty string.
std::string XtermKeyBytes(const TerminalKey& key) {
    if (key.kind == TerminalKey::Kind::Character) {
        std::string bytes;
        AppendUtf8(bytes, key.character);
        return bytes;
    }
    if (key.kind == TerminalKey::Kind::Named) {
        for (const KeySequence& sequence : kXtermSequences) {
            if (sequence.key == key.named) {
                return std::string(sequence.bytes);
            }
        }
    }
    return {};
}

// Relies on F1 to F10 being consecutive enumerators.
int FunctionNumber(NamedKey key) {
    const int f = static_cast<int>(key) - static_cast<int>(NamedKey::F1) + 1;
    return f >= 1 && f <= 10 ? f : 0;
}

int AnsiToPcColour(int index) {
    // ANSI counts red as 1 and blue as 4, the PC the reverse. Index 1 gives 4, 3 gives 6, and the
    // bright 9 gives 4 + 8 = 12.
    constexpr std::array<int, 8> kPcOrder{0, 4, 2, 6, 1, 5, 3, 7};
    if (index >= 0 && index < 16) {
        return kPcOrder[index % 8] + (index >= 8 ? 8 : 0);
    }
    if (index >= 16 && index < 256) {
        Rgb rgb = XtermColour(index);
        return NearestPcColour(static_cast<uint8_t>(rgb.red), static_cast<uint8_t>(rgb.green),
                               static_cast<uint8_t>(rgb.blue));
    }
    // Indices outside 0 to 255 become light grey.
    return 7;
}

// Takes the smallest squared distance in RGB. For 255, 0, 0 colour 4 is 7225 away and colour 12 is
// 14450, so the darker red wins.
int NearestPcColour(uint8_t red, uint8_t green, uint8_t blue) {
    int best = 0;
    long best_distance = -1;
    for (int i = 0; i < 16; ++i) {
        long dr = red - kPcColours[i].red, dg = green - kPcColours[i].green,
             db = blue - kPcColours[i].blue;
        long distance = dr * dr + dg * dg + db * db;
        // The negative start value lets the first colour in; on a tie the lower index stays.
        if (best_distance < 0 || distance < best_distance) {
            best = i;
            best_distance = distance;
        }
    }
    return best;
}

} // namespace korvex
