// The system information window's bar and percentage, from the single-precision products.
#include "server/menus/system_information.h"

#include <gtest/gtest.h>

namespace korvex {
namespace {

TEST(SystemInformationArithmetic, BarAndPercentageFromTheSinglePrecisionProducts) {
    struct Case {
        int open_windows, bar_length, bar_end, percentage;
    };
    const Case cases[] = {
        {0, 0, 106, 0},                          // a one-pixel column
        {1, 4, 110, 3},                          // 3.5667 and 3.3333
        {2, 7, 112, 7},                          // 7.1333 and 6.6667
        {3, 11, 116, 10},                        // 9.99999976: just below 10, rounds to it
        {15, 53, 158, 50},                       // 53.49999905: just below 53.5, so 53 and not 54
        {29, 103, 208, 97}, {30, 107, 212, 100}, // 106.99999809 and 99.99999762
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.open_windows);
        EXPECT_EQ(SystemInformationBarLength(c.open_windows), c.bar_length);
        EXPECT_EQ(SystemInformationBarEnd(c.open_windows), c.bar_end);
        EXPECT_EQ(SystemInformationPercentage(c.open_windows), c.percentage);
    }
}

TEST(SystemInformationArithmetic, BarEndIsAlwaysEvenAndInsideTheTrough) {
    for (int n = 0; n <= 30; ++n) {
        SCOPED_TRACE(n);
        const int end = SystemInformationBarEnd(n);
        EXPECT_EQ(end % 2, 0);
        EXPECT_GE(end, 106);
        EXPECT_LE(end, 213);
    }
}

} // namespace
} // namespace korvex
