#pragma once

// Random numbers uniform in [0, 1), seeded from the clock (seconds since midnight), so that runs
// with a virtual clock lay out the same boards.

#include <bit>
#include <cstdint>

namespace korvex {

class Random {
public:
    explicit Random(double seed) : m_state(std::bit_cast<uint64_t>(seed) ^ 0x9E3779B97F4A7C15ULL) {}

    // splitmix64: small, fast and well mixed, which is all a game board needs.
    double Next() {
        uint64_t z = Mix(m_state += 0x9E3779B97F4A7C15ULL);
        return static_cast<double>(z >> 11) * 0x1.0p-53;
    }

    // Mixes a new seed into the running state, as the platform's RANDOMIZE does, instead of
    // starting a sequence of its own: reseeding again and again from a clock that has not moved
    // on (a coarse host clock, a virtual clock that stands still) goes on with new numbers
    // rather than drawing the same ones every time.
    void Reseed(double seed) { m_state = Mix(m_state ^ std::bit_cast<uint64_t>(seed)); }

private:
    static uint64_t Mix(uint64_t z) {
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }

    uint64_t m_state;
};

} // namespace korvex
