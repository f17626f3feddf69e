#pragma once

// The mouse as the installer's screens use it: the driver's text cursor shown and hidden, one
// poll with its click sound, and the wait for a click on one of a screen's buttons.

#include <span>
#include <string_view>

namespace korvex {

struct Instro;

inline constexpr std::string_view kClickSound = "msmfo0l64t255cdc";
inline constexpr int kLeftButton = 1;

// The driver's ranges for the text screen (the whole 80x25 screen in eighths of a cell), then
// its cursor shown; and hidden again.
void PointerOn(Instro& instro);
void PointerOff(Instro& instro);

// Where the pointer is, as a text cell counted from 1, and the buttons held.
struct PointerCell {
    int row = 0;
    int column = 0;
    int buttons = 0;
};
// Reads position and buttons; with a button down, plays the click sound and waits 0.1 seconds.
// A button held down is seen again at the next poll.
PointerCell PollPointer(Instro& instro);
// Reads position and buttons only: the mouse's part of a loop that waits for keys, so that the
// driver's state stays current (a press there chooses nothing and makes no sound).
void ReadPointer(Instro& instro);

// A bracketed label on the screen: its row and the columns of its first and last characters.
struct Button {
    int row;
    int first_column;
    int last_column;
};

// Which mouse buttons choose: the left one alone, or any.
enum class MouseRule { LeftAlone, AnyButton };

bool ButtonHit(const Button& button, const PointerCell& cell, MouseRule rule);
// Polls until a poll finds a button hit; the index of that button.
int WaitForChoice(Instro& instro, std::span<const Button> buttons, MouseRule rule);

} // namespace korvex
