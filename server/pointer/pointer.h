#pragma once

// The pointer: the driver routine loaded from maus.dat, the input step (mouse state and keyboard
// control of the pointer), the pointer that the server draws itself over a saved 16x16
// background, its four shapes chosen from what lies under it, and the waits for a release.

#include "common/pointer_routine.h"
#include "common/screen.h"

#include <string_view>

namespace korvex {

struct WindowTable;
struct Zul;
class WriteFormReader;

inline constexpr std::string_view kPointerRoutineFile = "maus.dat";
// The pointer's background: a 16x16 block, in the room the server has always reserved for it.
inline constexpr size_t kPointerBufferWords = 226;

enum class PointerShape { Arrow = 0, Move = 1, Resize = 2, Outside = 3 };

struct PointerState : PointerValues {
    PointerRoutine Routine{};
    // Where the pointer was last drawn; OldX = -1: not drawn.
    int OldX = -1, OldY = -1;
    bool Saved = false; // the background under the drawn pointer is in Buffer
    SaveBuffer Buffer{kPointerBufferWords};
    PointerShape Shape = PointerShape::Arrow;
    bool ShapeFixed = false;  // a menu, dialog or the error screen runs its own loop
    bool ArrowOnly = false;   // the system information window runs
    bool DragOutside = false; // a held button has left its target: shape 3
    bool ReleaseDone = false; // a wait routine has already waited for the release
};

// LoadPointerRoutine: 70 hexadecimal items, then the data addresses patched in. Too few items
// raise error 62, an item that is not a hexadecimal number from 0 to FF error 5, and so do bytes
// that do not run as a pointer routine.
PointerRoutine LoadPointerRoutine(WriteFormReader& reader);

// Driver calls through the routine, always on interrupt 51.
void SetPointerPosition(Zul& zul, int x, int y);
void SetPointerRange(Zul& zul, int x_min, int y_min, int x_max, int y_max);

// The input step: a key moves the pointer (arrows) or presses a button for this one step
// (space left, Enter right); then the driver's position and buttons. With edit level 0 the right
// button is ignored.
void ReadInput(Zul& zul);
// Draws the pointer when it moved since the last step.
void PointerStep(Zul& zul);
void HidePointer(Zul& zul);
// Repeat the input step and the clock step until no button is down.
void WaitRelease(Zul& zul);
// The same, showing the outside shape while the pointer is off the rectangle.
void WaitReleaseOver(Zul& zul, const Rect& target);

// The shape for a pointer at (x, y): the move shape over a title bar, the resize shape over a
// bottom-right corner, the arrow where a window nearer the front covers them; otherwise the
// current shape stays.
PointerShape DecideShape(const WindowTable& table, int x, int y, bool arrow_only,
                         PointerShape current);
void DrawPointer(Screen& screen, PointerShape shape, int x, int y);

} // namespace korvex
