#include "platform/video/codepage437.h"

#include <string_view>

namespace korvex {
namespace {

// The glyph of every byte, sixteen to a row. Byte 0 is shown as a blank.
constexpr std::u32string_view kCp437 = U" ☺☻♥♦♣♠•◘○◙♂♀♪♫☼"
                                       U"►◄↕‼¶§▬↨↑↓→←∟↔▲▼"
                                       U" !\"#$%&'()*+,-./"
                                       U"0123456789:;<=>?"
                                       U"@ABCDEFGHIJKLMNO"
                                       U"PQRSTUVWXYZ[\\]^_"
                                       U"`abcdefghijklmno"
                                       U"pqrstuvwxyz{|}~⌂"
                                       U"ÇüéâäàåçêëèïîìÄÅ"
                                       U"ÉæÆôöòûùÿÖÜ¢£¥₧ƒ"
                                       U"áíóúñÑªº¿⌐¬½¼¡«»"
                                       U"░▒▓│┤╡╢╖╕╣║╗╝╜╛┐"
                                       U"└┴┬├─┼╞╟╚╔╩╦╠═╬╧"
                                       U"╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀"
                                       U"αßΓπΣσµτΦΘΩδ∞φε∩"
                                       U"≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00A0";
static_assert(kCp437.size() == 256);

// Characters that look the same as a glyph of the table and are typed for it: Greek beta for the
// sharp s, Greek mu for the micro sign.
struct Alias {
    char32_t character;
    uint8_t code;
};
constexpr Alias kAliases[] = {{U'β', 0xE1}, {U'μ', 0xE6}};

// The lead bytes of the multi-byte forms: the bits that mark the form, the sequence's length, and
// the smallest character it may carry (anything smaller is an overlong form).
struct Utf8Lead {
    unsigned char mask;
    unsigned char value;
    size_t length;
    char32_t minimum;
};
constexpr Utf8Lead kUtf8Leads[] = {
    {0xE0, 0xC0, 2, 0x80}, {0xF0, 0xE0, 3, 0x800}, {0xF8, 0xF0, 4, 0x10000}};

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

} // namespace

char32_t Cp437ToUnicode(uint8_t code) {
    return kCp437[code];
}

std::optional<uint8_t> UnicodeToCp437(char32_t character) {
    if (character < 0x80) {
        return static_cast<uint8_t>(character);
    }
    for (size_t code = 0x80; code < kCp437.size(); ++code) {
        if (kCp437[code] == character) {
            return static_cast<uint8_t>(code);
        }
    }
    for (size_t code = 1; code < 0x20; ++code) {
        if (kCp437[code] == character) {
            return static_cast<uint8_t>(code);
        }
    }
    if (character == kCp437[0x7F]) {
        return 0x7F;
    }
    for (const Alias& alias : kAliases) {
        if (alias.character == character) {
            return alias.code;
        }
    }
    return std::nullopt;
}

std::optional<Utf8Character> DecodeUtf8(std::string_view text) {
    if (text.empty()) {
        return std::nullopt;
    }
    const auto lead = static_cast<unsigned char>(text[0]);
    if (lead < 0x80) {
        return Utf8Character{lead, 1};
    }
    const Utf8Lead* form = nullptr;
    for (const Utf8Lead& candidate : kUtf8Leads) {
        if ((lead & candidate.mask) == candidate.value) {
            form = &candidate;
        }
    }
    if (form == nullptr) {
        return std::nullopt;
    }
    const size_t length = form->length;
    char32_t character = lead & static_cast<unsigned char>(~form->mask);
    if (text.size() < length) {
        return std::nullopt;
    }
    for (size_t i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (!IsContinuation(byte)) {
            return std::nullopt;
        }
        character = (character << 6) | (byte & 0x3F);
    }
    const bool surrogate = character >= 0xD800 && character <= 0xDFFF;
    if (character < form->minimum || character > 0x10FFFF || surrogate) {
        return std::nullopt;
    }
    return Utf8Character{character, length};
}

void AppendUtf8(std::string& out, char32_t character) {
    if (character > 0x10FFFF || (character >= 0xD800 && character <= 0xDFFF)) {
        character = 0xFFFD; // the replacement character
    }
    if (character < 0x80) {
        out += static_cast<char>(character);
    } else if (character < 0x800) {
        out += static_cast<char>(0xC0 | (character >> 6));
        out += static_cast<char>(0x80 | (character & 0x3F));
    } else if (character < 0x10000) {
        out += static_cast<char>(0xE0 | (character >> 12));
        out += static_cast<char>(0x80 | ((character >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (character & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (character >> 18));
        out += static_cast<char>(0x80 | ((character >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((character >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (character & 0x3F));
    }
}

std::string Cp437ToUtf8(std::string_view cp437) {
    std::string out;
    out.reserve(cp437.size());
    for (const char byte : cp437) {
        AppendUtf8(out, Cp437ToUnicode(static_cast<uint8_t>(byte)));
    }
    return out;
}

std::optional<std::string> Utf8ToCp437(std::string_view utf8) {
    std::string out;
    while (!utf8.empty()) {
        const std::optional<Utf8Character> decoded = DecodeUtf8(utf8);
        if (!decoded) {
            return std::nullopt;
        }
        const std::optional<uint8_t> code = UnicodeToCp437(decoded->character);
        if (!code) {
            return std::nullopt;
        }
        out += static_cast<char>(*code);
        utf8.remove_prefix(decoded->length);
    }
    return out;
}

} // namespace korvex
