// The pure parts of the terminal bridge: keys and colours.

#include "platform/input/keyboard.h"
#include "platform/shell/terminal_bridge.h"
#include "platform/video/codepage437.h"

#include <array>

namespace korvex {

namespace {

struct NamedKind {
    NamedKey key;
    TerminalKeyKind kind;
};

constexpr std::array<NamedKind, 14> kNamedKinds{{
    {NamedKey::Enter, TerminalKeyKind::Enter},
    {NamedKey::Tab, TerminalKeyKind::Tab},
    {NamedKey::Backspace, TerminalKeyKind::Backspace},
    {NamedKey::Escape, TerminalKeyKind::Escape},
    {NamedKey::Up, TerminalKeyKind::Up},
    {NamedKey::Down, TerminalKeyKind::Down},
    {NamedKey::Left, TerminalKeyKind::Left},
    {NamedKey::Right, TerminalKeyKind::Right},
    {NamedKey::Home, TerminalKeyKind::Home},
    {NamedKey::End, TerminalKeyKind::End},
    {NamedKey::PageUp, TerminalKeyKind::PageUp},
    {NamedKey::PageDown, TerminalKeyKind::PageDown},
    {NamedKey::Insert, TerminalKeyKind::Insert},
    {NamedKey::Delete, TerminalKeyKind::Delete},
}};

struct KeySequence {
    TerminalKeyKind kind;
    std::string_view bytes;
};

constexpr std::array<KeySequence, 14> kXtermSequences{{
    {TerminalKeyKind::Enter, "\r"},
    {TerminalKeyKind::Tab, "\t"},
    {TerminalKeyKind::Backspace, "\x7f"},
    {TerminalKeyKind::Escape, "\x1b"},
    {TerminalKeyKind::Up, "\x1b[A"},
    {TerminalKeyKind::Down, "\x1b[B"},
    {TerminalKeyKind::Right, "\x1b[C"},
    {TerminalKeyKind::Left, "\x1b[D"},
    {TerminalKeyKind::Home, "\x1b[H"},
    {TerminalKeyKind::End, "\x1b[F"},
    {TerminalKeyKind::PageUp, "\x1b[5~"},
    {TerminalKeyKind::PageDown, "\x1b[6~"},
    {TerminalKeyKind::Insert, "\x1b[2~"},
    {TerminalKeyKind::Delete, "\x1b[3~"},
}};

// F1 to F4 are SS3 sequences, F5 to F10 numbered ones with a gap after F5 (the VT220's layout).
constexpr std::array<std::string_view, 10> kFunctionSequences{
    "\x1bOP",   "\x1bOQ",   "\x1bOR",   "\x1bOS",   "\x1b[15~",
    "\x1b[17~", "\x1b[18~", "\x1b[19~", "\x1b[20~", "\x1b[21~",
};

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
    if (index >= 232) {
        int grey = 8 + 10 * (index - 232);
        return {grey, grey, grey};
    }
    constexpr std::array<int, 6> kLevels{0, 95, 135, 175, 215, 255};
    int cube = index - 16;
    return {kLevels[cube / 36], kLevels[(cube / 6) % 6], kLevels[cube % 6]};
}

} // namespace

TerminalKey DecodeDosKey(std::string_view dos_key) {
    if (dos_key.empty() || (dos_key[0] == '\0' && dos_key.size() < 2)) {
        return {};
    }
    const bool extended = dos_key[0] == '\0';
    const uint16_t key = extended ? ExtendedKey(dos_key[1]) : static_cast<uint8_t>(dos_key[0]);
    for (const NamedKind& named : kNamedKinds) {
        if (NamedKeyCode(named.key) == key) {
            return {named.kind, 0, 0};
        }
    }
    for (int f = 1; f <= 10; ++f) {
        if (NamedKeyCode(static_cast<NamedKey>(static_cast<int>(NamedKey::F1) + f - 1)) == key) {
            return {TerminalKeyKind::Function, 0, f};
        }
    }
    if (extended) {
        return {};
    }
    const auto code = static_cast<uint8_t>(key);
    // Control codes (Ctrl+letter) pass as they are; everything else is a code page 437 glyph.
    char32_t character = (code < 32 || code == 127) ? code : Cp437ToUnicode(code);
    return {TerminalKeyKind::Character, character, 0};
}

std::string XtermKeyBytes(const TerminalKey& key) {
    if (key.kind == TerminalKeyKind::Character) {
        std::string bytes;
        AppendUtf8(bytes, key.character);
        return bytes;
    }
    if (key.kind == TerminalKeyKind::Function) {
        return key.function >= 1 && key.function <= 10
                   ? std::string(kFunctionSequences[key.function - 1])
                   : std::string();
    }
    for (const KeySequence& sequence : kXtermSequences) {
        if (sequence.kind == key.kind) {
            return std::string(sequence.bytes);
        }
    }
    return {};
}

int AnsiToPcColour(int index) {
    constexpr std::array<int, 8> kPcOrder{0, 4, 2, 6, 1, 5, 3, 7};
    if (index >= 0 && index < 16) {
        return kPcOrder[index % 8] + (index >= 8 ? 8 : 0);
    }
    if (index >= 16 && index < 256) {
        Rgb rgb = XtermColour(index);
        return NearestPcColour(static_cast<uint8_t>(rgb.red), static_cast<uint8_t>(rgb.green),
                               static_cast<uint8_t>(rgb.blue));
    }
    return 7;
}

int NearestPcColour(uint8_t red, uint8_t green, uint8_t blue) {
    int best = 0;
    long best_distance = -1;
    for (int i = 0; i < 16; ++i) {
        long dr = red - kPcColours[i].red, dg = green - kPcColours[i].green,
             db = blue - kPcColours[i].blue;
        long distance = dr * dr + dg * dg + db * db;
        if (best_distance < 0 || distance < best_distance) {
            best = i;
            best_distance = distance;
        }
    }
    return best;
}

} // namespace korvex
