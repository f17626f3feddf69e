#pragma once

// What the installer shows while it works: the step bar of the installing screen, the copy
// dialog with its progress bar, and the closing wipe that ends the program.

#include <cstdint>
#include <string_view>

namespace korvex {

class Machine;
struct Instro;

inline constexpr int kStepCount = 7;
inline constexpr int kProgressCells = 45;

// The step bar's empty cells, one per installation step.
void DrawStepBar(Machine& machine);
// Step n (1 to 7) begins: its name replaces the last one and its cell fills.
void BeginStep(Instro& instro, int n, std::string_view name);

void OpenCopyDialog(Instro& instro, std::string_view source, std::string_view target);
void CloseCopyDialog(Instro& instro);
// The bar's filled cells for `done` of `total` bytes.
int ProgressCellsFor(int64_t total, int64_t done);
void ShowProgress(Machine& machine, int64_t total, int64_t done);

// Clears the screen, the rows closing in from top and bottom and the columns from both sides,
// and ends the program.
[[noreturn]] void ClosingWipe(Instro& instro);

} // namespace korvex
