#include "installer/screens.h"

#include "installer/instro.h"
#include "platform/machine.h"

#include <array>
#include <string>

namespace korvex {

namespace {

constexpr std::string_view kSolid = "\xDB";
constexpr int kScreenColumns = 80;

// Every screen of the installer. Texts stand from column 12; buttons as labels at their columns.
const std::array<ScreenLayout, 8> kScreens = {{
    {ScreenId::Terms,
     1,
     25,
     5,
     17,
     "Willkommen zur KORVEX v1.00 Installation",
     40,
     {{9, "Allgemeine Gesch\x84"
          "ftsbedingungen"},
      {10, "Die Nutzung von KORVEX v1.00 ist kostenlos. Sie"},
      {11, "d\x81rfen das Programm unver\x84ndert kopieren und"},
      {12, "weitergeben. Es wird ohne Gew\x84hr geliefert; f\x81r"},
      {13, "Sch\x84"
           "den an Daten und Ger\x84ten haftet der Autor"},
      {14, "nur, soweit das Gesetz es zwingend vorschreibt."}},
     16,
     kYellow,
     {{"[AKZEPTIEREN]", 12}, {"[ABLEHNEN]", 49}},
     MouseRule::LeftAlone},
    {ScreenId::Declined,
     0,
     0,
     5,
     17,
     "Sie haben die Bedingungen abgelehnt",
     35,
     {{9, "Da Sie die Bedingungen nicht akzeptieren, kann"},
      {10, "die KORVEX Installation nicht fortfahren."}},
     16,
     kYellow,
     {{"[OK]", 12}},
     MouseRule::LeftAlone},
    {ScreenId::Folder,
     1,
     25,
     5,
     10,
     "Wohin soll KORVEX installiert werden ?",
     41,
     {{9, "Geben Sie bitte Laufwerk und Pfad ein !"}},
     0,
     kWhite,
     {},
     MouseRule::AnyButton},
    {ScreenId::InvalidFolder,
     1,
     11,
     5,
     10,
     "Ung\x81ltiges Verzeichnis eingegeben !",
     35,
     {},
     9,
     kWhite,
     {{"[OK]", 12}},
     MouseRule::AnyButton},
    {ScreenId::ConfirmFolder,
     1,
     11,
     5,
     10,
     "Ist folgender Pfad richtig ?",
     28,
     {},
     9,
     kWhite,
     {{"[JA]", 12}, {"[NEIN]", 40}},
     MouseRule::AnyButton},
    {ScreenId::Installing,
     1,
     25,
     5,
     10,
     "Installation - Bitte warten !",
     41,
     {},
     0,
     kWhite,
     {},
     MouseRule::AnyButton},
    {ScreenId::StartUpQuestion,
     1,
     25,
     5,
     15,
     "Soll KORVEX automatisch starten ?",
     36,
     {{8, "Wenn Sie auf Ja klicken, wird an die Datei"},
      {9, "autoexec.bat ein Autostart-Eintrag ange-"},
      {10, "h\x84ngt."}},
     14,
     kWhite,
     {{"[JA]", 12}, {"[NEIN]", 40}},
     MouseRule::AnyButton},
    {ScreenId::Finished,
     1,
     25,
     5,
     11,
     "Installation fertig !",
     35,
     {{8, "Booten Sie ihren Computer neu.", Shown::WithStartUpEntry}},
     10,
     kWhite,
     {{"[OK]", 12}},
     MouseRule::AnyButton},
}};

} // namespace

std::string Repeated(std::string_view piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) {
        text += piece;
    }
    return text;
}

void FillBackground(Machine& machine, int first_row, int last_row) {
    const std::string row = Repeated(kSolid, kScreenColumns);
    for (int r = first_row; r <= last_row; ++r) {
        machine.PrintAt(r, 1, row, kBlue, kBlack);
    }
}

void DrawDialogBox(Machine& machine, int top, int left, int bottom, int right) {
    const std::string shadow = Repeated(kSolid, 2);
    machine.PrintAt(top, left, "\xDA", kYellow, kRed);
    machine.PrintAt(top, right, "\xBF", kYellow, kRed);
    machine.PrintAt(bottom, left, "\xC0", kYellow, kRed);
    machine.PrintAt(bottom, right, "\xD9", kYellow, kRed);
    machine.PrintAt(bottom, right + 1, shadow, kLightGrey, kLightGrey);
    const std::string line = Repeated("\xC4", right - left - 1);
    machine.PrintAt(top, left + 1, line, kYellow, kRed);
    machine.PrintAt(bottom, left + 1, line, kYellow, kRed);
    const std::string inside = "\xB3" + std::string(static_cast<size_t>(right - left - 1), ' ');
    for (int row = top + 1; row <= bottom - 1; ++row) {
        machine.PrintAt(row, left, inside, kYellow, kRed);
        machine.PrintAt(row, right, "\xB3", kYellow, kRed);
        machine.PrintAt(row, right + 1, shadow, kLightGrey, kLightGrey);
    }
    machine.PrintAt(bottom + 1, left + 2, Repeated(kSolid, right - left + 1), kLightGrey,
                    kLightGrey);
}

const ScreenLayout& LayoutOf(ScreenId id) {
    return kScreens[static_cast<size_t>(id)];
}

std::vector<Button> ButtonsOf(const ScreenLayout& layout) {
    std::vector<Button> buttons;
    for (const ButtonLabel& label : layout.labels) {
        buttons.push_back(Button{layout.button_row, label.column,
                                 label.column + static_cast<int>(label.label.size()) - 1});
    }
    return buttons;
}

std::string ButtonLine(const ScreenLayout& layout) {
    std::string line;
    const int start = layout.labels.empty() ? 0 : layout.labels.front().column;
    for (const ButtonLabel& label : layout.labels) {
        line.resize(static_cast<size_t>(label.column - start), ' ');
        line += label.label;
    }
    return line;
}

void DrawScreen(Instro& instro, ScreenId id) {
    const ScreenLayout& layout = LayoutOf(id);
    Machine& machine = instro.machine;
    PointerOff(instro);
    if (layout.fill_first > 0) {
        FillBackground(machine, layout.fill_first, layout.fill_last);
    }
    DrawDialogBox(machine, layout.top, kBoxLeft, layout.bottom, kBoxRight);
    machine.PrintAt(layout.top + 1, kTextColumn, layout.title, kLightGreen, kRed);
    machine.PrintAt(layout.top + 2, kTextColumn,
                    std::string(static_cast<size_t>(layout.rule_length), '-'), kLightGreen, kRed);
    for (const ScreenText& text : layout.texts) {
        if (text.shown == Shown::Always || instro.start_up == StartUpChoice::Yes) {
            machine.PrintAt(text.row, kTextColumn, text.text, kWhite, kRed);
        }
    }
    if (!layout.labels.empty()) {
        machine.PrintAt(layout.button_row, layout.labels.front().column, ButtonLine(layout),
                        layout.button_colour, kRed);
    }
    PointerOn(instro);
}

int ShowScreen(Instro& instro, ScreenId id) {
    DrawScreen(instro, id);
    const ScreenLayout& layout = LayoutOf(id);
    const std::vector<Button> buttons = ButtonsOf(layout);
    return WaitForChoice(instro, buttons, layout.mouse_rule);
}

} // namespace korvex
