#include "apps/mazo/mazo_labyrinth.h"

#include "common/random.h"

namespace korvex {

namespace {

int Draw(Random& random, int choices) {
    return static_cast<int>(random.Next() * choices) + 1;
}

bool InRect(Click click, int x1, int y1, int x2, int y2) {
    return click.x >= x1 && click.x <= x2 && click.y >= y1 && click.y <= y2;
}

// A direction of 0 or less becomes 4, one above 4 becomes 1: so turning wraps around.
int HeldToDirections(int d) {
    return d <= 0 ? 4 : (d > 4 ? 1 : d);
}

// The squares of the view: k squares ahead, and one to the side of that.
class Sight {
public:
    Sight(const Labyrinth& labyrinth, const Player& player)
        : m_labyrinth(labyrinth), m_player(player), m_ahead(StepOf(player.d)),
          m_left(StepOf(HeldToDirections(player.d - 1))),
          m_right(StepOf(HeldToDirections(player.d + 1))) {}

    bool Ahead(int k) const { return WallAt(k, {0, 0}); }
    bool Left(int k) const { return WallAt(k, m_left); }
    bool Right(int k) const { return WallAt(k, m_right); }

private:
    bool WallAt(int k, StepVector side) const {
        return m_labyrinth.IsWall(m_player.x + k * m_ahead.dx + side.dx,
                                  m_player.y + k * m_ahead.dy + side.dy);
    }

    const Labyrinth& m_labyrinth;
    Player m_player;
    StepVector m_ahead, m_left, m_right;
};

// One side at one depth: a wall beside the square ahead, or else the opening of a side corridor
// whose far wall stands one square further on.
void AddSide(std::vector<ViewPiece>& pieces, bool wall_beside, bool wall_beyond, ViewPiece wall,
             ViewPiece opening) {
    if (wall_beside) {
        pieces.push_back(wall);
    } else if (wall_beyond) {
        pieces.push_back(opening);
    }
}

} // namespace

StepVector StepOf(int d) {
    switch (d) {
    case 1:
        return {-1, 0};
    case 2:
        return {0, 1};
    case 3:
        return {1, 0};
    case 4:
        return {0, -1};
    default:
        return {};
    }
}

// The generator is reseeded before every pair of draws, as the game has always done; the reseed
// mixes the reading into the running state, so a clock that reads the same for many pairs (which
// a build of a few microseconds meets with any clock) does not make every pair alike.
Labyrinth BuildLabyrinth(Random& random, const std::function<double()>& seconds_since_midnight) {
    Labyrinth labyrinth;
    for (int x = 1; x <= kLabyrinthSize; ++x) {
        for (int y = 1; y <= kLabyrinthSize - 1; y += 2) {
            random.Reseed(seconds_since_midnight());
            int a = Draw(random, 4);
            int b = Draw(random, 5);
            if (a == 1) {
                labyrinth.Set(x, y, 1);
            }
            if (b == 1) {
                labyrinth.Set(y, x, 1);
            }
        }
    }
    for (int i = 1; i <= kLabyrinthSize; ++i) {
        labyrinth.Set(i, 1, 1);
        labyrinth.Set(i, kLabyrinthSize, 1);
        labyrinth.Set(1, i, 1);
        labyrinth.Set(kLabyrinthSize, i, 1);
    }
    return labyrinth;
}

Command CommandAt(Click click, int x1, int y1) {
    struct Area {
        int x1, y1, x2, y2;
        Command command;
    };
    static constexpr Area kAreas[] = {
        {25, 0, 75, 25, Command::Forward},  {25, 75, 75, 100, Command::Back},
        {0, 25, 25, 75, Command::TurnLeft}, {75, 25, 100, 75, Command::TurnRight},
        {26, 26, 74, 74, Command::Map},
    };
    Command command = Command::None;
    for (const Area& area : kAreas) {
        if (InRect(click, x1 + area.x1, y1 + area.y1, x1 + area.x2, y1 + area.y2)) {
            command = area.command;
        }
    }
    return command;
}

void ApplyCommand(const Labyrinth& labyrinth, Player& player, Command command) {
    if (command == Command::TurnLeft) {
        player.d -= 1;
    } else if (command == Command::TurnRight) {
        player.d += 1;
    }
    player.d = HeldToDirections(player.d);
    StepVector step = StepOf(player.d);
    if (command == Command::Forward && !labyrinth.IsWall(player.x + step.dx, player.y + step.dy)) {
        player.x += step.dx;
        player.y += step.dy;
    } else if (command == Command::Back &&
               !labyrinth.IsWall(player.x - step.dx, player.y - step.dy)) {
        player.x -= step.dx;
        player.y -= step.dy;
    }
}

std::vector<ViewPiece> ViewPieces(const Labyrinth& labyrinth, const Player& player) {
    Sight sight(labyrinth, player);
    if (sight.Ahead(1)) {
        return {ViewPiece::FrontWall1};
    }
    std::vector<ViewPiece> pieces;
    AddSide(pieces, sight.Left(1), sight.Left(2), ViewPiece::LeftWall1, ViewPiece::LeftOpening1);
    AddSide(pieces, sight.Right(1), sight.Right(2), ViewPiece::RightWall1,
            ViewPiece::RightOpening1);
    if (sight.Ahead(2)) {
        pieces.push_back(ViewPiece::FrontWall2);
        return pieces;
    }
    AddSide(pieces, sight.Left(2), sight.Left(3), ViewPiece::LeftWall2, ViewPiece::LeftOpening2);
    AddSide(pieces, sight.Right(2), sight.Right(3), ViewPiece::RightWall2,
            ViewPiece::RightOpening2);
    if (sight.Ahead(3)) {
        pieces.push_back(ViewPiece::FrontWall3);
    }
    return pieces;
}

std::string Caption(const Player& player, Command command) {
    if (command == Command::Map) {
        return "Karte";
    }
    return "Planquadrat: (" + std::to_string(player.x) + "/" + std::to_string(player.y) + ")";
}

} // namespace korvex
