/*
 * Checks that equal seeds give equal numbers in [0, 1) and that reseeding builds on the
 * generator's state instead of starting over.
 */
#include "common/random.h"

#include <gtest/gtest.h>

#include <set>

namespace korvex {
namespace {

TEST(Random, GivesTheSameNumbersForTheSameSeedInZeroToOne) {
    // A seed only 0.001 away must differ at every draw.
    Random first(43200.5), second(43200.5), other(43200.501);
    for (int i = 0; i < 1000; ++i) {
        double a = first.Next();
        EXPECT_EQ(a, second.Next());
        EXPECT_NE(a, other.Next());
        EXPECT_GE(a, 0.0);
        EXPECT_LT(a, 1.0);
    }
}

TEST(Random, ReseedingWithAClockThatStandsStillGoesOnWithNewNumbers) {
    Random random(43200.0);
    std::set<double> draws;
    for (int pair = 0; pair < 100; ++pair) {
        random.Reseed(43200.0);
        draws.insert(random.Next());
        draws.insert(random.Next());
    }
    // A set drops repeats, so 200 entries mean no number came twice.
    EXPECT_EQ(draws.size(), 200u);

    // Reseeding is still deterministic: the same seeds give the same numbers.
    Random again(43200.0), twin(43200.0);
    again.Reseed(7.0);
    twin.Reseed(7.0);
    EXPECT_EQ(again.Next(), twin.Next());
}

} // namespace
} // namespace korvex
