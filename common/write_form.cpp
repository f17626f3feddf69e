#include "common/write_form.h"

#include "platform/dos/dos_file.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace korvex {

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}
bool IsLineEnd(char c) {
    return c == '\r' || c == '\n';
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

size_t SkipDigits(std::string_view text, size_t pos) {
    while (pos < text.size() && IsDigit(text[pos])) {
        ++pos;
    }
    return pos;
}

} // namespace

// The number at the start of an item, as BASIC reads one: [sign] digits [. digits]
// [E or D [sign] digits]. Without a digit before the exponent there is no number: 0.
double NumberAtStart(std::string_view text) {
    const bool negative = !text.empty() && text[0] == '-';
    const size_t start = (!text.empty() && (text[0] == '-' || text[0] == '+')) ? 1 : 0;
    size_t end = SkipDigits(text, start);
    size_t digits = end - start;
    if (end < text.size() && text[end] == '.') {
        const size_t fraction_end = SkipDigits(text, end + 1);
        digits += fraction_end - end - 1;
        end = fraction_end;
    }
    if (digits == 0) {
        return 0.0;
    }
    std::string number(text.substr(start, end - start));
    bool tiny = false;
    if (end < text.size() && std::string_view("EeDd").find(text[end]) != std::string_view::npos) {
        size_t exponent = end + 1;
        tiny = exponent < text.size() && text[exponent] == '-';
        if (exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-')) {
            ++exponent;
        }
        const size_t exponent_end = SkipDigits(text, exponent);
        if (exponent_end > exponent) {
            number += 'e';
            number += text.substr(end + 1, exponent_end - end - 1);
        }
    }
    double value = 0.0;
    const auto result = std::from_chars(number.data(), number.data() + number.size(), value);
    if (result.ec == std::errc::result_out_of_range) {
        // Beyond what a double holds: as large as it holds, or 0 for a vanishing number.
        value = tiny ? 0.0 : std::numeric_limits<double>::max();
    }
    return negative ? -value : value;
}

WriteFormReader WriteFormReader::FromFile(const DosDrives& drives, std::string_view dos_path) {
    return WriteFormReader(ReadWholeFile(drives, dos_path).OrRaise());
}

void WriteFormReader::SkipBlanks() {
    while (m_pos < m_bytes.size() && IsBlank(m_bytes[m_pos])) {
        ++m_pos;
    }
}

// Takes the comma or line end (CR LF, LF, or CR alone) that ends an item.
void WriteFormReader::SkipPastItemEnd() {
    m_item_follows = false;
    if (m_pos >= m_bytes.size()) {
        return;
    }
    if (m_bytes[m_pos] == ',') {
        ++m_pos;
        m_item_follows = true;
        return;
    }
    if (m_bytes[m_pos] == '\r') {
        ++m_pos;
    }
    if (m_pos < m_bytes.size() && m_bytes[m_pos] == '\n') {
        ++m_pos;
    }
}

std::string WriteFormReader::ReadItem(bool& quoted) {
    SkipBlanks();
    if (m_pos >= m_bytes.size()) {
        if (!m_item_follows) {
            throw RunTimeError(ErrorCode::InputPastEnd);
        }
        m_item_follows = false;
        quoted = false;
        return {};
    }
    std::string item;
    quoted = m_bytes[m_pos] == '"';
    if (quoted) {
        const size_t close = m_bytes.find('"', m_pos + 1);
        const size_t end = close == std::string::npos ? m_bytes.size() : close;
        item = m_bytes.substr(m_pos + 1, end - m_pos - 1);
        m_pos = std::min(end + 1, m_bytes.size());
        while (m_pos < m_bytes.size() && m_bytes[m_pos] != ',' && !IsLineEnd(m_bytes[m_pos])) {
            ++m_pos;
        }
    } else {
        const size_t start = m_pos;
        while (m_pos < m_bytes.size() && m_bytes[m_pos] != ',' && !IsLineEnd(m_bytes[m_pos])) {
            ++m_pos;
        }
        size_t end = m_pos;
        while (end > start && IsBlank(m_bytes[end - 1])) {
            --end;
        }
        item = m_bytes.substr(start, end - start);
    }
    SkipPastItemEnd();
    return item;
}

std::string WriteFormReader::ReadString() {
    bool quoted = false;
    return ReadItem(quoted);
}

double WriteFormReader::ReadNumber() {
    bool quoted = false;
    const std::string item = ReadItem(quoted);
    size_t start = 0;
    while (start < item.size() && IsBlank(item[start])) {
        ++start; // a quoted item may hold blanks before its number
    }
    return NumberAtStart(std::string_view(item).substr(start));
}

int32_t WriteFormReader::ReadInteger() {
    // nearbyint rounds in the default mode, to nearest with halves to even.
    const double rounded = std::nearbyint(ReadNumber());
    if (rounded >= static_cast<double>(std::numeric_limits<int32_t>::max())) {
        return std::numeric_limits<int32_t>::max();
    }
    if (rounded <= static_cast<double>(std::numeric_limits<int32_t>::min())) {
        return std::numeric_limits<int32_t>::min();
    }
    return static_cast<int32_t>(rounded);
}

bool WriteFormReader::AtEnd() const {
    if (m_item_follows) {
        return false; // the empty item after a trailing comma is still to be read
    }
    for (size_t pos = m_pos; pos < m_bytes.size(); ++pos) {
        if (!IsBlank(m_bytes[pos]) && !IsLineEnd(m_bytes[pos])) {
            return false;
        }
    }
    return true;
}

void WriteFormLine::Separate() {
    if (!m_first) {
        m_text += ',';
    }
    m_first = false;
}

WriteFormLine& WriteFormLine::String(std::string_view text) {
    Separate();
    m_text += '"';
    for (char c : text) {
        m_text += c == '"' ? '\'' : c;
    }
    m_text += '"';
    return *this;
}

WriteFormLine& WriteFormLine::Integer(int64_t value) {
    Separate();
    m_text += std::to_string(value);
    return *this;
}

} // namespace korvex
