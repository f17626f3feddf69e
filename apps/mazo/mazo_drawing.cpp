/*
 * Turns the labyrinth's view pieces, its map and its caption into drawing calls on a Screen. A
 * piece of the view is looked up in a constant table of strokes, whose offsets run from 0 to 100
 * and are moved to the field's corner only while drawing. Nothing is remembered between calls.
 * DrawViewPiece and DrawCaption add to what is already there, so the caller has to blank the field
 * before a new picture.
 */
#include "apps/mazo/mazo_drawing.h"

#include "common/screen.h"
#include "common/vector_font.h"

#include <array>
#include <span>

namespace korvex {

namespace {

constexpr int kViewGreen = 10;
constexpr int kMapWall = 12;
constexpr int kMapPlayer = 11;

enum class Shape { Line, Box };

struct Stroke {
    Shape shape;
    int x1, y1, x2, y2;
};

struct PieceStrokes {
    ViewPiece piece;
    std::array<Stroke, 4> strokes;
    // Tells how many of the four slots are in use; the others are zeroed and would read as a line
    // from the corner to itself.
    size_t count;
};

constexpr Stroke LineOf(int x1, int y1, int x2, int y2) {
    return {Shape::Line, x1, y1, x2, y2};
}
constexpr Stroke BoxOf(int x1, int y1, int x2, int y2) {
    return {Shape::Box, x1, y1, x2, y2};
}

// The line drawing of every piece, as offsets from the field's corner.
constexpr PieceStrokes kPieces[] = {
    {ViewPiece::FrontWall1, {BoxOf(0, 0, 100, 100)}, 1},
    {ViewPiece::FrontWall2, {BoxOf(20, 20, 80, 80)}, 1},
    {ViewPiece::FrontWall3, {BoxOf(40, 40, 60, 60)}, 1},
    {ViewPiece::LeftWall1,
     {LineOf(0, 0, 20, 20), LineOf(0, 100, 20, 80), LineOf(20, 20, 20, 80), LineOf(0, 0, 0, 100)},
     4},
    {ViewPiece::RightWall1,
     {LineOf(100, 0, 80, 20), LineOf(100, 100, 80, 80), LineOf(100, 0, 100, 100),
      LineOf(80, 20, 80, 80)},
     4},
    {ViewPiece::LeftOpening1,
     {LineOf(0, 20, 20, 20), LineOf(0, 80, 20, 80), LineOf(20, 20, 20, 80)},
     3},
    {ViewPiece::RightOpening1,
     {LineOf(100, 20, 80, 20), LineOf(100, 80, 80, 80), LineOf(80, 20, 80, 80)},
     3},
    {ViewPiece::LeftWall2,
     {LineOf(20, 20, 40, 40), LineOf(20, 80, 40, 60), LineOf(20, 20, 20, 80),
      LineOf(40, 40, 40, 60)},
     4},
    {ViewPiece::RightWall2,
     {LineOf(80, 20, 60, 40), LineOf(80, 80, 60, 60), LineOf(80, 20, 80, 80),
      LineOf(60, 40, 60, 60)},
     4},
    {ViewPiece::LeftOpening2, {BoxOf(20, 40, 40, 60)}, 1},
    {ViewPiece::RightOpening2, {BoxOf(60, 40, 80, 60)}, 1},
};

} // namespace

void DrawViewPiece(Screen& screen, ViewPiece piece, int x1, int y1) {
    // Each piece has one entry, so going on after a match draws nothing twice; a piece without an
    // entry would draw nothing.
    for (const PieceStrokes& entry : kPieces) {
        if (entry.piece != piece) {
            continue;
        }
        for (const Stroke& s : std::span(entry.strokes).first(entry.count)) {
            if (s.shape == Shape::Box) {
                // With the corner at (10, 30), FrontWall2 becomes a box from (30, 50) to (90,
                // 110).
                screen.Box(x1 + s.x1, y1 + s.y1, x1 + s.x2, y1 + s.y2, kViewGreen, Fill::No);
            } else {
                screen.Line(x1 + s.x1, y1 + s.y1, x1 + s.x2, y1 + s.y2, kViewGreen);
            }
        }
    }
}

void DrawMap(Screen& screen, const Labyrinth& labyrinth, const Player& player, int x1, int y1) {
    for (int i = 1; i <= kLabyrinthSize + 1; ++i) {
        for (int j = 1; j <= kLabyrinthSize + 1; ++j) {
            int colour = labyrinth.IsWall(i, j) ? kMapWall : 0;
            // Tested after the wall, so the player's colour wins on whatever square the player
            // stands.
            if (i == player.x && j == player.y) {
                colour = kMapPlayer;
            }
            screen.SetPoint(x1 + 40 + i, y1 + 40 + j, colour);
        }
    }
}

void DrawCaption(Screen& screen, std::string_view text, int x1, int y1) {
    // The two texts overlap, one pixel apart, so the shadow has to be drawn first to stay
    // underneath.
    DrawText(screen, text, x1 + 2, y1 + 103, 8);
    DrawText(screen, text, x1 + 1, y1 + 102, 11);
}

} // namespace korvex
