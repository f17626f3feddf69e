#include "installer/progress.h"

#include "common/rounding.h"
#include "installer/instro.h"
#include "installer/pointer_controls.h"
#include "installer/screens.h"
#include "platform/machine.h"

#include <string>

namespace korvex {

namespace {

constexpr int kStepRow = 9;
constexpr int kStepNameColumn = 28;
constexpr int kCopyTop = 15;
constexpr int kCopyBottom = 19;
constexpr int kCopyTextColumn = 13;
constexpr int kProgressRow = 18;
constexpr int kCopyDialogLastRow = 20;
constexpr std::string_view kEmptyCell = "\xB1";
constexpr std::string_view kFilledCell = "\xB2";
constexpr std::string_view kProgressFilled = "\xDB";

} // namespace

void DrawStepBar(Machine& machine) {
    machine.PrintAt(kStepRow, kTextColumn, Repeated(kEmptyCell, kStepCount), kLightGrey, kRed);
}

void BeginStep(Instro& instro, int n, std::string_view name) {
    Machine& machine = instro.machine;
    PointerOff(instro);
    machine.PrintAt(kStepRow, kStepNameColumn, std::string(instro.shown_step.size(), ' '), kWhite,
                    kRed);
    machine.PrintAt(kStepRow, kStepNameColumn, name, kWhite, kRed);
    instro.shown_step = name;
    machine.PrintAt(kStepRow, kTextColumn - 1 + n, kFilledCell, kWhite, kRed);
    machine.Locate(1, 1);
    machine.SetTextColour(kBlue, kBlue);
    PointerOn(instro);
}

void OpenCopyDialog(Instro& instro, std::string_view source, std::string_view target) {
    Machine& machine = instro.machine;
    PointerOff(instro);
    DrawDialogBox(machine, kCopyTop, kBoxLeft, kCopyBottom, kBoxRight);
    machine.PrintAt(kCopyTop + 1, kCopyTextColumn, "Kopiere:" + std::string(source), kLightGreen,
                    kRed);
    machine.PrintAt(kCopyTop + 2, kCopyTextColumn, "   nach:" + std::string(target), kLightGreen,
                    kRed);
}

void CloseCopyDialog(Instro& instro) {
    FillBackground(instro.machine, kCopyTop, kCopyDialogLastRow);
    PointerOn(instro);
}

int ProgressCellsFor(int64_t total, int64_t done) {
    if (done <= 0 || total <= 0) {
        return 0;
    }
    const double share = static_cast<double>(kProgressCells) * static_cast<double>(done) /
                         static_cast<double>(total);
    return static_cast<int>(RoundHalfEven(share));
}

void ShowProgress(Machine& machine, int64_t total, int64_t done) {
    const int filled = ProgressCellsFor(total, done);
    machine.PrintAt(kProgressRow, kCopyTextColumn,
                    Repeated(kProgressFilled, filled) +
                        Repeated(kEmptyCell, kProgressCells - filled),
                    kWhite, kRed);
}

void ClosingWipe(Instro& instro) {
    Machine& machine = instro.machine;
    const std::string blank_row(80, ' ');
    for (int i = 1; i <= 40; ++i) {
        const int b = 1 + i / 2;
        machine.PrintAt(b, 1, blank_row, kLightGrey, kBlack);
        machine.PrintAt(25 - b, 1, blank_row, kLightGrey, kBlack);
        for (int row = 1; row <= 23; ++row) {
            machine.PrintAt(row, i, " ", kLightGrey, kBlack);
            machine.PrintAt(row, 81 - i, " ", kLightGrey, kBlack);
        }
    }
    machine.SetTextColour(kLightGrey, kBlack);
    machine.ClearText();
    throw InstroEnds{};
}

} // namespace korvex
