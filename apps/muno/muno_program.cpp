#include "apps/muno/muno_program.h"

#include "apps/muno/muno_board.h"
#include "apps/muno/muno_board_file.h"
#include "apps/muno/muno_drawing.h"
#include "common/hosting.h"
#include "common/random.h"
#include "common/screen.h"
#include "platform/dos/dos_file.h"
#include "platform/machine.h"

namespace korvex {

namespace {

constexpr std::string_view kGameOver = "munoover";

// The board is rewritten at every click, a scratch file: a power loss or a crash amid the write
// may take the last click, or the game, and MUNO INIT starts a new one.
void WriteBoard(Machine& machine, const MunoBoard& board) {
    WriteWholeFile(machine.Drives(), kMunoFile, FormatBoardFile(board), WholeFileWrite::Scratch)
        .OrRaise();
}

// A new game is seeded from the time of day, so that every game gets its own board.
void StartGame(Machine& machine) {
    Random random(machine.SecondsSinceMidnight());
    MunoBoard board = NewGame(random);
    WriteCursorFile(machine, Click{0, 0});
    WriteBoard(machine, board);
}

void PlayStep(Machine& machine, const Rect& area, Click click) {
    WriteAnswerFile(machine, "");
    MunoBoard board =
        ParseBoardFile(ReadWholeFile(machine.Drives(), kMunoFile).OrRaise()).OrRaise();
    bool lost = false;
    if (ClickOnBoard(click.x, click.y, area.x1, area.y1)) {
        lost = ApplyClick(board, CellAt(click.x, click.y, area.x1, area.y1));
    }
    Screen screen(machine);
    DrawBoard(screen, board, area.x1, area.y1);
    if (lost) {
        DrawBanner(screen, area.x1, area.y1, "Game Over");
        WriteAnswerFile(machine, kGameOver);
    }
    if (CountsSayWon(board)) {
        DrawBanner(screen, area.x1, area.y1, "You've won !");
        WriteAnswerFile(machine, kGameOver);
    }
    WriteBoard(machine, board);
}

} // namespace

int RunMuno(Machine& machine, std::string_view tail) {
    EnterApplicationScreen(machine);
    Rect area = ReadPosFile(machine);
    Click click = ReadCursorFile(machine);
    std::string word = CommandWord(tail);
    if (word == "INIT") {
        StartGame(machine);
    } else if (word == "DRAW") {
        PlayStep(machine, area, click);
    } else {
        RefuseWithoutServer(machine);
    }
    return 0;
}

} // namespace korvex
