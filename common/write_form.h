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

    std::string ReadString(); // a quoted string, or an unquoted item as text
    int32_t ReadInteger(); // an item read as a number (a non-number reads as 0)
    double ReadNumber();
    // True when only blanks and line ends remain (as the end-of-file test sees it).
    bool AtEnd() const;

private:
    std::string ReadItem(bool& quoted);
    std::string m_bytes;
    size_t m_pos = 0;
};

// One line of items, written as the write form writes them.
class WriteFormLine {
public:
    WriteFormLine& String(std::string_view text);
    WriteFormLine& Integer(int64_t value);
    std::string Text() const { return m_text + "\r\n"; }

private:
    void Separate();
    std::string m_text;
    bool m_first = true;
};

} // namespace korvex
