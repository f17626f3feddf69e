// The terminal bridge over libvterm: the one file that includes it.

#include "platform/shell/terminal_bridge.h"
#include "platform/video/codepage437.h"
#include "platform/video/text_screen.h"

#include <vterm.h>

#include <algorithm>
#include <array>

namespace korvex {

namespace {

// Lets the unique_ptr free the terminal through libvterm, which also frees the screen obtained
// from it.
struct VtermDeleter {
    void operator()(VTerm* vt) const { vterm_free(vt); }
};

// Keeps a libvterm terminal and copies its changes into the text screen on demand. Feed makes
// libvterm parse output, and its callbacks record damaged cells and the cursor here; DrawInto
// later carries these over. Named keys take the opposite way: libvterm encodes them and OnOutput
// collects the bytes. The callbacks hold the object's address, so it must not move once
// constructed.
class VtermEmulator final : public TerminalEmulator {
public:
    explicit VtermEmulator(const TextState& start);
    void Feed(std::string_view bytes) override;
    void DrawInto(TextState& text) override;
    std::string KeyBytes(std::string_view dos_key) override;
    bool ShowsOutput() const override { return true; }

private:
    static int OnDamage(VTermRect rect, void* user);
    static int OnMoveCursor(VTermPos position, VTermPos old, int visible, void* user);
    static int OnProperty(VTermProp property, VTermValue* value, void* user);
    static void OnOutput(const char* bytes, size_t length, void* user);
    void LoadScreen(const TextState& start);
    TextCell CellAt(int row, int column) const;
    int Colour(const VTermColor& colour, int default_colour) const;

    std::unique_ptr<VTerm, VtermDeleter> m_vt;
    // Belongs to m_vt and is not freed separately.
    VTermScreen* m_screen = nullptr;
    // libvterm keeps a pointer to this table instead of a copy, so it has to live as long as the
    // terminal.
    VTermScreenCallbacks m_callbacks{};
    // One flag per cell at row * kTextColumns + column: set by OnDamage, cleared by DrawInto.
    std::array<bool, kTextRows * kTextColumns> m_dirty{};
    // Counted from 0 as in libvterm, whereas TextState counts from 1.
    VTermPos m_cursor{0, 0};
    bool m_cursor_visible = true;
    int m_default_foreground = 7;
    int m_default_background = 0;
    // Filled by OnOutput while KeyBytes runs.
    std::string m_key_bytes;
};

VtermEmulator::VtermEmulator(const TextState& start) : m_vt(vterm_new(kTextRows, kTextColumns)) {
    // LoadScreen writes UTF-8, so this must be set before it.
    vterm_set_utf8(m_vt.get(), 1);
    m_screen = vterm_obtain_screen(m_vt.get());
    vterm_screen_reset(m_screen, 1);
    // The low four bits are the foreground and the high four the background: 0x1F gives 15 on 1.
    m_default_foreground = start.attribute & 0x0F;
    m_default_background = (start.attribute >> 4) & 0x0F;
    LoadScreen(start);
    vterm_screen_flush_damage(m_screen);
    m_callbacks.damage = OnDamage;
    m_callbacks.movecursor = OnMoveCursor;
    m_callbacks.settermprop = OnProperty;
    // Registered only after the screen is loaded and its damage flushed, so the loading marks no
    // cell dirty. Cells already on the text screen thus keep their own colours until the program
    // changes them.
    vterm_screen_set_callbacks(m_screen, &m_callbacks, this);
    vterm_output_set_callback(m_vt.get(), OnOutput, this);
}

// The characters already on the screen and the cursor, so that a program's output continues
// below the prompt and scrolls the prompt away as a terminal would.
void VtermEmulator::LoadScreen(const TextState& start) {
    std::string bytes;
    for (int row = 0; row < kTextRows; ++row) {
        bytes += "\x1b[" + std::to_string(row + 1) + ";1H";
        int last = kTextColumns - 1;
        // Trailing blanks are left out, as the reset screen is blank there already. A row holding
        // "C:\>" stops at last = 3; an empty row ends at -1 and writes no characters.
        while (last >= 0 && (start.cells[row * kTextColumns + last].character == ' ' ||
                             start.cells[row * kTextColumns + last].character == 0)) {
            --last;
        }
        for (int column = 0; column <= last; ++column) {
            uint8_t code = start.cells[row * kTextColumns + column].character;
            // Codes below 32 and 127 are glyphs on the PC but controls to a terminal, so they go
            // in as spaces.
            AppendUtf8(bytes, code < 32 || code == 127 ? U' ' : Cp437ToUnicode(code));
        }
    }
    bytes += "\x1b[" + std::to_string(start.cursor_row) + ";" +
             std::to_string(start.cursor_column) + "H";
    vterm_input_write(m_vt.get(), bytes.data(), bytes.size());
    // OnMoveCursor is not registered yet, so the position is set by hand, from 1-based to 0-based.
    m_cursor = {start.cursor_row - 1, start.cursor_column - 1};
}

void VtermEmulator::Feed(std::string_view bytes) {
    vterm_input_write(m_vt.get(), bytes.data(), bytes.size());
    // Hands over damage libvterm may still be holding back, so that the next DrawInto finds it in
    // m_dirty.
    vterm_screen_flush_damage(m_screen);
}

int VtermEmulator::Colour(const VTermColor& colour, int default_colour) const {
    // The default flags are tested first because a default colour also carries an ordinary colour
    // value, which would otherwise be used in place of the screen's attribute.
    if (VTERM_COLOR_IS_DEFAULT_FG(&colour) || VTERM_COLOR_IS_DEFAULT_BG(&colour)) {
        return default_colour;
    }
    if (VTERM_COLOR_IS_INDEXED(&colour)) {
        return AnsiToPcColour(colour.indexed.idx);
    }
    return NearestPcColour(colour.rgb.red, colour.rgb.green, colour.rgb.blue);
}

TextCell VtermEmulator::CellAt(int row, int column) const {
    VTermScreenCell cell{};
    // A result of 0 means there is no such cell; it is shown as a blank in the default colours.
    if (vterm_screen_get_cell(m_screen, VTermPos{row, column}, &cell) == 0) {
        return {' ', TextAttribute(m_default_foreground, m_default_background)};
    }
    uint8_t character = ' ';
    // 0 is an empty cell and -1 the second half of a wide character; both show as a space. Of a
    // character with combining marks only the first code point is used, and one without a code
    // page 437 glyph becomes '?'.
    if (cell.chars[0] != 0 && cell.chars[0] != static_cast<uint32_t>(-1)) {
        character = UnicodeToCp437(cell.chars[0]).value_or('?');
    }
    int foreground = Colour(cell.fg, m_default_foreground);
    int background = Colour(cell.bg, m_default_background);
    // Bold red is ANSI 1, PC colour 4, and becomes 12. Colours from 8 up are bright already.
    if (cell.attrs.bold && foreground < 8) {
        foreground += 8; // a bold colour shows bright, as on the PC console
    }
    // Swapped after the brightening, so for a bold reversed cell it is the background that turns
    // bright.
    if (cell.attrs.reverse) {
        std::swap(foreground, background);
    }
    return {character, TextAttribute(foreground, background)};
}

void VtermEmulator::DrawInto(TextState& text) {
    for (int row = 0; row < kTextRows; ++row) {
        for (int column = 0; column < kTextColumns; ++column) {
            const int index = row * kTextColumns + column;
            if (m_dirty[index]) {
                text.cells[index] = CellAt(row, column);
                m_dirty[index] = false;
            }
        }
    }
    // The cursor is copied on each call, since it can move without any cell changing. Row 24 here
    // becomes 25 there, and the clamp keeps it on the screen.
    text.cursor_row = static_cast<uint8_t>(std::clamp(m_cursor.row + 1, 1, kTextRows));
    text.cursor_column = static_cast<uint8_t>(std::clamp(m_cursor.col + 1, 1, kTextColumns));
    text.cursor_visible = m_cursor_visible ? 1 : 0;
}

std::string VtermEmulator::KeyBytes(std::string_view dos_key) {
    static constexpr std::array<std::pair<NamedKey, VTermKey>, 14> kKeys{{
        {NamedKey::Enter, VTERM_KEY_ENTER},
        {NamedKey::Tab, VTERM_KEY_TAB},
        {NamedKey::Backspace, VTERM_KEY_BACKSPACE},
        {NamedKey::Escape, VTERM_KEY_ESCAPE},
        {NamedKey::Up, VTERM_KEY_UP},
        {NamedKey::Down, VTERM_KEY_DOWN},
        {NamedKey::Left, VTERM_KEY_LEFT},
        {NamedKey::Right, VTERM_KEY_RIGHT},
        {NamedKey::Home, VTERM_KEY_HOME},
        {NamedKey::End, VTERM_KEY_END},
        {NamedKey::PageUp, VTERM_KEY_PAGEUP},
        {NamedKey::PageDown, VTERM_KEY_PAGEDOWN},
        {NamedKey::Insert, VTERM_KEY_INS},
        {NamedKey::Delete, VTERM_KEY_DEL},
    }};
    TerminalKey key = DecodeDosKey(dos_key);
    // Emptied first, so the result holds just what this key produces.
    m_key_bytes.clear();
    if (key.kind == TerminalKey::Kind::Character) {
        // Control codes go as they are; libvterm would turn them into modifier sequences.
        return XtermKeyBytes(key);
    }
    if (key.kind != TerminalKey::Kind::Named) {
        return m_key_bytes;
    }
    // Function keys are computed from their number, so kKeys does not list them.
    if (const int f = FunctionNumber(key.named); f > 0) {
        vterm_keyboard_key(m_vt.get(), static_cast<VTermKey>(VTERM_KEY_FUNCTION(f)),
                           VTERM_MOD_NONE);
        return m_key_bytes;
    }
    for (const auto& [named, vterm_key] : kKeys) {
        if (named == key.named) {
            // libvterm knows the modes the program set, e.g. application cursor keys.
            vterm_keyboard_key(m_vt.get(), vterm_key, VTERM_MOD_NONE);
        }
    }
    return m_key_bytes;
}

// The end row and column are exclusive: columns 0 to 5 of row 2 mark the indices 160 to 164. The
// limits are clamped so that no index leaves m_dirty.
int VtermEmulator::OnDamage(VTermRect rect, void* user) {
    auto* self = static_cast<VtermEmulator*>(user);
    for (int row = std::max(rect.start_row, 0); row < std::min(rect.end_row, kTextRows); ++row) {
        for (int column = std::max(rect.start_col, 0);
             column < std::min(rect.end_col, kTextColumns); ++column) {
            self->m_dirty[row * kTextColumns + column] = true;
        }
    }
    return 1;
}

int VtermEmulator::OnMoveCursor(VTermPos position, VTermPos, int visible, void* user) {
    auto* self = static_cast<VtermEmulator*>(user);
    self->m_cursor = position;
    self->m_cursor_visible = visible != 0;
    return 1;
}

int VtermEmulator::OnProperty(VTermProp property, VTermValue* value, void* user) {
    // A program can hide or show the cursor without moving it, and then OnMoveCursor alone would
    // miss the change.
    if (property == VTERM_PROP_CURSORVISIBLE) {
        static_cast<VtermEmulator*>(user)->m_cursor_visible = value->boolean != 0;
    }
    // Accepts the other properties too: libvterm takes 0 as a refusal and would not store the new
    // value, for instance on a switch to the alternate screen.
    return 1;
}

// Called from within vterm_keyboard_key, possibly several times for one key, hence the append.
void VtermEmulator::OnOutput(const char* bytes, size_t length, void* user) {
    static_cast<VtermEmulator*>(user)->m_key_bytes.append(bytes, length);
}

} // namespace

std::unique_ptr<TerminalEmulator> MakeTerminalEmulator(const TextState& start) {
    return std::make_unique<VtermEmulator>(start);
}

} // namespace korvex
