#pragma once

// The labyrinth of 20x20 squares, the player in it, and the rules of one step: which command a
// click selects, turning and stepping, and which pieces of the corridor the view shows.

#include "common/hosting.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace korvex {

class Random;

inline constexpr int kLabyrinthSize = 20;

// Squares indexed by column x and row y; the labyrinth is 1 to 20, and the table reaches from -2
// to 100 so that every square the view and the map look at exists and holds 0 unless set.
class Labyrinth {
public:
    static constexpr int kFirst = -2;
    static constexpr int kLast = 100;

    // A square outside the table (the view of a player who left a labyrinth without a border)
    // counts as free.
    bool IsWall(int x, int y) const { return InTable(x, y) && At(x, y) == 1; }
    void Set(int x, int y, int value) {
        if (InTable(x, y)) {
            At(x, y) = static_cast<int16_t>(value);
        }
    }

private:
    static bool InTable(int x, int y) {
        return x >= kFirst && x <= kLast && y >= kFirst && y <= kLast;
    }
    int16_t& At(int x, int y) { return m_squares[x - kFirst][y - kFirst]; }
    const int16_t& At(int x, int y) const { return m_squares[x - kFirst][y - kFirst]; }

    std::array<std::array<int16_t, kLast - kFirst + 1>, kLast - kFirst + 1> m_squares{};
};

// Direction d: 1 west (-1, 0), 2 south (0, +1), 3 east (+1, 0), 4 north (0, -1).
struct Player {
    int x = 0, y = 0, d = 0;
};

inline constexpr Player kStartPlayer{3, 3, 3};

struct StepVector {
    int dx = 0, dy = 0;
};

// The step vector of a direction; (0, 0) for a number that is no direction.
StepVector StepOf(int d);

// A new labyrinth: for x = 1 to 20 and the odd y, reseeds the generator from the time of day,
// then a wall at (x, y) with probability 1/4 and one at (y, x) with probability 1/5; then the
// border of walls.
Labyrinth BuildLabyrinth(Random& random, const std::function<double()>& seconds_since_midnight);

// What a click selects. The arrow keys' extended codes (0 and "H", "P", "K", "M") name the four
// moves where the commands are spoken of as text.
enum class Command { None, Forward, Back, TurnLeft, TurnRight, Map };

// The five rectangles of the field (edges included), tested in order; on a shared edge the
// later one wins.
Command CommandAt(Click click, int x1, int y1);

// Turning, then the direction held to 1 to 4, then a step forward or back unless a wall is there.
void ApplyCommand(const Labyrinth& labyrinth, Player& player, Command command);

// The pieces of the corridor's line drawing, named by side and depth (1 the nearest).
enum class ViewPiece {
    FrontWall1,
    FrontWall2,
    FrontWall3,
    LeftWall1,
    RightWall1,
    LeftOpening1,
    RightOpening1,
    LeftWall2,
    RightWall2,
    LeftOpening2,
    RightOpening2,
};

// The pieces the view draws, in the order they are decided.
std::vector<ViewPiece> ViewPieces(const Labyrinth& labyrinth, const Player& player);

// "Planquadrat: (x/y)", or "Karte" when the map is shown.
std::string Caption(const Player& player, Command command);

} // namespace korvex
