#pragma once

// The server's state over an in-process headless machine, for unit tests of the desktop and
// window procedures: drive C: in a temporary folder (current at its root), the installer's
// colours, a virtual clock that stands still until a test sets it, and the pointer parked so
// that the pointer step draws nothing.

#include "common/screen.h"
#include "common/vector_font.h"
#include "platform/error.h"
#include "server/zul.h"
#include "tests/test_support.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace korvex::test {

using Video = std::array<uint8_t, kVideoBytes>;

class ZulState {
public:
    MachineFixture pc;
    Zul zul{*pc.machine};

    ZulState() {
        ClockState& clock = pc.machine->State().clock;
        clock.is_virtual = 1;
        clock.step_ms = 0;
        SetClock(12, 0, 0);
        zul.settings.WorkFolder = "C:\\";
        pc.machine->SetVideoMode(VideoMode::Graphics);
        ParkPointer();
    }

    void SetClock(int hours, int minutes, int seconds, int ms = 0) {
        pc.machine->State().clock.ms_since_midnight =
            ((hours * 60 + minutes) * 60 + seconds) * 1000LL + ms;
    }
    // The pointer counts as drawn where it is: the pointer step leaves the screen alone.
    void ParkPointer() {
        zul.pointer.OldX = zul.pointer.PointerX;
        zul.pointer.OldY = zul.pointer.PointerY;
        zul.pointer.Saved = false;
    }

    // A file on drive C:, given as its bytes.
    void WriteFile(const std::string& name, const std::string& bytes) const {
        pc.folder.Write("c/" + name, bytes);
    }
    std::string ReadFile(const std::string& name) const { return pc.folder.Read("c/" + name); }

    int Pixel(int x, int y) const { return pc.machine->VideoMemory()[y * kScreenWidth + x]; }
    Video Snapshot() const {
        Video copy;
        const auto video = pc.machine->VideoMemory();
        std::copy(video.begin(), video.end(), copy.begin());
        return copy;
    }
    void Clear(int colour) { zul.screen.FillBox(0, 0, kScreenRight, kScreenBottom, colour); }
};

// The pixels of one colour inside a rectangle, as (x, y) pairs in row order.
inline std::vector<std::pair<int, int>> PixelsOf(const Video& video, const Rect& area, int colour) {
    std::vector<std::pair<int, int>> found;
    for (int y = area.y1; y <= area.y2; ++y) {
        for (int x = area.x1; x <= area.x2; ++x) {
            if (video[y * kScreenWidth + x] == colour) {
                found.emplace_back(x, y);
            }
        }
    }
    return found;
}

// The pixels that drawing a text in a colour sets, on an otherwise empty screen.
inline std::vector<std::pair<int, int>> TextPixels(std::string_view text, int x, int y, int colour,
                                                   const Rect& area) {
    auto video = std::make_unique<Video>();
    video->fill(colour == 0 ? 255 : 0);
    Screen screen(*video);
    DrawText(screen, text, x, y, colour);
    return PixelsOf(*video, area, colour);
}

} // namespace korvex::test
