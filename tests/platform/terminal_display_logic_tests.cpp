// What the terminal display decides without a terminal: the cells it shows for each mode, the
// colour sequences, the bytes that bring a terminal from one screen to the next, how the picture
// fits a small terminal, and how keys and mouse reports decode.

#include "platform/display/held_buttons.h"
#include "platform/display/terminal_input.h"
#include "platform/display/terminal_output.h"
#include "platform/input/keyboard.h"
#include "platform/video/codepage437.h"
#include "platform/video/vga_palette.h"
#include "tests/test_support.h"

#include <gtest/gtest.h>

#include <memory>

namespace korvex {
namespace {

std::unique_ptr<ScreenSnapshot> TextSnapshot() {
    auto snapshot = std::make_unique<ScreenSnapshot>();
    *snapshot = {};
    snapshot->mode = static_cast<uint8_t>(VideoMode::Text);
    for (TextCell& cell : snapshot->text.cells) {
        cell = {' ', 0x07};
    }
    snapshot->text.cursor_row = 1;
    snapshot->text.cursor_column = 1;
    return snapshot;
}

// Mode 13h in the default palette, every pixel colour 0 but those set afterwards.
std::unique_ptr<ScreenSnapshot> GraphicsSnapshot() {
    auto snapshot = std::make_unique<ScreenSnapshot>();
    *snapshot = {};
    snapshot->mode = static_cast<uint8_t>(VideoMode::Graphics);
    for (int i = 0; i < 16; ++i) {
        snapshot->palette[i][0] = uint8_t((i & 4) != 0 ? 170 : 0);
        snapshot->palette[i][1] = uint8_t((i & 2) != 0 ? 170 : 0);
        snapshot->palette[i][2] = uint8_t((i & 1) != 0 ? 170 : 0);
    }
    snapshot->palette[15][0] = snapshot->palette[15][1] = snapshot->palette[15][2] = 255;
    return snapshot;
}

const TerminalCell& CellAt(const TerminalScreen& screen, int column, int row) {
    return screen.cells.at(size_t(row) * screen.size.columns + column);
}

TEST(TerminalColours, AreTheTerminalsSixteenOrTwentyFourBit) {
    const struct {
        ColourLayer layer;
        CellColour colour;
        const char* parameters;
    } cases[] = {
        {ColourLayer::Foreground, PcColour(0), "30"},  // black
        {ColourLayer::Foreground, PcColour(1), "34"},  // blue: the terminal counts red first
        {ColourLayer::Foreground, PcColour(4), "31"},  // red
        {ColourLayer::Foreground, PcColour(6), "33"},  // brown is the terminal's yellow
        {ColourLayer::Foreground, PcColour(7), "37"},  // light grey
        {ColourLayer::Foreground, PcColour(8), "90"},  // dark grey: the bright range
        {ColourLayer::Foreground, PcColour(14), "93"}, // yellow
        {ColourLayer::Foreground, PcColour(15), "97"}, // white
        {ColourLayer::Background, PcColour(0), "40"},
        {ColourLayer::Background, PcColour(3), "46"},   // cyan
        {ColourLayer::Background, PcColour(9), "104"},  // light blue
        {ColourLayer::Background, PcColour(12), "101"}, // light red
        {ColourLayer::Foreground, RgbColour(255, 0, 7), "38;2;255;0;7"},
        {ColourLayer::Background, RgbColour(0, 170, 170), "48;2;0;170;170"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.parameters);
        EXPECT_EQ(ColourParameters(c.layer, c.colour), c.parameters);
    }
}

TEST(TerminalCells, ShowTextCellsAsUnicodeInTheirColours) {
    const struct {
        TextCell cell;
        TerminalCell shown;
    } cases[] = {
        {{'A', 0x1E}, {U'A', PcColour(14), PcColour(1)}},
        {{0x81, 0x07}, {U'ü', PcColour(7), PcColour(0)}},
        {{0xC9, 0x4F}, {U'╔', PcColour(15), PcColour(4)}},
        {{0x01, 0x70}, {U'☺', PcColour(0), PcColour(7)}},
        {{0xDB, 0x02}, {U'█', PcColour(2), PcColour(0)}},
        {{0xF0, 0x8A}, {U'≡', PcColour(10), PcColour(8)}}, // bright background, not blink
        // Blanks show only their background.
        {{' ', 0x1E}, BlankCell(PcColour(1))},
        {{0x00, 0x2F}, BlankCell(PcColour(2))},
        {{0xFF, 0x30}, BlankCell(PcColour(3))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.cell.character));
        EXPECT_EQ(TerminalCellOf(c.cell), c.shown);
        EXPECT_EQ(c.shown.glyph == U' ' ? U' ' : Cp437ToUnicode(c.cell.character), c.shown.glyph);
    }
}

TEST(TerminalCells, HalfBlocksHoldTwoPixelsAndOneColourIsABlank) {
    CellColour red = RgbColour(170, 0, 0);
    CellColour blue = RgbColour(0, 0, 170);
    EXPECT_EQ(HalfBlockCell(red, blue), (TerminalCell{kUpperHalfBlock, red, blue}));
    EXPECT_EQ(HalfBlockCell(blue, red), (TerminalCell{kUpperHalfBlock, blue, red}));
    EXPECT_EQ(HalfBlockCell(red, red), BlankCell(red));
}

TEST(TerminalText, ShowsTheScreenInTheMiddleWithBothCursors) {
    auto snapshot = TextSnapshot();
    snapshot->text.cells[0] = {'C', 0x1F};
    snapshot->text.cells[kTextColumns * 24 + 79] = {'Z', 0x4E};
    snapshot->text.cursor_row = 3;
    snapshot->text.cursor_column = 5;
    snapshot->text_cursor_on = 1;
    snapshot->pointer_cell_shown = 1;
    snapshot->pointer_column = 10;
    snapshot->pointer_row = 2;
    snapshot->text.cells[2 * kTextColumns + 10] = {'P', 0x1E};

    TerminalScreen screen = ComposeTerminalScreen(*snapshot, {100, 31});
    EXPECT_EQ(screen.picture, (Viewport{10, 3, 80, 25}));
    EXPECT_EQ(CellAt(screen, 10, 3), (TerminalCell{U'C', PcColour(15), PcColour(1)}));
    EXPECT_EQ(CellAt(screen, 89, 27), (TerminalCell{U'Z', PcColour(14), PcColour(4)}));
    EXPECT_EQ(CellAt(screen, 9, 3), BlankCell(PcColour(0)));
    // The driver's cursor: its cell's colours inverted, blink and intensity dropped.
    EXPECT_EQ(CellAt(screen, 20, 5), (TerminalCell{U'P', PcColour(1), PcColour(6)}));
    EXPECT_EQ(screen.cursor, (Point{14, 5}));

    snapshot->text_cursor_on = 0;
    EXPECT_EQ(ComposeTerminalScreen(*snapshot, {80, 25}).cursor, std::nullopt);
}

TEST(TerminalText, ATooSmallTerminalShowsWhatFitsAndTheSizeItNeeds) {
    auto snapshot = TextSnapshot();
    snapshot->text.cells[0] = {'A', 0x07};
    TerminalScreen screen = ComposeTerminalScreen(*snapshot, {60, 20});
    EXPECT_EQ(CellAt(screen, 0, 0).glyph, U'A');
    std::string last_row;
    for (int column = 0; column < 60; ++column) {
        AppendUtf8(last_row, CellAt(screen, column, 19).glyph);
    }
    EXPECT_EQ(last_row.substr(0, 60),
              std::string("KORVEX: the terminal has 60x20; the whole picture needs 80x25 "
                          "(columns x rows)")
                  .substr(0, 60));
    EXPECT_EQ(SizeNote(VideoMode::Text, {80, 25}), std::nullopt);
}

TEST(TerminalText, AShortTerminalShowsTheRowsThatHoldTheCursor) {
    const struct {
        int cursor_row; // from 1
        int first_row;  // the text screen's row shown on the terminal's first, from 0
    } cases[] = {{1, 0}, {20, 0}, {23, 0}, {24, 1}, {25, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cursor_row);
        auto snapshot = TextSnapshot();
        for (int row = 0; row < kTextRows; ++row) {
            snapshot->text.cells[row * kTextColumns] = {uint8_t('A' + row), 0x07};
        }
        snapshot->text.cursor_row = uint8_t(c.cursor_row);
        snapshot->text.cursor_column = 3;
        snapshot->text_cursor_on = 1;
        TerminalScreen screen = ComposeTerminalScreen(*snapshot, {80, 24});
        EXPECT_EQ(CellAt(screen, 0, 0).glyph, char32_t('A' + c.first_row));
        EXPECT_EQ(screen.cursor, (Point{2, c.cursor_row - 1 - c.first_row}));
        EXPECT_EQ(CellAt(screen, 0, 23).glyph, U'K'); // the note on the last row
        // The pointer maps to the rows as they are shown.
        EXPECT_EQ(DriverPointAt(VideoMode::Text, screen.picture, {5, 0}),
                  (Point{40, 8 * c.first_row}));
    }
}

TEST(TerminalGraphics, FitsWholeOrScaledDownWithItsAspect) {
    const struct {
        TerminalSize terminal;
        PictureSize picture;
    } cases[] = {
        {{320, 100}, {320, 200}}, {{400, 120}, {320, 200}}, // the whole picture, never more
        {{319, 100}, {316, 197}}, // a column short: the rows above the note decide
        {{160, 51}, {160, 100}},  {{80, 24}, {73, 45}}, // halves, and a small terminal
        {{200, 200}, {200, 125}},                       // narrow and tall: the width decides
        {{1, 1}, {1, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.terminal.columns) + "x" + std::to_string(c.terminal.rows));
        PictureSize fit = FitGraphics(c.terminal);
        EXPECT_EQ(fit.width_px, c.picture.width_px);
        EXPECT_EQ(fit.height_px, c.picture.height_px);
        EXPECT_LE(fit.width_px, c.terminal.columns);
    }
}

TEST(TerminalGraphics, ShowsTwoPixelRowsPerCellAtFullSize) {
    auto snapshot = GraphicsSnapshot();
    snapshot->video[0] = 4;                // red above
    snapshot->video[kScreenWidth] = 1;     // blue below
    snapshot->video[2 * kScreenWidth] = 2; // green above black
    snapshot->video[199 * kScreenWidth + 319] = 15;
    TerminalScreen screen = ComposeTerminalScreen(*snapshot, {330, 110});
    EXPECT_EQ(screen.picture, (Viewport{5, 5, 320, 100}));
    EXPECT_EQ(CellAt(screen, 5, 5), HalfBlockCell(RgbColour(170, 0, 0), RgbColour(0, 0, 170)));
    EXPECT_EQ(CellAt(screen, 5, 6), HalfBlockCell(RgbColour(0, 170, 0), RgbColour(0, 0, 0)));
    EXPECT_EQ(CellAt(screen, 6, 5), BlankCell(RgbColour(0, 0, 0)));
    EXPECT_EQ(CellAt(screen, 324, 104),
              HalfBlockCell(RgbColour(0, 0, 0), RgbColour(255, 255, 255)));
    EXPECT_EQ(CellAt(screen, 4, 5), BlankCell(PcColour(0))); // outside the picture
    EXPECT_EQ(screen.cursor, std::nullopt);
}

TEST(TerminalGraphics, ScaledDownEachPixelIsTheMeanOfWhatItCovers) {
    auto snapshot = GraphicsSnapshot();
    // A one-pixel white line on black, across a 2x2 block: a quarter of its white.
    snapshot->video[0] = 15;
    std::vector<CellColour> half = ScaleGraphics(*snapshot, {160, 100});
    EXPECT_EQ(half[0], RgbColour(63, 63, 63));
    EXPECT_EQ(half[1], RgbColour(0, 0, 0));
    // A line one pixel wide stays visible at half size.
    for (int y = 0; y < kScreenHeight; ++y) {
        snapshot->video[y * kScreenWidth + 101] = 15;
    }
    half = ScaleGraphics(*snapshot, {160, 100});
    EXPECT_EQ(half[50 * 160 + 50], RgbColour(127, 127, 127));

    TerminalScreen screen = ComposeTerminalScreen(*snapshot, {160, 51});
    EXPECT_EQ(screen.picture, (Viewport{0, 0, 160, 50}));
    std::string note;
    for (int column = 0; column < 40; ++column) {
        AppendUtf8(note, CellAt(screen, column, 50).glyph);
    }
    EXPECT_EQ(note, "KORVEX: the terminal has 160x51; the who");
}

// Applies what the encoder wrote to a plain model of a terminal (cursor moves, colours, glyphs
// without wrap), so that a test sees the cells the bytes leave behind.
struct ModelTerminal {
    TerminalSize size;
    std::vector<std::string> glyphs; // row after row, one UTF-8 glyph per cell
    std::vector<std::string> colours;
    int column = 0, row = 0;
    std::string pen;
    bool cursor_shown = false;

    explicit ModelTerminal(TerminalSize s)
        : size(s), glyphs(size_t(s.columns) * s.rows, "?"), colours(glyphs.size()) {}

    void Apply(std::string_view bytes) {
        while (!bytes.empty()) {
            if (bytes.substr(0, 2) == "\x1b[") {
                size_t end = bytes.find_first_of("HJmhl", 2);
                ASSERT_NE(end, std::string_view::npos);
                std::string_view parameters = bytes.substr(2, end - 2);
                char final = bytes[end];
                if (final == 'H') {
                    size_t semicolon = parameters.find(';');
                    row = std::stoi(std::string(parameters.substr(0, semicolon))) - 1;
                    column = std::stoi(std::string(parameters.substr(semicolon + 1))) - 1;
                } else if (final == 'J') {
                    std::fill(glyphs.begin(), glyphs.end(), " ");
                } else if (final == 'm') {
                    pen += std::string(parameters) + "|";
                } else if (parameters == "?25") {
                    cursor_shown = final == 'h';
                }
                bytes.remove_prefix(end + 1);
                continue;
            }
            std::optional<Utf8Character> glyph = DecodeUtf8(bytes);
            ASSERT_TRUE(glyph.has_value());
            ASSERT_LT(column, size.columns);
            size_t at = size_t(row) * size.columns + column;
            glyphs[at] = std::string(bytes.substr(0, glyph->length));
            colours[at] = pen;
            column = std::min(column + 1, size.columns - 1);
            bytes.remove_prefix(glyph->length);
        }
    }
};

TerminalScreen ScreenOf(TerminalSize size, const TerminalCell& fill) {
    TerminalScreen screen;
    screen.size = size;
    screen.cells.assign(size_t(size.columns) * size.rows, fill);
    return screen;
}

TEST(TerminalChanges, DrawAWholeScreenFirstAndThenOnlyWhatDiffers) {
    TerminalScreen first = ScreenOf({6, 3}, BlankCell(PcColour(1)));
    first.cells[0] = {U'A', PcColour(14), PcColour(1)};
    std::string out;
    AppendScreenChanges(TerminalScreen{}, first, out);
    EXPECT_EQ(out.substr(0, 8), "\x1b[0m\x1b[2J");
    ModelTerminal terminal({6, 3});
    terminal.Apply(out);
    EXPECT_EQ(terminal.glyphs[0], "A");
    EXPECT_EQ(terminal.glyphs[17], " ");
    EXPECT_FALSE(terminal.cursor_shown);

    TerminalScreen second = first;
    second.cells[8] = {U'ä', PcColour(15), PcColour(4)};
    second.cells[9] = {U'ö', PcColour(15), PcColour(4)};
    second.cells[17] = {kUpperHalfBlock, RgbColour(1, 2, 3), RgbColour(4, 5, 6)};
    out.clear();
    AppendScreenChanges(first, second, out);
    // One move to row 2, column 3, one colour change for both letters, one move to the end.
    EXPECT_EQ(out, "\x1b[2;3H\x1b[41;97mäö\x1b[3;6H\x1b[48;2;4;5;6;38;2;1;2;3m▀");
    terminal.Apply(out);
    EXPECT_EQ(terminal.glyphs[8], "ä");
    EXPECT_EQ(terminal.glyphs[9], "ö");
    EXPECT_EQ(terminal.glyphs[17], "▀");
    EXPECT_EQ(terminal.glyphs[0], "A");

    out.clear();
    AppendScreenChanges(second, second, out);
    EXPECT_EQ(out, ""); // an unchanged screen costs nothing
}

TEST(TerminalChanges, BlanksNeedOnlyTheirBackground) {
    TerminalScreen before = ScreenOf({4, 1}, BlankCell(PcColour(0)));
    TerminalScreen after = before;
    after.cells[0] = {U'x', PcColour(7), PcColour(3)};
    after.cells[1] = BlankCell(PcColour(3));
    after.cells[2] = {U'y', PcColour(7), PcColour(3)};
    std::string out;
    AppendScreenChanges(before, after, out);
    EXPECT_EQ(out, "\x1b[1;1H\x1b[46;37mx y");
}

TEST(TerminalChanges, AShortRunOfTheSameColoursIsWrittenAgainInsteadOfAMove) {
    TerminalScreen before = ScreenOf({12, 1}, BlankCell(PcColour(1)));
    TerminalScreen after = before;
    after.cells[0] = {U'a', PcColour(7), PcColour(1)};
    after.cells[3] = {U'b', PcColour(7), PcColour(1)}; // two blanks of the pen's background between
    after.cells[5] = {U'c', PcColour(7), PcColour(1)};
    after.cells[6] = {U'd', PcColour(7), PcColour(4)};
    after.cells[11] = {U'e', PcColour(7), PcColour(4)}; // four cells between: a move
    std::string out;
    AppendScreenChanges(before, after, out);
    EXPECT_EQ(out, "\x1b[1;1H\x1b[44;37ma  b c\x1b[41md\x1b[1;12He");
    ModelTerminal terminal({12, 1});
    terminal.Apply(std::string(12, ' '));
    terminal.column = 0;
    terminal.Apply(out);
    std::string shown;
    for (const std::string& glyph : terminal.glyphs) {
        shown += glyph;
    }
    EXPECT_EQ(shown, "a  b cd    e");
    // A run in other colours than the pen's is moved over.
    TerminalScreen other = ScreenOf({5, 1}, BlankCell(PcColour(2)));
    TerminalScreen changed = other;
    changed.cells[0] = {U'x', PcColour(7), PcColour(1)};
    changed.cells[2] = {U'y', PcColour(7), PcColour(1)};
    out.clear();
    AppendScreenChanges(other, changed, out);
    EXPECT_EQ(out, "\x1b[1;1H\x1b[44;37mx\x1b[1;3Hy");
}

TEST(TerminalChanges, TheCursorShowsWhereTheTextCursorIs) {
    TerminalScreen plain = ScreenOf({5, 2}, BlankCell(PcColour(0)));
    TerminalScreen with_cursor = plain;
    with_cursor.cursor = Point{2, 1};
    std::string out;
    AppendScreenChanges(plain, with_cursor, out);
    EXPECT_EQ(out, "\x1b[2;3H\x1b[?25h");
    out.clear();
    AppendScreenChanges(with_cursor, with_cursor, out);
    EXPECT_EQ(out, "");
    // A cell written elsewhere moves the terminal's cursor: it is put back.
    TerminalScreen typed = with_cursor;
    typed.cells[0] = {U'k', PcColour(7), PcColour(0)};
    out.clear();
    AppendScreenChanges(with_cursor, typed, out);
    EXPECT_EQ(out, "\x1b[1;1H\x1b[40;37mk\x1b[2;3H");
    out.clear();
    AppendScreenChanges(typed, plain, out);
    EXPECT_EQ(out, "\x1b[1;1H\x1b[40m \x1b[?25l");
}

TEST(TerminalChanges, AResizedTerminalIsDrawnAnew) {
    TerminalScreen small = ScreenOf({3, 2}, BlankCell(PcColour(0)));
    TerminalScreen large = ScreenOf({4, 2}, BlankCell(PcColour(0)));
    std::string out;
    AppendScreenChanges(small, large, out);
    ModelTerminal terminal({4, 2});
    terminal.Apply(out);
    for (const std::string& glyph : terminal.glyphs) {
        EXPECT_EQ(glyph, " ");
    }
    EXPECT_EQ(out.substr(0, 8), "\x1b[0m\x1b[2J");
}

TEST(TerminalSequences, TheRestoreUndoesEveryModeTheSetupSets) {
    std::string_view setup = TerminalSetupSequence();
    std::string_view restore = TerminalRestoreSequence();
    for (const char* mode : {"1049", "25", "7", "1000", "1003", "1006"}) {
        SCOPED_TRACE(mode);
        std::string set = std::string("\x1b[?") + mode;
        bool shown_by_default = std::string_view(mode) == "25" || std::string_view(mode) == "7";
        EXPECT_NE(setup.find(set + (shown_by_default ? "l" : "h")), std::string_view::npos);
        EXPECT_NE(restore.find(set + (shown_by_default ? "h" : "l")), std::string_view::npos);
    }
    EXPECT_NE(restore.find("\x1b[0m"), std::string_view::npos);
    // The alternate screen goes last, so that the main screen comes back as it was.
    EXPECT_EQ(restore.substr(restore.size() - 8), "\x1b[?1049l");
}

std::vector<TerminalInput> Keys(std::initializer_list<uint16_t> codes) {
    std::vector<TerminalInput> inputs;
    for (uint16_t code : codes) {
        inputs.push_back(KeyInput{code});
    }
    return inputs;
}

TEST(TerminalKeys, DecodeToTheCodesTheWindowGives) {
    const struct {
        const char* bytes;
        std::vector<TerminalInput> inputs;
    } cases[] = {
        {"a", Keys({'a'})},
        {"Ab 1", Keys({'A', 'b', ' ', '1'})},
        {"\xC3\xA4\xC3\xB6\xC3\xBC\xC3\x9F", Keys({132, 148, 129, 225})}, // ä ö ü ß
        {"\xC3\x84\xC3\x96\xC3\x9C", Keys({142, 153, 154})},              // Ä Ö Ü
        {"\xE2\x82\xAC", {}},                                             // € is not in cp437
        {"\r", Keys({13})},
        {"\n", Keys({13})},
        {"\t", Keys({9})},
        {"\x7f", Keys({8})},
        {"\b", Keys({8})},
        {"\x01\x1a", {}}, // Ctrl+A and Ctrl+Z give nothing, as in the window
        {"\x1b[A\x1b[B\x1b[C\x1b[D",
         Keys({ExtendedKey('H'), ExtendedKey('P'), ExtendedKey('M'), ExtendedKey('K')})},
        {"\x1bOA\x1bOD", Keys({ExtendedKey('H'), ExtendedKey('K')})}, // application cursor keys
        {"\x1b[1;5A", Keys({ExtendedKey('H')})},                      // with Ctrl
        {"\x1b[H\x1b[F\x1bOH\x1bOF",
         Keys({ExtendedKey('G'), ExtendedKey('O'), ExtendedKey('G'), ExtendedKey('O')})},
        {"\x1b[1~\x1b[4~\x1b[7~\x1b[8~", // Home and End of tmux and rxvt
         Keys({ExtendedKey('G'), ExtendedKey('O'), ExtendedKey('G'), ExtendedKey('O')})},
        {"\x1b[2~\x1b[3~\x1b[5~\x1b[6~",
         Keys({ExtendedKey('R'), ExtendedKey('S'), ExtendedKey('I'), ExtendedKey('Q')})},
        {"\x1bOP\x1bOQ\x1bOR\x1bOS",
         Keys({ExtendedKey(';'), ExtendedKey('<'), ExtendedKey('='), ExtendedKey('>')})},
        {"\x1b[11~\x1b[14~", Keys({ExtendedKey(';'), ExtendedKey('>')})},
        {"\x1b[[A\x1b[[E", Keys({ExtendedKey(';'), ExtendedKey('?')})}, // the Linux console
        {"\x1b[15~\x1b[17~\x1b[21~", Keys({ExtendedKey('?'), ExtendedKey('@'), ExtendedKey('D')})},
        {"\x1b[1;2P", Keys({ExtendedKey(';')})}, // Shift+F1
        {"\x1b[23~\x1b[24~", {}},                // F11 and F12: no key of the PC
        {"\x1b[Z\x1b[200~", {}},                 // back tab, a paste mark
        {"\x1b[M !!", {}},                       // an old-form mouse report
        {"\x1bOM", Keys({13})},                  // the keypad's Enter
        {"\x1bx", Keys({27, 'x'})},              // Alt+x
        {"\x1b\x1b[A", Keys({27, ExtendedKey('H')})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(c.bytes)));
        TerminalInputDecoder decoder;
        EXPECT_EQ(decoder.Feed(c.bytes), c.inputs);
        EXPECT_FALSE(decoder.Waiting());
    }
}

TEST(TerminalKeys, ASequenceCutOffWaitsForItsRestAndALoneEscIsEscAfterThePause) {
    const struct {
        std::vector<std::string> parts;
        std::vector<TerminalInput> inputs;
    } cases[] = {
        {{"\x1b", "[A"}, Keys({ExtendedKey('H')})},
        {{"\x1b[", "1;5", "A"}, Keys({ExtendedKey('H')})},
        {{"\x1bO", "P"}, Keys({ExtendedKey(';')})},
        {{"\xC3", "\xA4"}, Keys({132})},
        {{"\xE2\x94", "\x80"}, Keys({196})}, // ─
        {{"\x1b[<0;5", ";7M"}, {MouseInput{MouseInput::Action::Press, 1, 4, 6}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.parts));
        TerminalInputDecoder decoder;
        std::vector<TerminalInput> inputs;
        for (size_t i = 0; i < c.parts.size(); ++i) {
            std::vector<TerminalInput> got = decoder.Feed(c.parts[i]);
            EXPECT_EQ(decoder.Waiting(), i + 1 < c.parts.size());
            inputs.insert(inputs.end(), got.begin(), got.end());
        }
        EXPECT_EQ(inputs, c.inputs);
    }
    TerminalInputDecoder decoder;
    EXPECT_EQ(decoder.Feed("\x1b"), Keys({}));
    EXPECT_TRUE(decoder.Waiting());
    EXPECT_EQ(decoder.Flush(), Keys({27}));
    EXPECT_FALSE(decoder.Waiting());
    EXPECT_EQ(decoder.Feed("a"), Keys({'a'})); // nothing of the Esc is left behind
    EXPECT_EQ(decoder.Feed("\x1b["), Keys({}));
    EXPECT_EQ(decoder.Flush(), Keys({27, '['}));
    // A long run of bytes that never ends a sequence is dropped, not kept for ever.
    std::vector<TerminalInput> after = decoder.Feed("\x1b[" + std::string(40, '1') + "A");
    EXPECT_FALSE(decoder.Waiting());
    ASSERT_FALSE(after.empty());
    EXPECT_LT(after.size(), 40u);
    EXPECT_EQ(after.back(), (TerminalInput{KeyInput{'A'}}));
}

TEST(TerminalMouse, SgrReportsGiveCellsAndTheDriversButtons) {
    using Action = MouseInput::Action;
    const struct {
        const char* bytes;
        std::vector<TerminalInput> inputs;
    } cases[] = {
        {"\x1b[<0;1;1M", {MouseInput{Action::Press, 1, 0, 0}}},
        {"\x1b[<0;10;20m", {MouseInput{Action::Release, 1, 9, 19}}},
        {"\x1b[<2;300;100M", {MouseInput{Action::Press, 2, 299, 99}}},
        {"\x1b[<2;300;100m", {MouseInput{Action::Release, 2, 299, 99}}},
        {"\x1b[<35;7;8M", {MouseInput{Action::Move, 0, 6, 7}}},  // a move, no button
        {"\x1b[<32;7;8M", {MouseInput{Action::Move, 0, 6, 7}}},  // a drag with the left button
        {"\x1b[<34;7;8M", {MouseInput{Action::Move, 0, 6, 7}}},  // with the right one
        {"\x1b[<1;7;8M", {MouseInput{Action::Move, 0, 6, 7}}},   // the middle button: a move
        {"\x1b[<16;3;4M", {MouseInput{Action::Press, 1, 2, 3}}}, // with Ctrl
        {"\x1b[<64;7;8M\x1b[<65;7;8M", {}},                      // the wheel
        {"\x1b[<0;0;5M\x1b[<0;5M", {}},                          // malformed
        {"\x1b[<0;2;2Mq", {MouseInput{Action::Press, 1, 1, 1}, KeyInput{'q'}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(c.bytes)));
        TerminalInputDecoder decoder;
        EXPECT_EQ(decoder.Feed(c.bytes), c.inputs);
    }
}

TEST(TerminalMouse, CellsMapToTheDriversCoordinates) {
    auto graphics = GraphicsSnapshot();
    TerminalScreen whole = ComposeTerminalScreen(*graphics, {330, 110});
    auto text = TextSnapshot();
    TerminalScreen text_screen = ComposeTerminalScreen(*text, {100, 31});
    TerminalScreen half = ComposeTerminalScreen(*graphics, {160, 51});
    const struct {
        VideoMode mode;
        const TerminalScreen* screen;
        Point cell;
        Point driver;
    } cases[] = {
        {VideoMode::Graphics, &whole, {5, 5}, {0, 0}},
        {VideoMode::Graphics, &whole, {25, 100}, {20, 190}},
        {VideoMode::Graphics, &whole, {324, 104}, {319, 198}},
        {VideoMode::Graphics, &whole, {329, 109}, {319, 198}}, // outside: the nearest edge
        {VideoMode::Graphics, &whole, {0, 0}, {0, 0}},
        {VideoMode::Graphics, &half, {80, 25}, {160, 100}},
        {VideoMode::Text, &text_screen, {10, 3}, {0, 0}},
        {VideoMode::Text, &text_screen, {89, 27}, {632, 192}},
        {VideoMode::Text, &text_screen, {14, 5}, {32, 16}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.cell.x) + "," + std::to_string(c.cell.y));
        EXPECT_EQ(DriverPointAt(c.mode, c.screen->picture, c.cell), c.driver);
    }
}

TEST(HeldButtons, AClickBetweenTwoReadsIsStillSeen) {
    test::MachineFixture fixture;
    ConsoleState& console = fixture.machine->State();
    HeldButtons buttons;
    const HeldButtons::Clock::time_point now{};
    buttons.Change(1, ButtonState::Down);
    buttons.Change(1, ButtonState::Up);
    EXPECT_TRUE(buttons.Apply(console, now));
    EXPECT_EQ(console.mouse.buttons.load(), 1);
    EXPECT_FALSE(buttons.Apply(console, now)); // the release waits until a read reported the press
    console.display.mouse_reads.fetch_add(2);
    EXPECT_TRUE(buttons.Apply(console, now));
    EXPECT_EQ(console.mouse.buttons.load(), 0);
    EXPECT_FALSE(buttons.Waiting());
    // Both buttons: the state of the host's buttons as they are.
    console.display.mouse_reads.fetch_add(2);
    buttons.Change(2, ButtonState::Down);
    buttons.Change(1, ButtonState::Down);
    EXPECT_TRUE(buttons.Apply(console, now));
    console.display.mouse_reads.fetch_add(2);
    EXPECT_TRUE(buttons.Apply(console, now));
    EXPECT_EQ(console.mouse.buttons.load(), 3);
}

// A change that waits keeps the display looking every millisecond only while a program reads the
// mouse; the prompt, which reads only keys, must not keep it awake.
TEST(HeldButtons, OnlyAProgramThatReadsTheMouseKeepsTheDisplayLooking) {
    using namespace std::chrono_literals;
    test::MachineFixture fixture;
    ConsoleState& console = fixture.machine->State();
    HeldButtons buttons;
    const HeldButtons::Clock::time_point start{100s};
    console.display.mouse_reads.fetch_add(1);
    buttons.Change(1, ButtonState::Down);
    buttons.Change(1, ButtonState::Up);
    EXPECT_TRUE(buttons.Apply(console, start)); // the press; the release waits for a read
    EXPECT_TRUE(buttons.WaitingForAReader(start + 5ms));
    EXPECT_FALSE(buttons.Apply(console, start + 50ms)); // no read since: a program of keys only
    EXPECT_TRUE(buttons.Waiting());
    EXPECT_FALSE(buttons.WaitingForAReader(start + 50ms));
    console.display.mouse_reads.fetch_add(2);
    EXPECT_TRUE(buttons.Apply(console, start + 60ms));
    EXPECT_FALSE(buttons.WaitingForAReader(start + 61ms)); // nothing waits any more
}

} // namespace
} // namespace korvex
