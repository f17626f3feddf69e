/*
 * Composes a console snapshot into a grid of terminal cells, then encodes the difference between
 * two such grids as escape sequences and UTF-8. ComposeTerminalScreen settles the size note first,
 * because the row it takes changes where the picture goes; it then fills a ScreenBuilder and
 * writes the note over the result. AppendScreenChanges works only on finished grids and keeps no
 * state between calls, so the caller must pass the grid the terminal really shows. It also relies
 * on the modes set by TerminalSetupSequence, line wrap off above all.
 */
#include "platform/display/terminal_output.h"

#include "platform/video/codepage437.h"

#include <algorithm>
#include <array>

namespace korvex {
namespace {

// The PC numbers its first eight colours blue-green-red, the terminal red-green-blue.
constexpr std::array<int, 8> kTerminalOrder{0, 4, 2, 6, 1, 5, 3, 7};

constexpr CellColour kBlack = PcColour(0);
constexpr TerminalCell kNoteCell{U' ', PcColour(15), PcColour(1)};

bool IsMode(uint8_t mode, VideoMode wanted) {
    return mode == static_cast<uint8_t>(wanted);
}

CellColour PaletteColour(const ScreenSnapshot& snapshot, uint8_t index) {
    const uint8_t* rgb = snapshot.palette[index];
    return RgbColour(rgb[0], rgb[1], rgb[2]);
}

// The mean colour of the source pixels [x0, x1) x [y0, y1).
CellColour MeanColour(const ScreenSnapshot& snapshot, int x0, int x1, int y0, int y1) {
    // 32 bits are enough: even a whole 320x200 picture of 255s sums to 16,320,000.
    uint32_t sum[3] = {0, 0, 0};
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const uint8_t* rgb = snapshot.palette[snapshot.video[y * kScreenWidth + x]];
            for (int channel = 0; channel < 3; ++channel) {
                sum[channel] += rgb[channel];
            }
        }
    }
    // The area must hold at least one pixel, or the divisions below divide by zero; ScaleGraphics
    // sees to that by making each range at least one long.
    uint32_t count = uint32_t(x1 - x0) * uint32_t(y1 - y0);
    return RgbColour(uint8_t(sum[0] / count), uint8_t(sum[1] / count), uint8_t(sum[2] / count));
}

// The first source pixel of target pixel `target` of `extent`, across `source` pixels.
int SourceStart(int target, int extent, int source) {
    // The end of one target pixel is the start of the next, so a scaled-down picture has no gaps
    // and no overlaps. With 320 source pixels across 100, target 1 starts at 3 and target 2 at 6,
    // so target 1 covers pixels 3 to 5.
    return target * source / extent;
}

class ScreenBuilder {
public:
    explicit ScreenBuilder(TerminalSize size) {
        m_screen.size = size;
        // A negative size gives no cells at all, and Put then refuses every position.
        m_screen.cells.assign(size_t(std::max(size.columns, 0)) * std::max(size.rows, 0),
                              BlankCell(kBlack));
    }
    // Cells outside the terminal are dropped, so the composers can place a picture that is larger
    // than the terminal or starts above its first row without clipping it themselves.
    void Put(int column, int row, const TerminalCell& cell) {
        if (column >= 0 && row >= 0 && column < m_screen.size.columns && row < m_screen.size.rows) {
            m_screen.cells[size_t(row) * m_screen.size.columns + column] = cell;
        }
    }
    bool Inside(int column, int row) const {
        return column >= 0 && row >= 0 && column < m_screen.size.columns &&
               row < m_screen.size.rows;
    }
    TerminalScreen& Screen() { return m_screen; }

private:
    TerminalScreen m_screen;
};

// The picture of `width` by `height` cells in the middle of the rows above the note, if any.
Viewport PlacePicture(TerminalSize terminal, int width, int height, bool noted) {
    int rows = terminal.rows - (noted ? 1 : 0);
    // A picture larger than the room starts at 0 and loses its right and bottom parts. Text in a
    // 100x31 terminal sits at column 10, row 3.
    return {std::max((terminal.columns - width) / 2, 0), std::max((rows - height) / 2, 0), width,
            height};
}

void ComposeText(const ScreenSnapshot& snapshot, bool noted, ScreenBuilder& builder) {
    TerminalScreen& screen = builder.Screen();
    screen.picture = PlacePicture(screen.size, kTextColumns, kTextRows, noted);
    // A terminal of fewer rows (80x24 is common) shows the rows that hold the text cursor.
    int rows = screen.size.rows - (noted ? 1 : 0);
    if (rows < kTextRows) {
        int cursor_row = std::clamp(int(snapshot.text.cursor_row), 1, kTextRows) - 1;
        // The picture moves up just enough to put the cursor's row on the last free row, and never
        // past its own last row. In an 80x24 terminal the note leaves 23 rows: with the cursor on
        // row 25, cursor_row is 24 and y becomes -2, so rows 3 to 25 show; with the cursor on row
        // 10, y stays 0.
        screen.picture.y = -std::clamp(cursor_row - rows + 1, 0, kTextRows - std::max(rows, 1));
    }
    const Viewport& at = screen.picture;
    for (int row = 0; row < kTextRows; ++row) {
        for (int column = 0; column < kTextColumns; ++column) {
            TextCell cell = snapshot.text.cells[row * kTextColumns + column];
            if (snapshot.pointer_cell_shown != 0 && row == snapshot.pointer_row &&
                column == snapshot.pointer_column) {
                cell.attribute = PointerCellAttribute(cell.attribute);
            }
            builder.Put(at.x + column, at.y + row, TerminalCellOf(cell));
        }
    }
    if (snapshot.text_cursor_on != 0) {
        int column = at.x + std::clamp(int(snapshot.text.cursor_column), 1, kTextColumns) - 1;
        int row = at.y + std::clamp(int(snapshot.text.cursor_row), 1, kTextRows) - 1;
        // Inside alone would accept the note's row, so the row is also held against the rows left
        // for the picture. A cursor in a column that is cut off stays unset, which hides the
        // terminal's cursor.
        if (builder.Inside(column, row) && row < rows) {
            screen.cursor = Point{column, row};
        }
    }
}

void ComposeGraphics(const ScreenSnapshot& snapshot, bool noted, ScreenBuilder& builder) {
    TerminalScreen& screen = builder.Screen();
    PictureSize fit = FitGraphics(screen.size);
    std::vector<CellColour> pixels = ScaleGraphics(snapshot, fit);
    // Rounded up, so an odd last pixel row still gets a cell; its lower half is filled with black
    // below.
    int cell_rows = (fit.height_px + 1) / 2;
    screen.picture = PlacePicture(screen.size, fit.width_px, cell_rows, noted);
    for (int row = 0; row < cell_rows; ++row) {
        const CellColour* upper = &pixels[size_t(2 * row) * fit.width_px];
        bool has_lower = 2 * row + 1 < fit.height_px;
        const CellColour* lower = has_lower ? upper + fit.width_px : nullptr;
        for (int column = 0; column < fit.width_px; ++column) {
            builder.Put(screen.picture.x + column, screen.picture.y + row,
                        HalfBlockCell(upper[column], has_lower ? lower[column] : kBlack));
        }
    }
}

void ComposeNote(const std::string& note, ScreenBuilder& builder) {
    // The note starts at the left edge, and Put cuts what runs past the right one.
    int row = builder.Screen().size.rows - 1;
    int column = 0;
    for (char character : note) {
        TerminalCell cell = kNoteCell;
        cell.glyph = static_cast<unsigned char>(character);
        builder.Put(column++, row, cell);
    }
}

// Takes positions from 0, while the terminal counts from 1 and wants the row first: column 4, row
// 2 becomes ESC [3;5H.
void AppendCursorMove(std::string& out, int column, int row) {
    out += "\x1b[";
    out += std::to_string(row + 1);
    out += ';';
    out += std::to_string(column + 1);
    out += 'H';
}

// The colours of the next cell written, as far as they are known.
struct Pen {
    // An empty colour differs from every real one, so the first cell that needs a colour sets it.
    std::optional<CellColour> foreground;
    std::optional<CellColour> background;
};

// Both colours go into one sequence when both change: bright white on blue gives ESC [44;97m. The
// pen is updated along with the bytes, so it must be handed on from cell to cell in the order they
// are written.
void AppendPenFor(const TerminalCell& cell, Pen& pen, std::string& out) {
    std::string parameters;
    if (pen.background != cell.background) {
        parameters = ColourParameters(ColourLayer::Background, cell.background);
        pen.background = cell.background;
    }
    // A blank shows no foreground, so it keeps whatever the pen holds.
    if (cell.glyph != U' ' && pen.foreground != cell.foreground) {
        parameters += parameters.empty() ? "" : ";";
        parameters += ColourParameters(ColourLayer::Foreground, cell.foreground);
        pen.foreground = cell.foreground;
    }
    if (!parameters.empty()) {
        out += "\x1b[";
        out += parameters;
        out += 'm';
    }
}

// Must follow the same rule as AppendPenFor, blanks included: it tells whether that function would
// write nothing for the cell.
bool PenFits(const Pen& pen, const TerminalCell& cell) {
    return pen.background == cell.background &&
           (cell.glyph == U' ' || pen.foreground == cell.foreground);
}

// A short run of unchanged cells before the next change is written again instead of moving the
// cursor over it, when the pen already has its colours: fewer bytes than the move.
bool StepOver(const TerminalScreen& screen, const Pen& pen, Point from, int to, std::string& out) {
    constexpr int kMostCells = 3;
    if (to <= from.x || to - from.x > kMostCells) {
        return false;
    }
    const TerminalCell* cells = &screen.cells[size_t(from.y) * screen.size.columns];
    // All cells are tested before any is written, so a refusal leaves the output untouched and the
    // caller can still move the cursor.
    for (int column = from.x; column < to; ++column) {
        if (!PenFits(pen, cells[column])) {
            return false;
        }
    }
    for (int column = from.x; column < to; ++column) {
        AppendUtf8(out, cells[column].glyph);
    }
    return true;
}

} // namespace

std::string ColourParameters(ColourLayer layer, const CellColour& colour) {
    bool foreground = layer == ColourLayer::Foreground;
    if (colour.kind == CellColour::Kind::Rgb) {
        return std::string(foreground ? "38;2;" : "48;2;") + std::to_string(colour.value >> 16) +
               ";" + std::to_string((colour.value >> 8) & 0xFF) + ";" +
               std::to_string(colour.value & 0xFF);
    }
    // Colours 8 to 15 are the bright ones, 60 above the others, and the low three bits go through
    // the terminal's order. Foreground 9, bright blue, gives 90 + 4 = 94; background 12, bright
    // red, gives 100 + 1 = 101.
    int number = static_cast<int>(colour.value & 0x0F);
    int base = (foreground ? 30 : 40) + (number >= 8 ? 60 : 0);
    return std::to_string(base + kTerminalOrder[number & 7]);
}

TerminalCell BlankCell(const CellColour& background) {
    return {U' ', background, background};
}

TerminalCell TerminalCellOf(const TextCell& cell) {
    // All four high bits count as background, so the top bit selects a bright background and not
    // blinking: attribute 0x9E is yellow on bright blue.
    CellColour background = PcColour(cell.attribute >> 4);
    if (cell.character == 0 || cell.character == ' ' || cell.character == 255) {
        return BlankCell(background);
    }
    return {Cp437ToUnicode(cell.character), PcColour(cell.attribute & 0x0F), background};
}

TerminalCell HalfBlockCell(const CellColour& upper, const CellColour& lower) {
    // With equal colours a blank looks the same and needs only the background set, which saves
    // bytes in flat areas.
    if (upper == lower) {
        return BlankCell(lower);
    }
    return {kUpperHalfBlock, upper, lower};
}

PictureSize FitGraphics(TerminalSize terminal) {
    if (terminal.columns >= kHalfBlockColumns && terminal.rows >= kHalfBlockRows) {
        return {kScreenWidth, kScreenHeight};
    }
    // Each row but the last gives two pixel rows. For 80x24 that is 46 pixel rows, so the width is
    // min(80, 46 * 320 / 200) = 73 and the height 73 * 200 / 320 = 45, which fills the 23 rows
    // above the note.
    int pixel_rows = 2 * std::max(terminal.rows - 1, 1);
    int width = std::min(std::max(terminal.columns, 1), pixel_rows * kScreenWidth / kScreenHeight);
    width = std::max(width, 1);
    return {width, std::max(width * kScreenHeight / kScreenWidth, 1)};
}

std::vector<CellColour> ScaleGraphics(const ScreenSnapshot& snapshot, PictureSize size) {
    std::vector<CellColour> pixels(size_t(size.width_px) * size.height_px);
    bool whole = size.width_px == kScreenWidth && size.height_px == kScreenHeight;
    for (int y = 0; y < size.height_px; ++y) {
        int y0 = SourceStart(y, size.height_px, kScreenHeight);
        int y1 = std::max(SourceStart(y + 1, size.height_px, kScreenHeight), y0 + 1);
        for (int x = 0; x < size.width_px; ++x) {
            CellColour& pixel = pixels[size_t(y) * size.width_px + x];
            // At full size each target pixel is exactly one source pixel, so its palette colour is
            // taken without averaging.
            if (whole) {
                pixel = PaletteColour(snapshot, snapshot.video[y * kScreenWidth + x]);
                continue;
            }
            int x0 = SourceStart(x, size.width_px, kScreenWidth);
            // Should a size larger than the source be asked for, two starts can coincide; the
            // range is still kept one pixel long.
            int x1 = std::max(SourceStart(x + 1, size.width_px, kScreenWidth), x0 + 1);
            pixel = MeanColour(snapshot, x0, x1, y0, y1);
        }
    }
    return pixels;
}

std::optional<std::string> SizeNote(VideoMode mode, TerminalSize terminal) {
    // Any mode but these two needs just what the terminal has, so it never gets a note.
    TerminalSize needed = mode == VideoMode::Text ? kTextModeSize
                          : mode == VideoMode::Graphics
                              ? TerminalSize{kHalfBlockColumns, kHalfBlockRows}
                              : terminal;
    if (terminal.columns >= needed.columns && terminal.rows >= needed.rows) {
        return std::nullopt;
    }
    return "KORVEX: the terminal has " + std::to_string(terminal.columns) + "x" +
           std::to_string(terminal.rows) + "; the whole picture needs " +
           std::to_string(needed.columns) + "x" + std::to_string(needed.rows) + " (columns x rows)";
}

TerminalScreen ComposeTerminalScreen(const ScreenSnapshot& snapshot, TerminalSize terminal) {
    ScreenBuilder builder(terminal);
    auto mode = static_cast<VideoMode>(snapshot.mode);
    std::optional<std::string> note = SizeNote(mode, terminal);
    // A terminal of one row has none to spare: the picture is placed as if there were no note, and
    // the note is then written over it.
    bool noted = note.has_value() && terminal.rows > 1;
    if (IsMode(snapshot.mode, VideoMode::Text)) {
        ComposeText(snapshot, noted, builder);
    } else if (IsMode(snapshot.mode, VideoMode::Graphics)) {
        ComposeGraphics(snapshot, noted, builder);
    } else {
        // No cells are put here, so the black blanks from the builder remain.
        builder.Screen().picture = {0, 0, std::max(terminal.columns, 1),
                                    std::max(terminal.rows, 1)};
    }
    if (note) {
        ComposeNote(*note, builder);
    }
    // Screen gives a reference, so without the move the whole grid would be copied; the builder is
    // not used afterwards.
    return std::move(builder.Screen());
}

void AppendScreenChanges(const TerminalScreen& shown, const TerminalScreen& wanted,
                         std::string& out) {
    // The cell counts are compared too, since shown.cells is read below with an index computed
    // from the wanted size.
    bool whole = shown.size != wanted.size || shown.cells.size() != wanted.cells.size();
    if (whole) {
        // The colours are reset before the clear, because many terminals erase with the current
        // background.
        out += "\x1b[0m\x1b[2J";
    }
    // Pen and cursor position start unknown on every call, so the first changed cell gets an
    // explicit move and its colours, whatever was written to the terminal in between.
    Pen pen;
    std::optional<Point> at; // where the terminal's cursor stands, when known
    bool wrote = false;
    for (int row = 0; row < wanted.size.rows; ++row) {
        for (int column = 0; column < wanted.size.columns; ++column) {
            size_t index = size_t(row) * wanted.size.columns + column;
            const TerminalCell& cell = wanted.cells[index];
            if (!whole && cell == shown.cells[index]) {
                continue;
            }
            // Three cases: the cursor already stands here and nothing is needed, a short gap in
            // the same row is rewritten by StepOver, or the cursor is moved. An unknown position
            // compares unequal and leads to a move.
            if (at != Point{column, row} &&
                !(at && at->y == row && StepOver(wanted, pen, *at, column, out))) {
                AppendCursorMove(out, column, row);
            }
            AppendPenFor(cell, pen, out);
            AppendUtf8(out, cell.glyph);
            wrote = true;
            // Without line wrap the cursor stays on the last column after writing there.
            at = column + 1 < wanted.size.columns ? std::optional<Point>(Point{column + 1, row})
                                                  : std::nullopt;
        }
    }
    if (wanted.cursor) {
        // Writing cells drags the terminal's cursor along, so it is put back after any write even
        // when the text cursor itself did not move.
        if (whole || wrote || shown.cursor != wanted.cursor) {
            AppendCursorMove(out, wanted.cursor->x, wanted.cursor->y);
        }
        // Shown only after the move above, so it does not appear at the old place first.
        if (whole || !shown.cursor) {
            out += "\x1b[?25h";
        }
    } else if (whole || shown.cursor) {
        out += "\x1b[?25l";
    }
}

// Without line wrap, writing the last cell of the last row does not scroll the screen, and
// AppendScreenChanges depends on that.
std::string_view TerminalSetupSequence() {
    return "\x1b[?1049h\x1b[?25l\x1b[?7l\x1b[?1000h\x1b[?1003h\x1b[?1006h";
}

// Undoes the setup in reverse and resets the colours, leaving the alternate screen last. GiveBack
// calls this from a signal handler, so it must stay a view of a literal, with nothing allocated.
std::string_view TerminalRestoreSequence() {
    return "\x1b[?1006l\x1b[?1003l\x1b[?1000l\x1b[0m\x1b[?7h\x1b[?25h\x1b[?1049l";
}

} // namespace korvex
