/*
 * Converts a game to the text of labyrint.dat and back. Both directions take the line as the
 * column x and the position in the line as the row y, so a change to one needs the same change in
 * the other.
 */
#include "apps/mazo/mazo_labyrinth_file.h"

#include "platform/dos/dos_file.h"

namespace korvex {

namespace {

char SquareCharacter(const MazoGame& game, int x, int y) {
    // The digit replaces the square's own character, so a wall under the player would be read back
    // as free.
    if (game.player.x == x && game.player.y == y) {
        return static_cast<char>('0' + game.player.d);
    }
    return game.labyrinth.IsWall(x, y) ? '*' : ' ';
}

} // namespace

std::string FormatLabyrinthFile(const MazoGame& game) {
    std::string text;
    for (int x = 1; x <= kLabyrinthSize; ++x) {
        for (int y = 1; y <= kLabyrinthSize; ++y) {
            text += SquareCharacter(game, x, y);
        }
        text += "\r\n";
    }
    return text;
}

MazoGame ParseLabyrinthFile(std::string_view bytes) {
    MazoGame game;
    auto lines = SplitLines(bytes);
    for (size_t k = 0; k < lines.size() && k < kLabyrinthSize; ++k) {
        const int x = static_cast<int>(k) + 1;
        std::string_view line = lines[k];
        for (size_t i = 0; i < line.size() && i < kLabyrinthSize; ++i) {
            const int y = static_cast<int>(i) + 1;
            game.labyrinth.Set(x, y, line[i] == '*' ? 1 : 0);
            if (line[i] >= '1' && line[i] <= '4') {
                // A "3" as third character of the third line gives the player {3, 3, 3}.
                game.player = {x, y, line[i] - '0'};
            }
        }
    }
    return game;
}

} // namespace korvex
