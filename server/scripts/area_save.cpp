#include "server/scripts/area_save.h"

#include "common/rounding.h"

#include <algorithm>

namespace korvex {

namespace {

std::optional<Rect> OrderedOnScreen(const Rect& area) {
    const Rect ordered{std::max(std::min(area.x1, area.x2), 0),
                       std::max(std::min(area.y1, area.y2), 0),
                       std::min(std::max(area.x1, area.x2), kScreenRight),
                       std::min(std::max(area.y1, area.y2), kScreenBottom)};
    if (ordered.x1 > ordered.x2 || ordered.y1 > ordered.y2) {
        return std::nullopt;
    }
    return ordered;
}

bool FitsAt(int x, int y, const SaveBuffer& buffer) {
    return x >= 0 && y >= 0 && buffer.Width() > 0 && buffer.Height() > 0 &&
           x + buffer.Width() - 1 <= kScreenRight && y + buffer.Height() - 1 <= kScreenBottom;
}

} // namespace

std::optional<AreaSavePlan> PlanAreaSave(const Rect& area) {
    const std::optional<Rect> r = OrderedOnScreen(area);
    if (!r) {
        return std::nullopt;
    }
    const int64_t w = r->x2 - r->x1, h = r->y2 - r->y1;
    if (w * h <= kLargestUnsplitArea) {
        return AreaSavePlan{*r, std::nullopt};
    }
    const int xm = static_cast<int>(RoundHalfEven(r->x1 + static_cast<double>(w) / 2.0));
    return AreaSavePlan{{r->x1, r->y1, xm, r->y2}, Rect{xm, r->y1, r->x2, r->y2}};
}

void AreaSave::Save(const Screen& screen, const Rect& area) {
    SavedFirst = SavedSecond = false;
    const std::optional<AreaSavePlan> plan = PlanAreaSave(area);
    if (!plan) {
        return;
    }
    screen.Save(plan->first.x1, plan->first.y1, plan->first.x2, plan->first.y2, First);
    SavedFirst = true;
    if (plan->second) {
        const Rect& s = *plan->second;
        screen.Save(s.x1, s.y1, s.x2, s.y2, Second);
        SavedSecond = true;
    }
}

void AreaSave::Restore(Screen& screen, const Rect& area) const {
    const std::optional<AreaSavePlan> plan = PlanAreaSave(area);
    if (!plan) {
        return;
    }
    if (SavedFirst && FitsAt(plan->first.x1, plan->first.y1, First)) {
        screen.Restore(plan->first.x1, plan->first.y1, First);
    }
    if (SavedSecond && plan->second && FitsAt(plan->second->x1, plan->second->y1, Second)) {
        screen.Restore(plan->second->x1, plan->second->y1, Second);
    }
}

} // namespace korvex
