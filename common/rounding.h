#pragma once

// Real numbers become integers by rounding to the nearest integer, halves to the even neighbour,
// as the system's numbers have always been rounded (centred positions, task-button widths,
// script numbers, cell mapping, page sizes, progress bars).

#include <cmath>
#include <cstdint>

namespace korvex {

inline int64_t RoundHalfEven(double value) {
    double below = std::floor(value);
    double fraction = value - below;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(below, 2.0) != 0.0)) {
        below += 1.0;
    }
    return static_cast<int64_t>(below);
}

} // namespace korvex
