#include "common/screen.h"

#include "platform/error.h"
#include "platform/machine.h"

#include <algorithm>
#include <bitset>
#include <cmath>
#include <cstring>
#include <utility>

namespace korvex {

namespace {

// Products of two coordinate differences need up to 66 bits.
__extension__ using Wide = unsigned __int128;

uint8_t Byte(int colour) {
    return static_cast<uint8_t>(colour & 0xFF);
}

// A closed range of integers; empty when lo > hi.
struct Range {
    int64_t lo, hi;
};

Range Intersect(Range a, Range b) {
    return {std::max(a.lo, b.lo), std::min(a.hi, b.hi)};
}

// The steps j of a walk start + sign * j whose position lies in [lo, hi].
Range StepsInside(int64_t start, int sign, int64_t lo, int64_t hi) {
    return sign > 0 ? Range{lo - start, hi - start} : Range{start - hi, start - lo};
}

// How far along the minor axis the j-th pixel of a line lies: floor(j * minor / major + 3/4),
// exact in integers as floor((4 * j * minor + 3 * major) / (4 * major)).
int64_t MinorOffset(int64_t j, int64_t minor, int64_t major) {
    const Wide numerator = 4 * Wide(j) * Wide(minor) + 3 * Wide(major);
    return static_cast<int64_t>(numerator / (4 * Wide(major)));
}

uint64_t SquareRoot(uint64_t n) {
    auto root = static_cast<uint64_t>(std::sqrt(static_cast<long double>(n)));
    while (root * root > n) {
        --root;
    }
    while (root < 0xFFFFFFFFu && (root + 1) * (root + 1) <= n) {
        ++root;
    }
    return root;
}

// The y of the circle's pixel in column x of the octant 0 <= x <= y: the midpoint rule keeps the
// largest y whose midpoint y - 1/2 lies inside the circle, (2y - 1)^2 < 4 (r^2 - x^2). The two
// sides never meet (odd square against a multiple of 4), so there are no ties to break.
int64_t CircleRow(int64_t x, int64_t radius) {
    const uint64_t bound = 4 * (uint64_t(radius) * uint64_t(radius) - uint64_t(x) * uint64_t(x));
    if (bound <= 1) {
        return 0;
    }
    uint64_t odd = SquareRoot(bound - 1);
    if (odd % 2 == 0) {
        --odd;
    }
    return static_cast<int64_t>((odd + 1) / 2);
}

void RaiseIllegalFunctionCall() {
    throw RunTimeError(ErrorCode::IllegalFunctionCall);
}

bool OnScreen(int64_t x1, int64_t y1, int64_t x2, int64_t y2) {
    return x1 >= 0 && y1 >= 0 && x2 <= kScreenRight && y2 <= kScreenBottom;
}

} // namespace

Screen::Screen(Machine& machine) : Screen(machine.VideoMemory()) {}

void Screen::SetPoint(int x, int y, int colour) {
    PutClipped(x, y, Byte(colour));
}

int Screen::Point(int x, int y) const {
    if (x < 0 || x > kScreenRight || y < 0 || y > kScreenBottom) {
        return -1;
    }
    return m_video[static_cast<size_t>(y) * kScreenWidth + static_cast<size_t>(x)];
}

void Screen::RowRun(int y, int x1, int x2, uint8_t colour) {
    if (y < m_view.y1 || y > m_view.y2) {
        return;
    }
    const int left = std::max(std::min(x1, x2), m_view.x1);
    const int right = std::min(std::max(x1, x2), m_view.x2);
    if (left <= right) {
        std::memset(&m_video[static_cast<size_t>(y) * kScreenWidth + left], colour,
                    static_cast<size_t>(right - left + 1));
    }
}

void Screen::ColumnRun(int x, int y1, int y2, uint8_t colour) {
    if (x < m_view.x1 || x > m_view.x2) {
        return;
    }
    const int top = std::max(std::min(y1, y2), m_view.y1);
    const int bottom = std::min(std::max(y1, y2), m_view.y2);
    for (int y = top; y <= bottom; ++y) {
        m_video[static_cast<size_t>(y) * kScreenWidth + x] = colour;
    }
}

// The line is walked from its left end; only the steps whose major coordinate lies inside the
// viewport are visited, so a line of any length costs at most one screen's width or height.
void Screen::Line(int x1, int y1, int x2, int y2, int colour) {
    const uint8_t c = Byte(colour);
    if (y1 == y2) {
        return RowRun(y1, x1, x2, c);
    }
    if (x1 == x2) {
        return ColumnRun(x1, y1, y2, c);
    }
    if (x2 < x1) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    const int64_t width = int64_t(x2) - x1;
    const int64_t height = std::abs(int64_t(y2) - y1);
    const int sign_y = y2 > y1 ? 1 : -1;
    if (height >= width) {
        const Range steps = Intersect(StepsInside(y1, sign_y, m_view.y1, m_view.y2), {0, height});
        for (int64_t j = steps.lo; j <= steps.hi; ++j) {
            PutClipped(x1 + MinorOffset(j, width, height), y1 + sign_y * j, c);
        }
    } else {
        const Range steps = Intersect(StepsInside(x1, 1, m_view.x1, m_view.x2), {0, width});
        for (int64_t j = steps.lo; j <= steps.hi; ++j) {
            PutClipped(x1 + j, y1 + sign_y * MinorOffset(j, height, width), c);
        }
    }
}

void Screen::Box(int x1, int y1, int x2, int y2, int colour, Fill fill) {
    const uint8_t c = Byte(colour);
    if (fill == Fill::Yes) {
        return FilledRect(x1, y1, x2, y2, c);
    }
    RowRun(y1, x1, x2, c);
    RowRun(y2, x1, x2, c);
    ColumnRun(x1, y1, y2, c);
    ColumnRun(x2, y1, y2, c);
}

// Rows of the clipped rectangle are filled with one memset each; rows that span the whole screen
// lie one after another in memory and take a single one together.
void Screen::FilledRect(int x1, int y1, int x2, int y2, uint8_t colour) {
    const int left = std::max(std::min(x1, x2), m_view.x1);
    const int right = std::min(std::max(x1, x2), m_view.x2);
    const int top = std::max(std::min(y1, y2), m_view.y1);
    const int bottom = std::min(std::max(y1, y2), m_view.y2);
    if (left > right || top > bottom) {
        return;
    }
    const auto width = static_cast<size_t>(right - left + 1);
    const auto start = [&](int y) {
        return &m_video[static_cast<size_t>(y) * kScreenWidth + left];
    };
    if (width == kScreenWidth) {
        std::memset(start(top), colour, width * static_cast<size_t>(bottom - top + 1));
        return;
    }
    for (int y = top; y <= bottom; ++y) {
        std::memset(start(y), colour, width);
    }
}

// Each column x of the first octant gives eight pixels by symmetry. Only the columns x for which
// one of them can fall into the viewport are visited: cx +- x inside its columns, or cy +- x
// inside its rows. That bounds the work by the viewport, whatever the radius.
void Screen::Circle(int cx, int cy, int radius, int colour) {
    if (radius < 0) {
        return;
    }
    const uint8_t c = Byte(colour);
    const Range all{0, radius};
    const Range candidates[] = {
        Intersect(StepsInside(cx, 1, m_view.x1, m_view.x2), all),
        Intersect(StepsInside(cx, -1, m_view.x1, m_view.x2), all),
        Intersect(StepsInside(cy, 1, m_view.y1, m_view.y2), all),
        Intersect(StepsInside(cy, -1, m_view.y1, m_view.y2), all),
    };
    for (const Range& range : candidates) {
        for (int64_t x = range.lo; x <= range.hi; ++x) {
            const int64_t y = CircleRow(x, radius);
            if (x > y) {
                continue;
            }
            for (const auto& [a, b] : {std::pair{x, y}, std::pair{y, x}}) {
                PutClipped(cx + a, cy + b, c);
                PutClipped(cx - a, cy + b, c);
                PutClipped(cx + a, cy - b, c);
                PutClipped(cx - a, cy - b, c);
            }
        }
    }
}

namespace {

// Scan-line flood fill. Every pixel is filled at most once (the done set), so it ends on any
// picture, also when the fill colour differs from the border colour and already lies inside the
// area; the work list is an explicit stack, not recursion.
class FloodFill {
public:
    FloodFill(std::span<uint8_t, kVideoBytes> video, Rect view, uint8_t fill, uint8_t border)
        : m_video(video), m_view(view), m_fill(fill), m_border(border) {}

    void Run(int x, int y) {
        m_seeds.push_back({x, y});
        while (!m_seeds.empty()) {
            const auto [sx, sy] = m_seeds.back();
            m_seeds.pop_back();
            if (Open(sx, sy)) {
                FillRun(sx, sy);
            }
        }
    }

private:
    static size_t Index(int x, int y) { return static_cast<size_t>(y) * kScreenWidth + x; }
    bool Open(int x, int y) const {
        return !m_done[Index(x, y)] && m_video[Index(x, y)] != m_border;
    }

    void FillRun(int x, int y) {
        int left = x;
        while (left > m_view.x1 && Open(left - 1, y)) {
            --left;
        }
        int right = x;
        while (right < m_view.x2 && Open(right + 1, y)) {
            ++right;
        }
        for (int i = left; i <= right; ++i) {
            m_video[Index(i, y)] = m_fill;
            m_done[Index(i, y)] = true;
        }
        for (const int row : {y - 1, y + 1}) {
            if (row >= m_view.y1 && row <= m_view.y2) {
                SeedRow(row, left, right);
            }
        }
    }

    // One seed for each open stretch of the row between left and right.
    void SeedRow(int y, int left, int right) {
        bool in_stretch = false;
        for (int i = left; i <= right; ++i) {
            const bool open = Open(i, y);
            if (open && !in_stretch) {
                m_seeds.push_back({i, y});
            }
            in_stretch = open;
        }
    }

    std::span<uint8_t, kVideoBytes> m_video;
    Rect m_view;
    uint8_t m_fill, m_border;
    std::bitset<kVideoBytes> m_done;
    std::vector<std::pair<int, int>> m_seeds;
};

} // namespace

void Screen::Paint(int x, int y, int fill_colour, int border_colour) {
    if (!InView(x, y)) {
        return;
    }
    FloodFill(m_video, m_view, Byte(fill_colour), Byte(border_colour)).Run(x, y);
}

size_t Screen::WordsFor(int width, int height) {
    if (width <= 0 || height <= 0) {
        return 2;
    }
    return 2 + (static_cast<size_t>(width) * static_cast<size_t>(height) + 1) / 2;
}

// Pixel k of the block goes into word 2 + k / 2, the even ones into the low byte, as the bytes of
// a block lie in memory on the little-endian PC.
void Screen::Save(int x1, int y1, int x2, int y2, SaveBuffer& buffer) const {
    const int left = std::min(x1, x2), right = std::max(x1, x2);
    const int top = std::min(y1, y2), bottom = std::max(y1, y2);
    if (!OnScreen(left, top, right, bottom)) {
        RaiseIllegalFunctionCall();
    }
    const int width = right - left + 1, height = bottom - top + 1;
    if (WordsFor(width, height) > buffer.CapacityWords()) {
        RaiseIllegalFunctionCall();
    }
    std::vector<uint16_t>& words = buffer.Words();
    words[0] = static_cast<uint16_t>(width);
    words[1] = static_cast<uint16_t>(height);
    size_t k = 0;
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x, ++k) {
            const uint16_t pixel = m_video[static_cast<size_t>(y) * kScreenWidth + x];
            uint16_t& word = words[2 + k / 2];
            word = k % 2 == 0 ? pixel : static_cast<uint16_t>((word & 0x00FF) | (pixel << 8));
        }
    }
}

// The block's size comes from the buffer itself, so it is checked against the buffer's capacity
// as well as against the screen before a single pixel is read.
void Screen::Restore(int x, int y, const SaveBuffer& buffer) {
    const int width = buffer.Width(), height = buffer.Height();
    if (width <= 0 || height <= 0 || WordsFor(width, height) > buffer.CapacityWords()) {
        RaiseIllegalFunctionCall();
    }
    if (!OnScreen(x, y, int64_t(x) + width - 1, int64_t(y) + height - 1)) {
        RaiseIllegalFunctionCall();
    }
    const std::vector<uint16_t>& words = buffer.Words();
    size_t k = 0;
    for (int row = y; row < y + height; ++row) {
        for (int column = x; column < x + width; ++column, ++k) {
            const uint16_t word = words[2 + k / 2];
            PutClipped(column, row, static_cast<uint8_t>(k % 2 == 0 ? word : word >> 8));
        }
    }
}

void Screen::SetViewport(int x1, int y1, int x2, int y2) {
    const auto column = [](int v) { return std::clamp(v, 0, kScreenRight); };
    const auto row = [](int v) { return std::clamp(v, 0, kScreenBottom); };
    m_view = {column(std::min(x1, x2)), row(std::min(y1, y2)), column(std::max(x1, x2)),
              row(std::max(y1, y2))};
}

void Screen::ResetViewport() {
    m_view = {0, 0, kScreenRight, kScreenBottom};
}

} // namespace korvex
