#include "common/hosting.h"

#include "common/write_form.h"
#include "platform/dos/dos_file.h"
#include "platform/machine.h"

#include <algorithm>
#include <array>

namespace korvex {

namespace {

// The exchange files live from one program to the next: scratch files.
void WriteExchangeFile(Machine& machine, std::string_view name, std::string_view text) {
    WriteWholeFile(machine.Drives(), name, text, WholeFileWrite::Scratch).OrRaise();
}

// Reads up to N integers; a file that is missing, short or unreadable leaves zeros. Values are
// held to the 16-bit range of the numbers the files were made for.
template <size_t N> std::array<int, N> ReadIntegers(const Machine& machine, std::string_view name) {
    std::array<int, N> values{};
    auto bytes = ReadWholeFile(machine.Drives(), name);
    if (!bytes) {
        return values;
    }
    WriteFormReader reader(std::move(bytes).Value());
    for (auto& value : values) {
        if (reader.AtEnd()) {
            break;
        }
        value = std::clamp(reader.ReadInteger(), -32768, 32767);
    }
    return values;
}

} // namespace

std::string CommandWord(std::string_view tail) {
    size_t first = tail.find_first_not_of(' ');
    std::string word(first == std::string_view::npos ? std::string_view{} : tail.substr(first));
    for (char& c : word) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return word;
}

Rect ReadPosFile(const Machine& machine) {
    auto v = ReadIntegers<4>(machine, kPosFile);
    return {v[0], v[1], v[2], v[3]};
}

Click ReadCursorFile(const Machine& machine) {
    auto v = ReadIntegers<2>(machine, kCursorFile);
    return {v[0], v[1]};
}

void WritePosFile(Machine& machine, const Rect& area) {
    WriteFormLine line;
    line.Integer(area.x1).Integer(area.y1).Integer(area.x2).Integer(area.y2);
    WriteExchangeFile(machine, kPosFile, line.Text());
}

void WriteCursorFile(Machine& machine, Click click) {
    WriteFormLine line;
    line.Integer(click.x).Integer(click.y);
    WriteExchangeFile(machine, kCursorFile, line.Text());
}

void WriteAnswerFile(Machine& machine, std::string_view line) {
    WriteExchangeFile(machine, kAnswerFile, std::string(line) + "\r\n");
}

void EnterApplicationScreen(Machine& machine) {
    machine.SetVideoMode(VideoMode::Graphics);
    machine.Locate(1, 1);
}

void RefuseWithoutServer(Machine& machine) {
    machine.SetVideoMode(VideoMode::Text);
    machine.Print(kRefusal);
    machine.Print("\n");
}

} // namespace korvex
