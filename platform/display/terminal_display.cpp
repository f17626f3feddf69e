// The terminal display: a thread of the process that created the console shows the console in
// the terminal on standard input and output, whichever process of the session draws, also while
// this one waits for a child. It feeds the terminal's keys and mouse reports into the console once
// the input script has been played, takes the speaker's music (a terminal has no sound), and wakes
// the programs that sleep at idle polls, as the window does.
//
// Only what changed is written: the screen is compared with the last one shown at every tick,
// 60 a second while the screen changes or input comes and 30 after a second without either, and
// only the cells that differ go to the terminal. Right after input the screen is watched every
// millisecond for a short while, so that the answer to a key or a mouse move shows at once. The
// terminal's size is asked at every tick, so a resized terminal is drawn anew.
//
// A terminal that goes away (end of input, a hang-up) powers the PC off.

#include "platform/display/display.h"
#include "platform/display/frame_pacing.h"
#include "platform/display/held_buttons.h"
#include "platform/display/host_input.h"
#include "platform/display/idle_wait.h"
#include "platform/display/screen_image.h"
#include "platform/display/terminal_input.h"
#include "platform/display/terminal_modes.h"
#include "platform/display/terminal_output.h"
#include "platform/input/keyboard.h"
#include "platform/input/mouse_driver.h"
#include "platform/sound/speaker.h"

#include <fcntl.h>
#include <poll.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <thread>

namespace korvex {
namespace {

using Clock = std::chrono::steady_clock;

// A lone ESC is the Esc key when nothing follows it within this time; a terminal sends the
// bytes of one key's sequence together.
constexpr auto kEscapePause = std::chrono::milliseconds(30);
constexpr size_t kReadSize = 4096;

uint64_t MonotonicNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return uint64_t(now.tv_sec) * 1000000000u + uint64_t(now.tv_nsec);
}

class TerminalLoop {
public:
    TerminalLoop(ConsoleState& console, bool script_given)
        : m_console(console), m_script_given(script_given),
          m_snapshot(std::make_unique<ScreenSnapshot>()) {}

    void Run(int stop_fd);

private:
    Clock::time_point NextWake(Clock::time_point next_tick, Clock::time_point now) const;
    void ReadInput();
    void Handle(const std::vector<TerminalInput>& inputs);
    void HandleMouse(const MouseInput& mouse);
    void Delivered();
    void TakeMusic();
    void Refresh(bool tick);
    void TerminalGone();
    bool Live() const { return LiveInputAllowed(m_script_given, m_console.script); }
    VideoMode Mode() const { return static_cast<VideoMode>(m_console.video_mode); }

    ConsoleState& m_console;
    bool m_script_given;
    std::unique_ptr<ScreenSnapshot> m_snapshot; // what the terminal shows
    bool m_have_snapshot = false;
    TerminalScreen m_shown; // the terminal's cells as written
    TerminalInputDecoder m_decoder;
    HeldButtons m_buttons;
    bool m_gone = false; // the terminal went away
    Clock::time_point m_escape_until{};
    FramePacing m_pacing;
    std::string m_out;
};

void TerminalLoop::Run(int stop_fd) {
    Clock::time_point next_tick = Clock::now();
    for (;;) {
        Clock::time_point now = Clock::now();
        auto wait = std::chrono::ceil<std::chrono::milliseconds>(NextWake(next_tick, now) - now);
        // A terminal that went away is no longer asked: it would report its hang-up at once,
        // always.
        pollfd ready[2] = {{stop_fd, POLLIN, 0}, {m_gone ? -1 : STDIN_FILENO, POLLIN, 0}};
        int count = poll(ready, 2, static_cast<int>(std::clamp<int64_t>(wait.count(), 0, 100)));
        if (count > 0 && ready[0].revents != 0) {
            return;
        }
        if (count > 0 && ready[1].revents != 0) {
            ReadInput();
        }
        now = Clock::now();
        if (m_decoder.Waiting() && now >= m_escape_until) {
            Handle(m_decoder.Flush());
        }
        if (m_buttons.Apply(m_console, now)) {
            Delivered();
        }
        TakeMusic();
        const bool tick = m_pacing.Tick(now, next_tick);
        if (!m_gone && (tick || m_pacing.Watching(now))) {
            Refresh(tick);
        }
    }
}

Clock::time_point TerminalLoop::NextWake(Clock::time_point next_tick, Clock::time_point now) const {
    Clock::time_point wake = m_pacing.NextWake(next_tick, now, m_buttons);
    if (m_decoder.Waiting()) {
        wake = std::min(wake, m_escape_until);
    }
    return wake;
}

void TerminalLoop::ReadInput() {
    char buffer[kReadSize];
    ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
    if (got < 0 && (errno == EINTR || errno == EAGAIN)) {
        return;
    }
    if (got <= 0) {
        TerminalGone();
        return;
    }
    Handle(m_decoder.Feed(std::string_view(buffer, size_t(got))));
    if (m_decoder.Waiting()) {
        m_escape_until = Clock::now() + kEscapePause;
    }
}

void TerminalLoop::Handle(const std::vector<TerminalInput>& inputs) {
    if (!Live()) {
        return;
    }
    for (const TerminalInput& input : inputs) {
        if (const auto* key = std::get_if<KeyInput>(&input)) {
            PushKey(m_console.keyboard, key->code);
            Delivered();
        } else {
            HandleMouse(std::get<MouseInput>(input));
        }
    }
}

// A press or release is queued, as the window queues it, so that a quick click is still seen.
void TerminalLoop::HandleMouse(const MouseInput& mouse) {
    Point driver = DriverPointAt(Mode(), m_shown.picture, {mouse.column, mouse.row});
    PlacePointer(m_console.mouse, Mode(), driver.x, driver.y);
    Delivered();
    if (mouse.action != MouseInput::Action::Move) {
        m_buttons.Change(mouse.button, mouse.action == MouseInput::Action::Press ? ButtonState::Down
                                                                                 : ButtonState::Up);
        if (m_buttons.Apply(m_console, Clock::now())) {
            Delivered();
        }
    }
}

void TerminalLoop::Delivered() {
    m_pacing.Delivered(m_console.display);
}

// Music is taken as it comes and counts as played at once: a program that waits for its music
// goes on.
void TerminalLoop::TakeMusic() {
    while (korvex::TakeMusic(m_console.speaker)) {
        m_console.speaker.played.fetch_add(1, std::memory_order_release);
    }
}

void TerminalLoop::Refresh(bool tick) {
    // The terminal blinks its own cursor, so the snapshot always holds it lit.
    constexpr bool kLit = true;
    uint64_t copied_ns = MonotonicNs();
    TerminalSize size = CurrentTerminalSize();
    bool changed = !m_have_snapshot || !ShowsSnapshot(m_console, kLit, *m_snapshot);
    if (changed) {
        TakeSnapshot(m_console, kLit, *m_snapshot);
        m_have_snapshot = true;
        m_pacing.Changed();
    }
    if (changed || size != m_shown.size) {
        TerminalScreen wanted = ComposeTerminalScreen(*m_snapshot, size);
        m_out.clear();
        AppendScreenChanges(m_shown, wanted, m_out);
        if (!m_out.empty() && !WriteToTerminal(m_out)) {
            TerminalGone();
            return;
        }
        m_shown = std::move(wanted);
        m_console.display.last_frame_copy_ns.store(copied_ns, std::memory_order_release);
        m_console.display.last_frame_shown_ns.store(MonotonicNs(), std::memory_order_release);
    }
    if (changed || tick) {
        m_console.display.frames.fetch_add(1, std::memory_order_release);
    }
}

void TerminalLoop::TerminalGone() {
    m_gone = true;
    m_console.powered_off.store(1);
    SignalDisplayChange(m_console.display);
}

class TerminalDisplay final : public Display {
public:
    TerminalDisplay(ConsoleState& console, bool script_given)
        : m_console(console), m_script_given(script_given), m_pacer(console.display) {}
    ~TerminalDisplay() override;
    TerminalDisplay(const TerminalDisplay&) = delete;
    TerminalDisplay& operator=(const TerminalDisplay&) = delete;

    std::optional<std::string> Start();
    void Idle() override { m_pacer.AtIdlePoll(); }

private:
    ConsoleState& m_console;
    bool m_script_given;
    IdlePacer m_pacer;
    int m_stop[2] = {-1, -1}; // a pipe: a byte in it ends the display's thread
    std::thread m_thread;
};

std::optional<std::string> TerminalDisplay::Start() {
    if (pipe2(m_stop, O_CLOEXEC) != 0) {
        return "no pipe for the display's thread";
    }
    if (std::optional<std::string> problem = EnterTerminalModes()) {
        return problem;
    }
    m_console.display.owner_pid.store(static_cast<uint32_t>(getpid()));
    m_thread = std::thread([this] {
        TerminalLoop loop(m_console, m_script_given);
        loop.Run(m_stop[0]);
    });
    return std::nullopt;
}

TerminalDisplay::~TerminalDisplay() {
    if (m_thread.joinable()) {
        char stop = 1;
        while (::write(m_stop[1], &stop, 1) < 0 && errno == EINTR) {
        }
        m_thread.join();
        LeaveTerminalModes();
        m_console.display.owner_pid.store(0);
        SignalDisplayChange(m_console.display);
    }
    for (int fd : m_stop) {
        if (fd >= 0) {
            ::close(fd);
        }
    }
}

} // namespace

std::unique_ptr<Display> StartTerminalDisplay(ConsoleState& console, std::string& problem) {
    const char* script = std::getenv("KORVEX_INPUT");
    auto display = std::make_unique<TerminalDisplay>(console, script != nullptr && *script != '\0');
    if (std::optional<std::string> failed = display->Start()) {
        problem = *failed;
        return nullptr;
    }
    return display;
}

} // namespace korvex
