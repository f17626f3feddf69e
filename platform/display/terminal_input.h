#pragma once

// What the terminal display reads from the terminal, decoded without a terminal: the bytes a
// terminal sends for keys, as the DOS key codes the window gives for the same keys, and its mouse
// reports (SGR form: CSI < button ; column ; row M or m) as pointer events.
//   text           UTF-8, each character as its code page 437 byte (umlauts included), as the
//                  window's typed text
//   named keys     Enter (CR or LF), Tab, Backspace (DEL or BS), Esc, the arrows, Home, End,
//                  PgUp, PgDn, Ins, Del, F1 to F10, in the forms xterm, the Linux console, rxvt
//                  and tmux send them, with or without modifiers
//   Esc            a lone ESC: it is told from the start of a sequence by the pause after it,
//                  so it waits in the decoder until Flush
// Control characters that are no named key, unknown sequences, the wheel and the middle button
// give nothing, as in the window.

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace korvex {

struct KeyInput {
    uint16_t code; // as the keyboard buffer holds it
    bool operator==(const KeyInput&) const = default;
};

struct MouseInput {
    enum class Action { Move, Press, Release };
    Action action;
    int button; // the driver's button bit (1 left, 2 right) of a press or release, else 0
    int column; // the cell, from 0
    int row;
    bool operator==(const MouseInput&) const = default;
};

using TerminalInput = std::variant<KeyInput, MouseInput>;

class TerminalInputDecoder {
public:
    // Decodes what arrived; a sequence cut off at the end waits for the next bytes.
    std::vector<TerminalInput> Feed(std::string_view bytes);
    // After a pause: what waits is taken as it stands (a lone ESC is the Esc key).
    std::vector<TerminalInput> Flush();
    // Whether bytes wait for the rest of their sequence.
    bool Waiting() const { return !m_pending.empty(); }

private:
    std::string m_pending;
};

} // namespace korvex
