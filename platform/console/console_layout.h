#pragma once

// The console: everything that the programs of one session share, as DOS programs share the
// hardware of one PC. It lives in one file mapped shared by every process of the session, so its
// layout is fixed here, once, and checked by static_asserts. Every field that one process writes
// while another reads it is an atomic.

#include <atomic>
#include <cstddef>
#include <cstdint>

namespace korvex {

inline constexpr uint32_t kConsoleMagic = 0x5856524B; // "KRVX"
inline constexpr uint32_t kConsoleLayoutVersion = 3;

inline constexpr int kScreenWidth = 320;
inline constexpr int kScreenHeight = 200;
inline constexpr int kVideoBytes = kScreenWidth * kScreenHeight;
inline constexpr int kTextColumns = 80;
inline constexpr int kTextRows = 25;
inline constexpr int kKeyBufferSize = 32;
inline constexpr int kSpeakerQueueSize = 8;
inline constexpr int kMusicLength = 248;

enum class VideoMode : uint8_t {
    Text = 0x03,
    Graphics = 0x13,
    Vga640 = 0x12,
};

struct TextCell {
    uint8_t character;
    uint8_t attribute; // background in the high nibble, foreground in the low one
};

struct TextState {
    TextCell cells[kTextRows * kTextColumns];
    uint8_t cursor_row;    // 1 to 25
    uint8_t cursor_column; // 1 to 80
    uint8_t cursor_visible;
    uint8_t attribute; // colour of the next text printed at the cursor
};

struct MouseState {
    std::atomic<int32_t> x;
    std::atomic<int32_t> y;
    std::atomic<int32_t> buttons; // bit 0 left, bit 1 right
    // The driver's ranges, which the window reads too.
    std::atomic<int32_t> min_x, max_x, min_y, max_y;
    int32_t cursor_shown;                   // the driver's own cursor (functions 1 and 2)
    std::atomic<uint32_t> moved_by_program; // counts function 4, so a display can follow
};

// A BIOS-like type-ahead buffer: one producer (the display or the script player), one consumer.
// A key is its character in the low byte, or 0 there and the scan-code character in the high byte.
struct KeyboardState {
    std::atomic<uint32_t> head;
    std::atomic<uint32_t> tail;
    uint16_t keys[kKeyBufferSize];
};

struct ClockState {
    uint32_t is_virtual;
    uint32_t step_ms;
    int64_t ms_since_midnight; // virtual time of day
    int32_t day, month, year;  // virtual date
};

// Where the input script stands; every program of the session continues from here.
struct ScriptState {
    uint32_t next_event;
    uint32_t wait_left;      // polls still to pass for the current `wait`
    uint32_t button_applied; // the current down or up has been applied, not yet reported
    uint32_t finished;       // every event has been played
};

// Music strings handed from any process to the display that plays them. `played` counts the
// strings played to their end, so a program that played one in the foreground can wait for it.
struct SpeakerState {
    std::atomic<uint32_t> head;
    std::atomic<uint32_t> tail;
    std::atomic<uint32_t> played;
    char music[kSpeakerQueueSize][kMusicLength];
};

struct DisplayState {
    std::atomic<uint32_t> owner_pid;  // the process that drives a window, 0 when headless
    std::atomic<uint32_t> frames;     // counts frames shown, for waiting on the next one
    std::atomic<uint32_t> live_input; // set when input comes from a window after the script
    // Changes at every input the window delivers and when the window goes; idle programs of any
    // process of the session sleep on it (a futex word in the shared mapping).
    std::atomic<uint32_t> wake;
    std::atomic<uint32_t> input_events; // counts the inputs the window delivered
    std::atomic<uint32_t> mouse_reads;  // counts position reads while a window shows the console
    uint32_t reserved;
    // Monotonic times (ns) at which the last frame drawn copied the console and was shown: a
    // tool can tell from them which frame first showed a change, and when.
    std::atomic<uint64_t> last_frame_copy_ns;
    std::atomic<uint64_t> last_frame_shown_ns;
};

struct ConsoleState {
    uint32_t magic;
    uint32_t layout_version;
    uint32_t size_bytes;
    std::atomic<uint32_t> powered_off;
    std::atomic<uint32_t> end_shot_written;
    uint8_t video_mode; // a VideoMode
    uint8_t reserved[3];
    uint8_t palette[256][3]; // 8-bit red, green, blue
    uint8_t video[kVideoBytes];
    TextState text;
    MouseState mouse;
    KeyboardState keyboard;
    ClockState clock;
    ScriptState script;
    SpeakerState speaker;
    DisplayState display;
};

static_assert(std::atomic<uint32_t>::is_always_lock_free, "shared atomics must be lock-free");
static_assert(std::atomic<int32_t>::is_always_lock_free, "shared atomics must be lock-free");
static_assert(std::atomic<uint64_t>::is_always_lock_free, "shared atomics must be lock-free");
static_assert(offsetof(DisplayState, wake) % 4 == 0, "a futex word is 4-byte aligned");
static_assert(offsetof(DisplayState, last_frame_copy_ns) % 8 == 0);
static_assert(offsetof(ConsoleState, palette) == 24);
static_assert(offsetof(ConsoleState, video) == 24 + 768);
static_assert(offsetof(ConsoleState, text) == 24 + 768 + kVideoBytes);
static_assert(sizeof(TextState) == kTextRows * kTextColumns * 2 + 4);
static_assert(sizeof(ConsoleState) < 80 * 1024);

} // namespace korvex
