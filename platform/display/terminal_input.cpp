#include "platform/display/terminal_input.h"

#include "platform/display/host_input.h"
#include "platform/input/keyboard.h"
#include "platform/shell/terminal_bridge.h"

#include <charconv>

namespace korvex {
namespace {

constexpr char kEscape = '\x1b';
// A sequence longer than this is no sequence a terminal sends for a key or the mouse.
constexpr size_t kMaxSequence = 32;

// The key whose bytes, as the terminal bridge sends them to a program, are `bytes`: the bridge's
// table read backwards, so that both directions know the same sequences.
void AppendNamedKeyOf(std::string_view bytes, std::vector<TerminalInput>& out) {
    for (int k = 0; k <= static_cast<int>(NamedKey::F10); ++k) {
        auto key = static_cast<NamedKey>(k);
        if (XtermKeyBytes({TerminalKey::Kind::Named, 0, key}) == bytes) {
            out.push_back(KeyInput{NamedKeyCode(key)});
            return;
        }
    }
}

std::vector<int> Numbers(std::string_view parameters) {
    std::vector<int> numbers;
    while (true) {
        size_t end = parameters.find(';');
        std::string_view field = parameters.substr(0, end);
        int value = 0;
        std::from_chars(field.data(), field.data() + field.size(), value);
        numbers.push_back(value);
        if (end == std::string_view::npos) {
            return numbers;
        }
        parameters.remove_prefix(end + 1);
    }
}

// CSI < button ; column ; row M (press or move) or m (release); columns and rows from 1.
void AppendMouseReport(std::string_view parameters, char final, std::vector<TerminalInput>& out) {
    std::vector<int> numbers = Numbers(parameters);
    if (numbers.size() != 3 || numbers[1] < 1 || numbers[2] < 1) {
        return;
    }
    int code = numbers[0];
    if ((code & 64) != 0) {
        return; // the wheel
    }
    int bit = (code & 3) == 0 ? 1 : (code & 3) == 2 ? 2 : 0;
    MouseInput::Action action = (code & 32) != 0 ? MouseInput::Action::Move
                                : final == 'm'   ? MouseInput::Action::Release
                                                 : MouseInput::Action::Press;
    if (action == MouseInput::Action::Move) {
        bit = 0;
    } else if (bit == 0) {
        action = MouseInput::Action::Move; // the middle button: the position only
    }
    out.push_back(MouseInput{action, bit, numbers[1] - 1, numbers[2] - 1});
}

// "CSI n ~" keys; modifiers after the number do not matter.
void AppendTildeKey(int number, std::vector<TerminalInput>& out) {
    switch (number) {
    case 1:
    case 7:
        AppendNamedKeyOf("\x1b[H", out);
        return;
    case 4:
    case 8:
        AppendNamedKeyOf("\x1b[F", out);
        return;
    case 11:
    case 12:
    case 13:
    case 14:
        AppendNamedKeyOf(std::string("\x1bO") + char('P' + number - 11), out);
        return;
    default:
        AppendNamedKeyOf("\x1b[" + std::to_string(number) + "~", out);
        return;
    }
}

void AppendCsi(std::string_view parameters, char final, std::vector<TerminalInput>& out) {
    if (!parameters.empty() && parameters[0] == '<') {
        if (final == 'M' || final == 'm') {
            AppendMouseReport(parameters.substr(1), final, out);
        }
        return;
    }
    std::string_view cursor_keys = "ABCDHF";
    std::string_view function_keys = "PQRS";
    if (cursor_keys.find(final) != std::string_view::npos) {
        AppendNamedKeyOf(std::string("\x1b[") + final, out);
    } else if (function_keys.find(final) != std::string_view::npos) {
        AppendNamedKeyOf(std::string("\x1bO") + final, out);
    } else if (final == '~') {
        AppendTildeKey(Numbers(parameters)[0], out);
    }
}

void AppendSs3(char final, std::vector<TerminalInput>& out) {
    if (final == 'M') {
        AppendNamedKeyOf("\r", out); // the keypad's Enter
    } else if (std::string_view("ABCDHF").find(final) != std::string_view::npos) {
        AppendNamedKeyOf(std::string("\x1b[") + final, out);
    } else {
        AppendNamedKeyOf(std::string("\x1bO") + final, out);
    }
}

// An escape sequence at the front; the bytes it took, or 0 when it is cut off.
size_t DecodeEscape(std::string_view bytes, std::vector<TerminalInput>& out) {
    if (bytes.size() < 2) {
        return 0;
    }
    if (bytes[1] == 'O') {
        if (bytes.size() < 3) {
            return 0;
        }
        AppendSs3(bytes[2], out);
        return 3;
    }
    if (bytes[1] != '[') {
        AppendNamedKeyOf("\x1b", out); // Esc, and what follows on its own (Alt+key)
        return 1;
    }
    if (bytes.size() >= 3 && bytes[2] == 'M') {
        return bytes.size() < 6 ? 0 : 6; // a mouse report of the old form: not asked for
    }
    if (bytes.size() >= 3 && bytes[2] == '[') {
        if (bytes.size() < 4) {
            return 0;
        }
        if (bytes[3] >= 'A' && bytes[3] <= 'E') { // the Linux console's F1 to F5
            AppendTildeKey(bytes[3] == 'E' ? 15 : 11 + (bytes[3] - 'A'), out);
        }
        return 4;
    }
    size_t at = 2;
    while (at < bytes.size() && at < kMaxSequence && bytes[at] >= 0x20 && bytes[at] <= 0x3F) {
        ++at;
    }
    if (at == bytes.size()) {
        return 0;
    }
    if (bytes[at] < 0x40 || bytes[at] > 0x7E) {
        return at; // not a sequence: dropped up to here
    }
    AppendCsi(bytes.substr(2, at - 2), bytes[at], out);
    return at + 1;
}

size_t Utf8Length(unsigned char lead) {
    return lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
}

// One key, sequence or character at the front; the bytes it took, or 0 when it is cut off.
size_t DecodeOne(std::string_view bytes, std::vector<TerminalInput>& out) {
    auto lead = static_cast<unsigned char>(bytes[0]);
    if (lead == kEscape) {
        return DecodeEscape(bytes, out);
    }
    if (lead >= 0x80) {
        size_t length = Utf8Length(lead);
        if (bytes.size() < length) {
            return 0;
        }
        for (uint16_t key : DosKeysForText(bytes.substr(0, length))) {
            out.push_back(KeyInput{key});
        }
        return length;
    }
    if (lead == '\n') {
        AppendNamedKeyOf("\r", out);
    } else if (lead == '\b') {
        AppendNamedKeyOf("\x7f", out);
    } else if (lead < 0x20 || lead == 0x7F) {
        AppendNamedKeyOf(bytes.substr(0, 1), out);
    } else {
        out.push_back(KeyInput{lead});
    }
    return 1;
}

} // namespace

std::vector<TerminalInput> TerminalInputDecoder::Feed(std::string_view bytes) {
    m_pending.append(bytes);
    std::vector<TerminalInput> inputs;
    std::string_view rest = m_pending;
    while (!rest.empty()) {
        size_t taken = DecodeOne(rest, inputs);
        if (taken == 0) {
            break;
        }
        rest.remove_prefix(taken);
    }
    m_pending = std::string(rest);
    return inputs;
}

std::vector<TerminalInput> TerminalInputDecoder::Flush() {
    std::vector<TerminalInput> inputs;
    if (!m_pending.empty() && m_pending[0] == kEscape) {
        AppendNamedKeyOf("\x1b", inputs);
        std::string rest = m_pending.substr(1);
        m_pending.clear();
        std::vector<TerminalInput> more = Feed(rest);
        inputs.insert(inputs.end(), more.begin(), more.end());
        m_pending.clear(); // a cut-off character after it is lost with the pause
    }
    m_pending.clear();
    return inputs;
}

} // namespace korvex
