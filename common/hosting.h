#pragma once

// What passes between the server and a hosted application: the command word, the window's area
// in pos.dat, the last click in cursor.dat, the reply in answer.dat, and the refusal of a program
// started without the server. All exchange files lie in the current folder.

#include "common/screen.h"

#include <string>
#include <string_view>

namespace korvex {

class Machine;

inline constexpr std::string_view kPosFile = "pos.dat";
inline constexpr std::string_view kCursorFile = "cursor.dat";
inline constexpr std::string_view kAnswerFile = "answer.dat";
inline constexpr std::string_view kEraseFile = "erase.me";
inline constexpr std::string_view kRefusal = "This Programm requires ZUL";

struct Click {
    int x = 0, y = 0;
};

// The command tail without its leading blanks, the letters a-z in upper case, the rest (trailing
// blanks included) kept.
std::string CommandWord(std::string_view tail);

// A missing or unreadable exchange file reads as zeros, so that a hosted application started by
// hand neither crashes nor draws outside the screen's first corner.
Rect ReadPosFile(const Machine& machine);
Click ReadCursorFile(const Machine& machine);
void WritePosFile(Machine& machine, const Rect& area);
void WriteCursorFile(Machine& machine, Click click);
void WriteAnswerFile(Machine& machine, std::string_view line);

// The graphics screen for an application: entered without clearing the picture.
void EnterApplicationScreen(Machine& machine);
// The refusal: the text screen with "This Programm requires ZUL".
void RefuseWithoutServer(Machine& machine);

} // namespace korvex
