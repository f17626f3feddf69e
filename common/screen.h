#pragma once

// The screen services of the graphics screen (320x200, 256 colours), as the programs use them:
// points, solid lines, boxes, circles, flood fill, save and restore of a rectangle and the
// clipping viewport. Coordinates are absolute screen pixels; every drawing is clipped to the
// viewport, which is the whole screen unless set. This is the one drawing primitive of the
// system: the font, the desktop, the hosted applications all draw through it.

#include "platform/console/console_layout.h"

#include <cstdint>
#include <span>
#include <vector>

namespace korvex {

class Machine;

inline constexpr int kScreenRight = kScreenWidth - 1;   // 319
inline constexpr int kScreenBottom = kScreenHeight - 1; // 199

struct Rect {
    int x1, y1, x2, y2; // corners included
};

enum class Fill { No, Yes };

// A saved pixel block in a buffer of 16-bit words that the caller reserves: the first word holds
// the width, the second the height, then the pixels two to a word. A block that does not fit the
// buffer's capacity is refused with error 5, never written past it.
class SaveBuffer {
public:
    explicit SaveBuffer(size_t capacity_words) : m_words(capacity_words, 0) {}
    size_t CapacityWords() const { return m_words.size(); }
    int Width() const { return m_words.size() >= 2 ? m_words[0] : 0; }
    int Height() const { return m_words.size() >= 2 ? m_words[1] : 0; }
    std::vector<uint16_t>& Words() { return m_words; }
    const std::vector<uint16_t>& Words() const { return m_words; }

private:
    std::vector<uint16_t> m_words;
};

// Colours are palette numbers; only the low byte of a colour argument reaches video memory, as on
// the VGA's 8-bit pixels.
class Screen {
public:
    explicit Screen(std::span<uint8_t, kVideoBytes> video) : m_video(video) {}
    explicit Screen(Machine& machine);

    void SetPoint(int x, int y, int colour);
    int Point(int x, int y) const; // colour at a pixel, -1 off the screen
    // A solid line; the pixels follow one rule whichever end comes first.
    void Line(int x1, int y1, int x2, int y2, int colour);
    // Box outline or filled box between two corners given in either order.
    void Box(int x1, int y1, int x2, int y2, int colour, Fill fill);
    void FillBox(int x1, int y1, int x2, int y2, int colour) {
        Box(x1, y1, x2, y2, colour, Fill::Yes);
    }
    // The midpoint circle with aspect 1; a radius of 0 is one pixel, a negative one draws nothing.
    void Circle(int cx, int cy, int radius, int colour);
    // Flood fill of the 4-connected area around a point that holds no pixel of the border
    // colour, within the viewport. Nothing happens when the point is outside the viewport or
    // already has the border colour.
    void Paint(int x, int y, int fill_colour, int border_colour);
    void Paint(int x, int y, int fill_colour) { Paint(x, y, fill_colour, fill_colour); }
    // Save (x1, y1)-(x2, y2) into the buffer; restore it with its top-left corner at (x, y).
    // Both raise error 5 for a rectangle that leaves the screen or does not fit the buffer, and
    // then change nothing. Save reads the screen whatever the viewport; Restore, like all
    // drawing, writes only the pixels inside the viewport.
    void Save(int x1, int y1, int x2, int y2, SaveBuffer& buffer) const;
    void Restore(int x, int y, const SaveBuffer& buffer);
    // Clipping only: coordinates stay absolute. Corners in either order, clamped to the screen.
    void SetViewport(int x1, int y1, int x2, int y2);
    void ResetViewport();
    Rect Viewport() const { return m_view; }
    std::span<uint8_t, kVideoBytes> Pixels() { return m_video; }

    // Words a saved block of this size needs.
    static size_t WordsFor(int width, int height);

private:
    // Runs of pixels along one row or one column, ends in either order, clipped to the viewport.
    void RowRun(int y, int x1, int x2, uint8_t colour);
    void ColumnRun(int x, int y1, int y2, uint8_t colour);
    void FilledRect(int x1, int y1, int x2, int y2, uint8_t colour);
    bool InView(int64_t x, int64_t y) const {
        return x >= m_view.x1 && x <= m_view.x2 && y >= m_view.y1 && y <= m_view.y2;
    }
    void PutClipped(int64_t x, int64_t y, uint8_t colour) {
        if (InView(x, y)) {
            m_video[static_cast<size_t>(y) * kScreenWidth + static_cast<size_t>(x)] = colour;
        }
    }

    std::span<uint8_t, kVideoBytes> m_video;
    Rect m_view{0, 0, kScreenRight, kScreenBottom};
};

} // namespace korvex
