#pragma once

// The icons of a window: its window file's records laid out in a grid of 40x30 cells, each with
// a file icon by the type of its file and a label of up to three lines of eight characters.

#include "server/windows/window_files.h"
#include "server/windows/window_table.h"

#include <string>
#include <string_view>
#include <vector>

namespace korvex {

class Screen;
struct Zul;

enum class IconType { Text, Basic, Dos, Program };

// By the extension after the first dot of the (lower-case) file name: exe, bas, txt, anything
// else (also no extension) a DOS icon.
IconType IconTypeOf(std::string_view lower_file);

struct LabelLine {
    std::string text;
    int dy; // below the icon's y
};
// Up to 8 characters on one line; up to 16 on two; more on three, the 24th the last shown.
std::vector<LabelLine> LabelLines(std::string_view label);

struct IconGrid {
    int rows = 0, cols = 0;
};
IconGrid IconGridOf(const WindowSlot& window);

struct PlacedIcon {
    int record = 0; // from 1
    int column = 0; // from 1
    int row = 0;    // from 0
    int x = 0, y = 0;
    int label_x = 0;
    IconType type = IconType::Dos;
    std::string label;
};
// Every record takes a cell, also an empty one; only records with a label are placed, and only
// in the rows the window has.
std::vector<PlacedIcon> LayOutIcons(const WindowSlot& window,
                                    const std::vector<IconRecord>& records);
// How many records the layout looks at: every cell, and the record that finds the grid full.
int RecordsForGrid(const IconGrid& grid);

void DrawTextIcon(Screen& screen, int x, int y, int body_colour);
void DrawBasicIcon(Screen& screen, int x, int y, int body_colour);
void DrawDosIcon(Screen& screen, int x, int y, int body_colour);
void DrawProgramIcon(Screen& screen, int x, int y, int body_colour);

// The icons of window slot i from its window file; nothing for slot 0, a window without a
// window file or too small for one cell. A window file of zero length raises error 62.
void DrawWindowIcons(Zul& zul, int slot);

} // namespace korvex
