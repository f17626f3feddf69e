#pragma once

// The terminal bridge: what a host program writes to its pseudo-terminal is drawn into the 80x25
// text screen, and the keys the virtual PC reads go to the program as a terminal sends them.
// The emulator behind it is libvterm where the build found it (terminal_bridge_vterm.cpp);
// without it output is dropped (terminal_bridge_plain.cpp). The pure parts, the keys and the
// colours, live in terminal_keys.cpp.

#include "platform/console/console_layout.h"
#include "platform/input/keyboard.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace korvex {

class TerminalEmulator {
public:
    virtual ~TerminalEmulator() = default;
    // Output of the program, UTF-8 and escape sequences.
    virtual void Feed(std::string_view bytes) = 0;
    // Copies the cells that changed since the last call, and the cursor, into the text screen.
    virtual void DrawInto(TextState& text) = 0;
    // The bytes a key of the virtual PC ("a", "\r", or "\0" and a scan code) sends.
    virtual std::string KeyBytes(std::string_view dos_key) = 0;
    // False when output cannot be shown (built without libvterm).
    virtual bool ShowsOutput() const = 0;
};

// An emulator of 25 rows and 80 columns that starts with the text screen's characters and cursor,
// so a program's output continues where the prompt left off. Default colours are the screen's
// current attribute.
std::unique_ptr<TerminalEmulator> MakeTerminalEmulator(const TextState& start);

// A key of the virtual PC as a terminal takes it: a character or one of the named keys.
struct TerminalKey {
    enum class Kind { None, Character, Named };
    Kind kind = Kind::None;
    char32_t character = 0;           // Character: the Unicode character, control codes as they are
    NamedKey named = NamedKey::Enter; // Named
};
TerminalKey DecodeDosKey(std::string_view dos_key);
// The bytes an xterm sends for a key in its normal modes.
std::string XtermKeyBytes(const TerminalKey& key);
// 1 to 10 for F1 to F10, 0 for every other key.
int FunctionNumber(NamedKey key);

// An ANSI colour index (0 to 15) as a text-screen colour: the PC orders red and blue the other
// way round. Indices above 15 go to the nearest of the sixteen by their xterm RGB value.
int AnsiToPcColour(int index);
int NearestPcColour(uint8_t red, uint8_t green, uint8_t blue);

} // namespace korvex
