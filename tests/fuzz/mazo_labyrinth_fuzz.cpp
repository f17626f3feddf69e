// labyrint.dat: any bytes are a game whose walls lie inside the labyrinth's 20x20 squares and
// whose player stands on one of them facing one of the four directions; the file written for a
// game reads back as that game (but for a wall under the player, which the file cannot show: the
// player's square holds the direction digit), and reading and writing it again changes nothing.

#include "apps/mazo/mazo_labyrinth_file.h"
#include "tests/fuzz/fuzz_input.h"

using namespace korvex;

namespace {

bool InLabyrinth(int v) {
    return v >= 1 && v <= kLabyrinthSize;
}

bool SameWalls(const MazoGame& a, const MazoGame& b, const Player& except) {
    for (int x = Labyrinth::kFirst; x <= Labyrinth::kLast; ++x) {
        for (int y = Labyrinth::kFirst; y <= Labyrinth::kLast; ++y) {
            if ((x != except.x || y != except.y) &&
                a.labyrinth.IsWall(x, y) != b.labyrinth.IsWall(x, y)) {
                return false;
            }
        }
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const MazoGame game = ParseLabyrinthFile(fuzz::Text(data, size));
    bool walls_inside = true;
    for (int x = Labyrinth::kFirst; x <= Labyrinth::kLast; ++x) {
        for (int y = Labyrinth::kFirst; y <= Labyrinth::kLast; ++y) {
            walls_inside &= !game.labyrinth.IsWall(x, y) || (InLabyrinth(x) && InLabyrinth(y));
        }
    }
    fuzz::Require(walls_inside, "every wall lies inside the 20x20 squares");
    fuzz::Require(InLabyrinth(game.player.x) && InLabyrinth(game.player.y) && game.player.d >= 1 &&
                      game.player.d <= 4,
                  "the player stands inside the labyrinth facing a direction");

    const std::string file = FormatLabyrinthFile(game);
    fuzz::Require(file.size() == kLabyrinthSize * (kLabyrinthSize + 2),
                  "the file is twenty lines of twenty squares");
    const MazoGame again = ParseLabyrinthFile(file);
    fuzz::Require(again.player.x == game.player.x && again.player.y == game.player.y &&
                      again.player.d == game.player.d,
                  "the player survives the file");
    fuzz::Require(SameWalls(game, again, game.player), "the walls survive the file");
    fuzz::Require(FormatLabyrinthFile(again) == file, "a file read and written again is the same");
    return 0;
}
