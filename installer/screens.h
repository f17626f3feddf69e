#pragma once

// The installer's screens: the blue background, the red dialog box with its light-grey shadow,
// and the table of every screen with its texts and buttons. Texts are code page 437 bytes.

#include "installer/pointer_controls.h"

#include <string>
#include <string_view>
#include <vector>

namespace korvex {

class Machine;
struct Instro;

// The colours of the text screen that the installer uses.
enum TextColour : int {
    kBlack = 0,
    kBlue = 1,
    kRed = 4,
    kLightGrey = 7,
    kLightBlue = 9,
    kLightGreen = 10,
    kYellow = 14,
    kWhite = 15,
};

// A drawing character (or any text) the given number of times.
std::string Repeated(std::string_view piece, int times);

// Rows first to last, each 80 characters "█" in colour 1 on 0.
void FillBackground(Machine& machine, int first_row, int last_row);
// The box's frame, its red inside and its shadow, two columns right and one row down.
void DrawDialogBox(Machine& machine, int top, int left, int bottom, int right);

enum class ScreenId {
    Terms,
    Declined,
    Folder,
    InvalidFolder,
    ConfirmFolder,
    Installing,
    StartUpQuestion,
    Finished,
};

// A text of a screen; some show only when the start-up entry was written.
enum class Shown { Always, WithStartUpEntry };
struct ScreenText {
    int row;
    std::string_view text;
    Shown shown = Shown::Always;
};

struct ButtonLabel {
    std::string_view label;
    int column;
};

struct ScreenLayout {
    ScreenId id;
    int fill_first, fill_last; // 0, 0: no background fill
    int top, bottom;           // the box's rows; its columns are 10 to 60
    std::string_view title;
    int rule_length;
    std::vector<ScreenText> texts;
    int button_row; // 0: no buttons
    int button_colour;
    std::vector<ButtonLabel> labels;
    MouseRule mouse_rule;
};

inline constexpr int kBoxLeft = 10;
inline constexpr int kBoxRight = 60;
inline constexpr int kTextColumn = 12;

const ScreenLayout& LayoutOf(ScreenId id);
// The buttons of a screen, from its labels.
std::vector<Button> ButtonsOf(const ScreenLayout& layout);
// The button line: the labels at their columns with blanks between them, from the first label.
std::string ButtonLine(const ScreenLayout& layout);

// Draws a screen with the pointer hidden, and shows the pointer again.
void DrawScreen(Instro& instro, ScreenId id);
// Draws a screen and waits for a click on one of its buttons: the index of the label chosen.
int ShowScreen(Instro& instro, ScreenId id);

} // namespace korvex
