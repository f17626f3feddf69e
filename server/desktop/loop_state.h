#pragma once

// What the main loop keeps between presses: whether a menu or task-bar click wants the release
// waited for, whether a window script runs the window clicks, and the outline of a window being
// moved or resized.

#include "common/screen.h"

#include <array>

namespace korvex {

// Each edge of the outline is one pixel wide and at most 320 long; the server has always kept
// 1 001 words for each.
inline constexpr size_t kOutlineEdgeWords = 1001;

// The four edges (top, left, bottom, right) of a rectangle as they were before the corner marks
// were drawn on them, with the part of each edge that lies on the screen.
struct Outline {
    std::array<SaveBuffer, 4> Edges{SaveBuffer(kOutlineEdgeWords), SaveBuffer(kOutlineEdgeWords),
                                    SaveBuffer(kOutlineEdgeWords), SaveBuffer(kOutlineEdgeWords)};
    std::array<Rect, 4> Saved{};
    std::array<bool, 4> OnScreen{};
};

struct LoopState {
    bool MenuWasUsed = false; // the start menu or a task-bar click ran: wait for the release
    // While the script interpreter runs a script and passes the clicks on, windows are neither
    // closed, maximised, resized nor deleted.
    bool ScriptActive = false;
    Outline WindowOutline;
};

} // namespace korvex
