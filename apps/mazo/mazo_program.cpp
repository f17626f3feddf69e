/*
 * Carries out one command of the labyrinth game per run, with labyrint.dat holding the game
 * between runs. INIT writes a fresh game without drawing it. DRAW loads the game, applies the
 * click, paints the result and stores it again, so it needs a file written earlier.
 */
#include "apps/mazo/mazo_program.h"

#include "apps/mazo/mazo_drawing.h"
#include "apps/mazo/mazo_labyrinth.h"
#include "apps/mazo/mazo_labyrinth_file.h"
#include "common/hosting.h"
#include "common/random.h"
#include "common/screen.h"
#include "platform/dos/dos_file.h"
#include "platform/machine.h"

namespace korvex {

namespace {

// Rewritten at every click, as the other games' state files are: in place, without a flush.
void WriteLabyrinth(Machine& machine, const MazoGame& game) {
    WriteWholeFile(machine.Drives(), kLabyrinthFile, FormatLabyrinthFile(game),
                   WholeFileWrite::Scratch)
        .OrRaise();
}

void NewLabyrinth(Machine& machine, Random& random) {
    MazoGame game;
    // The clock is passed as a function because BuildLabyrinth reads it again before every pair of
    // draws.
    game.labyrinth = BuildLabyrinth(random, [&machine] { return machine.SecondsSinceMidnight(); });
    game.player = kStartPlayer;
    WriteLabyrinth(machine, game);
}

void DrawView(Screen& screen, const MazoGame& game, int x1, int y1) {
    for (ViewPiece piece : ViewPieces(game.labyrinth, game.player)) {
        DrawViewPiece(screen, piece, x1, y1);
    }
}

// A missing labyrint.dat stops the run with error 53, before anything is drawn.
void PlayStep(Machine& machine, const Rect& area, Click click) {
    MazoGame game = ParseLabyrinthFile(ReadWholeFile(machine.Drives(), kLabyrinthFile).OrRaise());
    Command command = CommandAt(click, area.x1, area.y1);
    // Applied before any drawing, so the view and the caption already show the new square and
    // direction.
    ApplyCommand(game.labyrinth, game.player, command);
    Screen screen(machine);
    // The view consists of outlines only, so lines of the previous step would show through without
    // this.
    screen.FillBox(area.x1, area.y1, area.x2, area.y2, 0);
    if (command == Command::Map) {
        DrawMap(screen, game.labyrinth, game.player, area.x1, area.y1);
    }
    DrawCaption(screen, Caption(game.player, command), area.x1, area.y1);
    // Drawn for the Map command too, over the map: FrontWall3 spans 40 to 60, where the map's
    // pixels lie at 41 to 61.
    DrawView(screen, game, area.x1, area.y1);
    WriteLabyrinth(machine, game);
}

} // namespace

int RunMazo(Machine& machine, std::string_view tail) {
    EnterApplicationScreen(machine);
    Random random(machine.SecondsSinceMidnight());
    Rect area = ReadPosFile(machine);
    Click click = ReadCursorFile(machine);
    std::string word = CommandWord(tail);
    if (word == "INIT") {
        NewLabyrinth(machine, random);
    } else if (word == "DRAW") {
        PlayStep(machine, area, click);
    } else {
        RefuseWithoutServer(machine);
    }
    return 0;
}

} // namespace korvex
