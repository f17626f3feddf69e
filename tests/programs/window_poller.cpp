// A program that polls as the system's main loops do (a key, the mouse, the clock, over and
// over), for the window display's test and benchmark. In mode 13h it draws a pattern and marks
// the pointer's pixel in white; while buttons are down it leaves a 3x3 block there (left red,
// right green, both yellow). Keys are logged to keys.log in the current folder, one decimal code
// a line (an extended key as 256 times its scan code), and some of them act:
//   q  ends the program          w  sets the position to (160, 100) (function 4)
//   r  limits the ranges to x 40-279, y 30-169
//   t  goes to text mode with some text and the driver's cursor shown
//   s  plays the click sound in the foreground, then logs "played N" with the speaker's count
//   c  runs this program again as a child ("E:\POLLER CHILD": the test mounts this program's
//      folder as E:) and logs "child ended N" with its exit code when it is back
// The child draws a bar in colour 4 over the top ten rows, then polls as its parent does; it
// logs its keys as "child N" and ends at q.

#include "platform/machine.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace korvex {
namespace {

constexpr uint8_t kMarkColour = 15;

struct PollerState {
    bool child = false;
    bool text_mode = false;
    int x = -1, y = -1;
    uint8_t under = 0; // the pixel the mark covers
};

uint8_t PatternColour(int x, int y) {
    return static_cast<uint8_t>(32 + (x / 4 + (y / 4) * 7) % 180);
}

void DrawPattern(Machine& machine) {
    auto video = machine.VideoMemory();
    for (int y = 0; y < kScreenHeight; ++y) {
        for (int x = 0; x < kScreenWidth; ++x) {
            video[y * kScreenWidth + x] = PatternColour(x, y);
        }
    }
}

void Log(const std::string& line) {
    if (FILE* log = std::fopen("keys.log", "a")) {
        std::fprintf(log, "%s\n", line.c_str());
        std::fclose(log);
    }
}

void Mouse(Machine& machine, uint16_t function, uint16_t cx, uint16_t dx) {
    MouseRegisters registers{function, 0, cx, dx};
    machine.MouseInterrupt(registers);
}

void EnterText(Machine& machine, PollerState& state) {
    machine.SetVideoMode(VideoMode::Text);
    machine.PrintAt(3, 5, "KORVEX window test", 14, 1);
    machine.PrintAt(5, 5, "\x84\x94\x81\xE1 \xDB\xB1\xC9\xCD\xBB", 10, 4);
    machine.State().text.cursor_visible = 0; // its blinking would make two captures differ
    Mouse(machine, 1, 0, 0);
    state.text_mode = true;
}

void DrawChildBar(Machine& machine) {
    auto video = machine.VideoMemory();
    std::fill(video.begin(), video.begin() + 10 * kScreenWidth, uint8_t{4});
}

// False when the program should end.
bool HandleKey(Machine& machine, PollerState& state, const std::string& key) {
    int code = key.size() == 2 ? 256 * static_cast<uint8_t>(key[1]) : static_cast<uint8_t>(key[0]);
    Log((state.child ? "child " : "") + std::to_string(code));
    if (state.child) {
        return key != "q";
    }
    switch (key.size() == 1 ? key[0] : '\0') {
    case 'q':
        return false;
    case 'w':
        Mouse(machine, 4, 160, 100);
        break;
    case 'r':
        Mouse(machine, 7, 40, 279);
        Mouse(machine, 8, 30, 169);
        break;
    case 't':
        EnterText(machine, state);
        break;
    case 's':
        machine.Play("msmfo0l64t255cdc");
        Log("played " + std::to_string(machine.State().speaker.played.load()));
        break;
    case 'c':
        Log("child ended " + std::to_string(machine.RunCommandLine("E:\\POLLER CHILD")));
        break;
    default:
        break;
    }
    return true;
}

void Block(Machine& machine, int x, int y, uint8_t colour) {
    auto video = machine.VideoMemory();
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            if (x + dx >= 0 && x + dx < kScreenWidth && y + dy >= 0 && y + dy < kScreenHeight) {
                video[(y + dy) * kScreenWidth + x + dx] = colour;
            }
        }
    }
}

void TrackPointer(Machine& machine, PollerState& state) {
    MouseRegisters registers{3, 0, 0, 0};
    machine.MouseInterrupt(registers);
    int x = registers.cx;
    int y = registers.dx;
    if (state.text_mode || x >= kScreenWidth || y >= kScreenHeight) {
        return;
    }
    auto video = machine.VideoMemory();
    if (x == state.x && y == state.y && registers.bx == 0) {
        return;
    }
    if (state.x >= 0) {
        video[state.y * kScreenWidth + state.x] = state.under;
    }
    constexpr uint8_t kButtonColours[] = {0, 12, 10, 14};
    if (registers.bx != 0) {
        Block(machine, x, y, kButtonColours[registers.bx & 3]);
    }
    state.x = x;
    state.y = y;
    state.under = video[y * kScreenWidth + x];
    video[y * kScreenWidth + x] = kMarkColour;
}

int Poller(Machine& machine, std::string_view tail) {
    PollerState state;
    state.child = tail.find("CHILD") != std::string_view::npos;
    machine.SetVideoMode(VideoMode::Graphics);
    if (state.child) {
        DrawChildBar(machine);
    } else {
        DrawPattern(machine);
    }
    for (;;) {
        std::string key = machine.ReadKey();
        if (!key.empty() && !HandleKey(machine, state, key)) {
            return 0;
        }
        TrackPointer(machine, state);
        machine.TimeOfDay();
    }
}

} // namespace
} // namespace korvex

int main(int argc, char** argv) {
    return korvex::RunProgram(argc, argv, korvex::Poller);
}
