#include "installer/edit_line.h"

#include "common/rounding.h"
#include "installer/instro.h"
#include "installer/pointer_controls.h"
#include "installer/progress.h"
#include "installer/screens.h"
#include "platform/machine.h"

namespace korvex {

namespace {

constexpr int kBoxTop = 16;
constexpr int kBoxBottom = 18;
constexpr char kEnter = 13;
constexpr char kBackspace = 8;
constexpr char kTab = 9;
constexpr char kEsc = 27;

void DrawEditBox(Instro& instro, const std::string& text) {
    Machine& machine = instro.machine;
    PointerOff(instro);
    FillBackground(machine, kBoxTop, kBoxBottom);
    const EditBoxColumns columns = EditBoxColumnsFor(text.size());
    const int inner = static_cast<int>(text.size()) + 2;
    machine.PrintAt(kBoxTop, columns.box, "\xDA" + Repeated("\xC4", inner) + "\xBF", kYellow, kRed);
    machine.PrintAt(kBoxTop + 1, columns.box,
                    "\xB3" + std::string(static_cast<size_t>(inner), ' ') + "\xB3", kYellow, kRed);
    machine.PrintAt(kBoxBottom, columns.box, "\xC0" + Repeated("\xC4", inner) + "\xD9", kYellow,
                    kRed);
    machine.PrintAt(kBoxTop + 1, columns.text, text, kLightGreen, kRed);
    PointerOn(instro);
}

} // namespace

EditKey ApplyEditKey(std::string& text, std::string_view key) {
    if (key.size() != 1) {
        return EditKey::Ignored; // no key, or an extended key
    }
    const char c = key[0];
    if (c == kEnter) {
        return EditKey::Ends;
    }
    if (c == kEsc) {
        return EditKey::Leaves;
    }
    if (c == kBackspace) {
        if (text.empty()) {
            return EditKey::Ignored;
        }
        text.pop_back();
        return EditKey::Erased;
    }
    if (c == kTab || text.size() >= kMaxFolderLength) {
        return EditKey::Ignored;
    }
    text += c;
    return EditKey::Appended;
}

EditBoxColumns EditBoxColumnsFor(size_t length) {
    const double half = static_cast<double>(length) / 2.0;
    return EditBoxColumns{static_cast<int>(RoundHalfEven(39.0 - half)),
                          static_cast<int>(RoundHalfEven(41.0 - half))};
}

std::string EditLine(Instro& instro, std::string text) {
    PointerOn(instro);
    std::string drawn(1, kEsc); // differs from every text, so the first pass draws
    for (;;) {
        // A waiting loop polls the mouse too; the key is read last, so that Enter ends the
        // editor at once and the next screen sees the click after it.
        ReadPointer(instro);
        const std::string key = instro.machine.ReadKey();
        // The box shows the text before it ends, so that the folder asked about on the next
        // screen is the one typed, even when Enter follows a key at once.
        if (text != drawn && key.size() <= 1) {
            DrawEditBox(instro, text);
            drawn = text;
        }
        if (ApplyEditKey(text, key) == EditKey::Leaves) {
            ClosingWipe(instro);
        }
        if (key == std::string(1, kEnter)) {
            return text;
        }
    }
}

} // namespace korvex
