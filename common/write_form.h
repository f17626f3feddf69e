#pragma once

// The write form: the text form of every working, window, exchange and state file that holds
// items. Strings in double quotes, integers in decimal without blanks, a comma between items,
// CR LF after each line. Readers take items one after another: commas and line ends both end an
// item, blanks before an item are skipped; reading past the end raises error 62.

#include "platform/error.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace korvex {

class DosDrives;

class WriteFormReader {
public:
    explicit WriteFormReader(std::string bytes) : m_bytes(std::move(bytes)) {}
    // Reads the file whole; a file that cannot be opened raises its error (53, 76, ...).
    static WriteFormReader FromFile(const DosDrives& drives, std::string_view dos_path);

    // A quoted string (to the next quote; what follows it up to the next comma or line end is
    // skipped), or an unquoted item as text (inner blanks kept, trailing blanks dropped).
    std::string ReadString();
    // An item read as BASIC reads a number: sign, digits, fraction, exponent; whatever follows
    // the number is ignored, and an item that does not start with one reads as 0. ReadInteger
    // rounds halves to the even neighbour and holds to the 32-bit range.
    int32_t ReadInteger();
    double ReadNumber();
    // True when only blanks and line ends remain (as the end-of-file test sees it), unless the
    // last item ended with a comma: the (empty) item after it is still there to be read.
    bool AtEnd() const;

private:
    std::string ReadItem(bool& quoted);
    void SkipBlanks();
    void SkipPastItemEnd();
    std::string m_bytes;
    size_t m_pos = 0;
    // A comma was the last byte taken: one (empty) item follows it even at the end of the bytes.
    bool m_item_follows = false;
};

// The number at the start of a text, as BASIC's VAL reads it: sign, digits, fraction, exponent;
// whatever follows is ignored, and a text that does not begin with a number reads as 0.
double NumberAtStart(std::string_view text);

// One line of items, written as the write form writes them.
class WriteFormLine {
public:
    // A double quote inside the text would end the string early when read back and shift the
    // items after it; it is written as an apostrophe.
    WriteFormLine& String(std::string_view text);
    WriteFormLine& Integer(int64_t value);
    std::string Text() const { return m_text + "\r\n"; }

private:
    void Separate();
    std::string m_text;
    bool m_first = true;
};

} // namespace korvex
