#pragma once

// The invariants of the window table that every window operation keeps: the open windows occupy
// slots 1 to OpenWindowCount, their depths are exactly 1 to OpenWindowCount, an unused slot has
// all fields 0 and an empty title; and the geometry limits X2 <= 319, Y2 <= 180,
// X2 >= X1 + 20, Y2 >= Y1 + 19. Use as EXPECT_TRUE(WindowTableHolds(table)).

#include "server/windows/window_table.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

namespace korvex::test {

// The boot correction of desktop.dat can leave a window shorter than the minimum size (a record
// at 400,190 becomes 299,164-319,180); tables read from a file are checked with Bounds only.
enum class Geometry { Full, Bounds, Unchecked };

inline std::string DescribeSlot(const WindowTable& table, int i) {
    const WindowSlot& s = table.Slot(i);
    std::ostringstream text;
    text << "slot " << i << " = (" << s.X1 << ", " << s.Y1 << ")-(" << s.X2 << ", " << s.Y2
         << ") depth " << s.Depth << " \"" << s.Title << "\"";
    return text.str();
}

inline ::testing::AssertionResult WindowGeometryHolds(const WindowTable& table, int i,
                                                      Geometry geometry) {
    const WindowSlot& s = table.Slot(i);
    if (geometry == Geometry::Unchecked) {
        return ::testing::AssertionSuccess();
    }
    if (s.X2 > kScreenRight || s.Y2 > kWindowBottomLimit) {
        return ::testing::AssertionFailure() << DescribeSlot(table, i) << " reaches past 319/180";
    }
    if (geometry == Geometry::Full && (s.X2 < s.X1 + 20 || s.Y2 < s.Y1 + 19)) {
        return ::testing::AssertionFailure() << DescribeSlot(table, i) << " is below 20x19";
    }
    return ::testing::AssertionSuccess();
}

inline ::testing::AssertionResult WindowTableHolds(const WindowTable& table,
                                                   Geometry geometry = Geometry::Full) {
    const int count = table.OpenWindowCount;
    if (count < 0 || count > kWindowSlots) {
        return ::testing::AssertionFailure() << "OpenWindowCount " << count;
    }
    std::set<int> depths;
    for (int i = 1; i <= count; ++i) {
        const int depth = table.Slot(i).Depth;
        if (depth < 1 || depth > count || !depths.insert(depth).second) {
            return ::testing::AssertionFailure()
                   << DescribeSlot(table, i) << ": depths must be 1 to " << count << " once each";
        }
        if (auto geometry_ok = WindowGeometryHolds(table, i, geometry); !geometry_ok) {
            return geometry_ok;
        }
    }
    for (int i = count + 1; i <= kWindowSlots; ++i) {
        const WindowSlot& s = table.Slot(i);
        if (s.X1 != 0 || s.Y1 != 0 || s.X2 != 0 || s.Y2 != 0 || s.Depth != 0 || !s.Title.empty()) {
            return ::testing::AssertionFailure()
                   << DescribeSlot(table, i) << " lies past " << count << " open windows";
        }
    }
    return ::testing::AssertionSuccess();
}

} // namespace korvex::test
