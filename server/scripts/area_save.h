#pragma once

// The two save buffers of a script run, which keep the picture of the script's area while a
// `pause` waits, so that it survives the window being moved. Each buffer holds the words 0 to
// 32 000; an area larger than 28 800 (width times height) is kept as two halves that meet at the
// middle column.

#include "common/screen.h"

#include <optional>

namespace korvex {

inline constexpr size_t kScriptSaveWords = 32001;
inline constexpr int64_t kLargestUnsplitArea = 28800;

// What is saved of an area: the area with its corners in order and held to the screen, whole or
// as two halves (the middle column belongs to both). Nothing when no part lies on the screen.
// With the corners in order and on the screen neither half nor the whole can outgrow a buffer.
struct AreaSavePlan {
    Rect first;
    std::optional<Rect> second;
};
std::optional<AreaSavePlan> PlanAreaSave(const Rect& area);

struct AreaSave {
    SaveBuffer First{kScriptSaveWords};
    SaveBuffer Second{kScriptSaveWords};
    bool SavedFirst = false, SavedSecond = false;

    void Save(const Screen& screen, const Rect& area);
    // Puts the saved picture back at the place the plan of `area` gives, the second half at its
    // middle column; a block that would no longer fit on the screen there is left out.
    void Restore(Screen& screen, const Rect& area) const;
};

} // namespace korvex
