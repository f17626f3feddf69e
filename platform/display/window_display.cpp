// The window display: a thread of the process that created the console opens an SDL window and
// shows the console in it, whichever process of the session draws, also while this one waits for
// a child. It feeds the host's mouse and keyboard into the console once the input script has been
// played, plays the speaker's music, and wakes the programs that sleep at idle polls.
//
// A frame is drawn only when the picture changed, and only the part of it that changed is put
// on the screen, so an idle screen costs next to nothing: the text cursor's blink, four changes a
// second, redraws one cell. The window's pixels are the window system's own shared image, drawn
// by the display itself, rather than a renderer's, which would draw and present the whole window
// at every change. The screen is looked at 60 times a second while it changes or input comes, and
// 30 times after a second without either (a clock that turns over on an idle desktop still shows
// within a frame of 30 Hz). Right after input the screen is watched every millisecond for a short
// while, so that the program's answer to a mouse move shows without waiting for the next tick.
//
// Keys of the window itself, which no program of the system uses: F11 toggles full screen, F12
// writes a shot into KORVEX_SHOTS. Closing the window powers the PC off.

#include "platform/display/display.h"
#include "platform/display/frame_pacing.h"
#include "platform/display/held_buttons.h"
#include "platform/display/host_input.h"
#include "platform/display/idle_wait.h"
#include "platform/display/screen_image.h"
#include "platform/display/window_speaker.h"
#include "platform/input/keyboard.h"
#include "platform/input/mouse_driver.h"
#include "platform/video/shots.h"

#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <future>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

namespace korvex {
namespace {

using Clock = std::chrono::steady_clock;

// The VGA blinks its cursor every 16 frames of 70 Hz: about four times a second.
constexpr auto kBlinkHalfPeriod = std::chrono::milliseconds(229);
constexpr int kMaxShotNumber = 9999;

struct WindowSettings {
    int scale = kDefaultScale;
    bool script_given = false;
    std::string shots_folder;
    ConsoleFont font{};     // the console font, or boxes in its place
    bool have_font = false; // the console font was found: shots show text mode as a picture
};

// The host keys that give a named key. Printable characters (space included) arrive as typed
// text instead, so that every keyboard layout gives what it shows.
struct HostKeyEntry {
    SDL_Keycode code;
    NamedKey key;
};
constexpr HostKeyEntry kHostKeys[] = {
    {SDLK_RETURN, NamedKey::Enter},
    {SDLK_KP_ENTER, NamedKey::Enter},
    {SDLK_ESCAPE, NamedKey::Escape},
    {SDLK_BACKSPACE, NamedKey::Backspace},
    {SDLK_TAB, NamedKey::Tab},
    {SDLK_UP, NamedKey::Up},
    {SDLK_DOWN, NamedKey::Down},
    {SDLK_LEFT, NamedKey::Left},
    {SDLK_RIGHT, NamedKey::Right},
    {SDLK_HOME, NamedKey::Home},
    {SDLK_END, NamedKey::End},
    {SDLK_PAGEUP, NamedKey::PageUp},
    {SDLK_PAGEDOWN, NamedKey::PageDown},
    {SDLK_INSERT, NamedKey::Insert},
    {SDLK_DELETE, NamedKey::Delete},
    {SDLK_F1, NamedKey::F1},
    {SDLK_F2, NamedKey::F2},
    {SDLK_F3, NamedKey::F3},
    {SDLK_F4, NamedKey::F4},
    {SDLK_F5, NamedKey::F5},
    {SDLK_F6, NamedKey::F6},
    {SDLK_F7, NamedKey::F7},
    {SDLK_F8, NamedKey::F8},
    {SDLK_F9, NamedKey::F9},
    {SDLK_F10, NamedKey::F10},
};
// The keypad's navigation keys, which type digits while Num Lock is on.
constexpr HostKeyEntry kKeypadKeys[] = {
    {SDLK_KP_8, NamedKey::Up},     {SDLK_KP_2, NamedKey::Down},
    {SDLK_KP_4, NamedKey::Left},   {SDLK_KP_6, NamedKey::Right},
    {SDLK_KP_7, NamedKey::Home},   {SDLK_KP_1, NamedKey::End},
    {SDLK_KP_9, NamedKey::PageUp}, {SDLK_KP_3, NamedKey::PageDown},
    {SDLK_KP_0, NamedKey::Insert}, {SDLK_KP_PERIOD, NamedKey::Delete},
};

std::optional<NamedKey> HostKeyOf(const SDL_Keysym& keysym) {
    for (const HostKeyEntry& entry : kHostKeys) {
        if (entry.code == keysym.sym) {
            return entry.key;
        }
    }
    if ((keysym.mod & KMOD_NUM) == 0) {
        for (const HostKeyEntry& entry : kKeypadKeys) {
            if (entry.code == keysym.sym) {
                return entry.key;
            }
        }
    }
    return std::nullopt;
}

int ButtonBit(uint8_t sdl_button) {
    switch (sdl_button) {
    case SDL_BUTTON_LEFT:
        return 1;
    case SDL_BUTTON_RIGHT:
        return 2;
    default:
        return 0;
    }
}

std::string NextShotName(const std::string& folder) {
    for (int number = 1; number <= kMaxShotNumber; ++number) {
        char name[16];
        std::snprintf(name, sizeof name, "shot-%04d", number);
        bool taken = false;
        for (const char* extension : {".png", ".txt"}) {
            std::error_code ignored;
            taken = taken || std::filesystem::exists(folder + "/" + name + extension, ignored);
        }
        if (!taken) {
            return name;
        }
    }
    return "shot-last";
}

uint64_t MonotonicNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return uint64_t(now.tv_sec) * 1000000000u + uint64_t(now.tv_nsec);
}

// Everything that lives on the display's thread: SDL's window, renderer and texture, and what
// the display remembers between frames.
class WindowLoop {
public:
    WindowLoop(ConsoleState& console, const WindowSettings& settings)
        : m_console(console), m_settings(settings), m_shown(std::make_unique<ScreenSnapshot>()) {}
    ~WindowLoop();
    WindowLoop(const WindowLoop&) = delete;
    WindowLoop& operator=(const WindowLoop&) = delete;

    std::optional<std::string> Open();
    void Run(const std::atomic<bool>& stop);

private:
    Clock::time_point NextWake(Clock::time_point next_tick, Clock::time_point now) const;
    void HandleEvent(const SDL_Event& event);
    void HandleWindowEvent(const SDL_WindowEvent& event);
    void HandleKey(const SDL_KeyboardEvent& event);
    void HandleText(const char* text);
    void HandleMotion(int x, int y);
    void HandleButton(const SDL_MouseButtonEvent& event);
    void ApplyPendingButtons();
    void Delivered();
    void FollowProgramMoves();
    void Refresh(bool tick);
    void Draw();
    PixelArea Put(SDL_Surface* surface, PixelArea area);
    void UpdateViewport();
    void ToggleFullScreen();
    void WriteShotNow();
    void PowerOff();
    bool Live() const { return LiveInputAllowed(m_settings.script_given, m_console.script); }
    VideoMode Mode() const { return static_cast<VideoMode>(m_console.video_mode); }

    ConsoleState& m_console;
    const WindowSettings& m_settings;
    SDL_Window* m_window = nullptr;
    Viewport m_viewport{0, 0, 1, 1};         // in window coordinates, as mouse events come
    std::unique_ptr<ScreenSnapshot> m_shown; // what the window shows
    Frame m_frame;                           // its picture
    Frame m_previous;                        // in mode 13h, the picture before it
    std::vector<uint32_t> m_converted;       // for a window whose pixels are not 0xAARRGGBB
    bool m_redraw = true; // the window needs drawing whether or not the screen changed
    bool m_full_screen = false;
    Clock::time_point m_started = Clock::now();
    FramePacing m_pacing;
    bool m_lit = false; // the text cursor's blink as last shown
    HeldButtons m_buttons;
    uint32_t m_seen_program_moves = 0;
    WindowSpeaker m_speaker;
};

WindowLoop::~WindowLoop() {
    if (m_window != nullptr) {
        SDL_DestroyWindow(m_window);
    }
    SDL_Quit();
}

std::optional<std::string> WindowLoop::Open() {
    // The programs keep the host's signals: Ctrl+C and kill end them as any program.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        return std::string(SDL_GetError());
    }
    // Where no window system answers, SDL falls back to a driver that shows nothing and takes no
    // input; such a window is none, unless SDL_VIDEODRIVER asked for it.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    std::string_view chosen = driver != nullptr ? driver : "";
    if ((chosen == "offscreen" || chosen == "dummy") && (asked == nullptr || *asked == '\0')) {
        return "no window system answers (DISPLAY or WAYLAND_DISPLAY names none that runs)";
    }
    // On X the window's pixels are a shared image of the X server, of which a change puts only
    // its rectangles; SDL would otherwise back them with a renderer that presents all of them.
    if (chosen == "x11") {
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    m_window = SDL_CreateWindow("KORVEX", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                kScreenWidth * m_settings.scale, kScreenHeight * m_settings.scale,
                                SDL_WINDOW_RESIZABLE);
    if (m_window == nullptr) {
        return std::string(SDL_GetError());
    }
    if (SDL_GetWindowSurface(m_window) == nullptr) {
        return std::string(SDL_GetError());
    }
    SDL_ShowCursor(SDL_DISABLE); // the programs draw their own pointer
    SDL_StartTextInput();
    m_seen_program_moves = m_console.mouse.moved_by_program.load();
    UpdateViewport();
    return std::nullopt;
}

void WindowLoop::Run(const std::atomic<bool>& stop) {
    Clock::time_point next_tick = Clock::now();
    while (!stop.load(std::memory_order_acquire)) {
        Clock::time_point now = Clock::now();
        auto wait = std::chrono::ceil<std::chrono::milliseconds>(NextWake(next_tick, now) - now);
        SDL_Event event;
        if (SDL_WaitEventTimeout(
                &event, static_cast<int>(std::clamp<int64_t>(wait.count(), 0, 100))) != 0) {
            HandleEvent(event);
            while (SDL_PollEvent(&event) != 0) {
                HandleEvent(event);
            }
        }
        now = Clock::now();
        ApplyPendingButtons();
        FollowProgramMoves();
        m_speaker.Update(m_console.speaker, now);
        const bool tick = m_pacing.Tick(now, next_tick);
        if (tick || m_pacing.Watching(now) || m_redraw) {
            Refresh(tick);
        }
    }
}

Clock::time_point WindowLoop::NextWake(Clock::time_point next_tick, Clock::time_point now) const {
    return m_pacing.NextWake(std::min(next_tick, m_speaker.NextCheck()), now, m_buttons);
}

void WindowLoop::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
    case SDL_QUIT:
        PowerOff();
        break;
    case SDL_WINDOWEVENT:
        HandleWindowEvent(event.window);
        break;
    case SDL_KEYDOWN:
        HandleKey(event.key);
        break;
    case SDL_TEXTINPUT:
        HandleText(event.text.text);
        break;
    case SDL_MOUSEMOTION:
        HandleMotion(event.motion.x, event.motion.y);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        HandleButton(event.button);
        break;
    default:
        break;
    }
}

void WindowLoop::HandleWindowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
    case SDL_WINDOWEVENT_CLOSE:
        PowerOff();
        break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESIZED:
        UpdateViewport();
        m_redraw = true;
        break;
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_RESTORED:
        m_redraw = true;
        break;
    default:
        break;
    }
}

void WindowLoop::HandleKey(const SDL_KeyboardEvent& event) {
    if (event.keysym.sym == SDLK_F11 && event.repeat == 0) {
        ToggleFullScreen();
        return;
    }
    if (event.keysym.sym == SDLK_F12 && event.repeat == 0) {
        WriteShotNow();
        return;
    }
    std::optional<NamedKey> key = HostKeyOf(event.keysym);
    if (key && Live()) {
        PushKey(m_console.keyboard, NamedKeyCode(*key));
        Delivered();
    }
}

void WindowLoop::HandleText(const char* text) {
    if (!Live()) {
        return;
    }
    std::vector<uint16_t> keys = DosKeysForText(text);
    for (uint16_t key : keys) {
        PushKey(m_console.keyboard, key);
    }
    if (!keys.empty()) {
        Delivered();
    }
}

void WindowLoop::HandleMotion(int x, int y) {
    if (!Live()) {
        return;
    }
    Point driver = DriverPointAt(Mode(), m_viewport, {x, y});
    PlacePointer(m_console.mouse, Mode(), driver.x, driver.y);
    Delivered();
}

// A change is queued, not applied at once: a click that comes and goes between two polls must
// still be seen by the program, as a real button is held long enough to be.
void WindowLoop::HandleButton(const SDL_MouseButtonEvent& event) {
    int bit = ButtonBit(event.button);
    if (bit == 0 || !Live()) {
        return;
    }
    HandleMotion(event.x, event.y);
    m_buttons.Change(bit, event.state == SDL_PRESSED ? ButtonState::Down : ButtonState::Up);
    ApplyPendingButtons();
}

// Applies the next held button change when its turn has come.
void WindowLoop::ApplyPendingButtons() {
    if (m_buttons.Apply(m_console, Clock::now())) {
        Delivered();
    }
}

void WindowLoop::Delivered() {
    m_pacing.Delivered(m_console.display);
}

// A program that sets the position (function 4) moves the host pointer there too, while the
// window has the focus: a pointer elsewhere on the host's desktop is the user's.
void WindowLoop::FollowProgramMoves() {
    uint32_t moves = m_console.mouse.moved_by_program.load(std::memory_order_acquire);
    if (moves == m_seen_program_moves) {
        return;
    }
    m_seen_program_moves = moves;
    bool focused = SDL_GetKeyboardFocus() == m_window || SDL_GetMouseFocus() == m_window;
    if (!Live() || !focused) {
        return;
    }
    Point driver{m_console.mouse.x.load(), m_console.mouse.y.load()};
    Point window = WindowPointOf(Mode(), m_viewport, driver);
    SDL_WarpMouseInWindow(m_window, window.x, window.y);
}

void WindowLoop::Refresh(bool tick) {
    bool lit = (Clock::now() - m_started) / kBlinkHalfPeriod % 2 == 0;
    uint64_t copied_ns = MonotonicNs();
    bool changed = !ShowsSnapshot(m_console, lit, *m_shown);
    if (changed) {
        // The cursor's blink is the display's own doing, not a sign of a busy screen.
        bool blinked_only = lit != m_lit && ShowsSnapshot(m_console, m_lit, *m_shown);
        TakeSnapshot(m_console, lit, *m_shown);
        if (!blinked_only) {
            m_pacing.Changed();
        }
    }
    m_lit = lit;
    if (changed || m_redraw) {
        Draw();
        m_console.display.last_frame_copy_ns.store(copied_ns, std::memory_order_release);
        m_console.display.last_frame_shown_ns.store(MonotonicNs(), std::memory_order_release);
    }
    if (changed || m_redraw || tick) {
        m_console.display.frames.fetch_add(1, std::memory_order_release);
    }
    m_redraw = false;
}

void WindowLoop::Draw() {
    // A text-mode frame knows the cells it redrew; in mode 13h the change is found by comparing.
    bool graphics = m_shown->mode == static_cast<uint8_t>(VideoMode::Graphics);
    if (graphics) {
        m_previous = m_frame;
    }
    PictureSize before{m_frame.width, m_frame.height};
    PixelArea redrawn = RenderSnapshot(*m_shown, m_settings.font, m_frame);
    SDL_Surface* surface = SDL_GetWindowSurface(m_window); // a new one after a resize
    if (surface == nullptr) {
        return;
    }
    bool whole = m_redraw || m_frame.width != before.width_px || m_frame.height != before.height_px;
    if (whole) {
        UpdateViewport(); // the mode's picture may have another size
        SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
        Put(surface, {0, 0, m_frame.width, m_frame.height});
        SDL_UpdateWindowSurface(m_window);
    } else if (PixelArea area = graphics ? ChangedArea(m_previous, m_frame) : redrawn;
               !area.Empty()) {
        PixelArea drawn = Put(surface, area);
        SDL_Rect rect{drawn.x, drawn.y, drawn.width, drawn.height};
        if (!drawn.Empty()) {
            SDL_UpdateWindowSurfaceRects(m_window, &rect, 1);
        }
    }
}

// Scales an area of the picture into the window's pixels; gives the window's rectangle.
PixelArea WindowLoop::Put(SDL_Surface* surface, PixelArea area) {
    Viewport place = FitPicture({m_frame.width, m_frame.height}, surface->w, surface->h);
    uint32_t format = surface->format->format;
    bool direct = format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_RGB888;
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) {
        return {};
    }
    if (!direct) {
        m_converted.resize(size_t(surface->w) * surface->h);
    }
    WindowPixels pixels{direct ? static_cast<uint32_t*>(surface->pixels) : m_converted.data(),
                        surface->w, surface->h, direct ? surface->pitch / 4 : surface->w};
    PixelArea drawn = ScaleIntoWindow(m_frame, area, place, pixels);
    if (!direct && !drawn.Empty()) {
        const uint32_t* from = &m_converted[size_t(drawn.y) * surface->w + drawn.x];
        auto* to = static_cast<uint8_t*>(surface->pixels) + size_t(drawn.y) * surface->pitch +
                   size_t(drawn.x) * surface->format->BytesPerPixel;
        SDL_ConvertPixels(drawn.width, drawn.height, SDL_PIXELFORMAT_ARGB8888, from, surface->w * 4,
                          format, to, surface->pitch);
    }
    if (SDL_MUSTLOCK(surface)) {
        SDL_UnlockSurface(surface);
    }
    return drawn;
}

void WindowLoop::UpdateViewport() {
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(m_window, &width, &height);
    m_viewport = FitPicture(PictureSizeOf(Mode()), std::max(width, 1), std::max(height, 1));
}

void WindowLoop::ToggleFullScreen() {
    m_full_screen = !m_full_screen;
    SDL_SetWindowFullscreen(m_window, m_full_screen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    UpdateViewport();
    m_redraw = true;
}

void WindowLoop::WriteShotNow() {
    std::string name = NextShotName(m_settings.shots_folder);
    Status written = WriteShot(m_console, m_settings.shots_folder, name,
                               m_settings.have_font ? &m_settings.font : nullptr);
    if (written.Ok()) {
        std::fprintf(stderr, "korvex: shot %s written to %s\n", name.c_str(),
                     m_settings.shots_folder.c_str());
    } else {
        std::fprintf(stderr, "korvex: cannot write the shot %s into %s (error %d)\n", name.c_str(),
                     m_settings.shots_folder.c_str(), ErrorNumber(written.Error()));
    }
}

void WindowLoop::PowerOff() {
    m_console.powered_off.store(1);
    SignalDisplayChange(m_console.display);
    SDL_HideWindow(m_window);
}

class WindowDisplay final : public Display {
public:
    WindowDisplay(ConsoleState& console, WindowSettings settings)
        : m_console(console), m_settings(std::move(settings)), m_pacer(console.display) {}
    ~WindowDisplay() override;
    WindowDisplay(const WindowDisplay&) = delete;
    WindowDisplay& operator=(const WindowDisplay&) = delete;

    // Opens the window on the display's own thread; the reason when it cannot.
    std::optional<std::string> Start();
    void Idle() override { m_pacer.AtIdlePoll(); }

private:
    void Run(std::promise<std::optional<std::string>>& opened);

    ConsoleState& m_console;
    WindowSettings m_settings;
    IdlePacer m_pacer;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

std::optional<std::string> WindowDisplay::Start() {
    std::promise<std::optional<std::string>> opened;
    std::future<std::optional<std::string>> result = opened.get_future();
    // The thread owns the promise, so that it outlives the moment it is kept.
    m_thread = std::thread([this, opened = std::move(opened)]() mutable { Run(opened); });
    std::optional<std::string> problem = result.get();
    if (problem) {
        m_thread.join();
    }
    return problem;
}

void WindowDisplay::Run(std::promise<std::optional<std::string>>& opened) {
    WindowLoop loop(m_console, m_settings);
    if (std::optional<std::string> problem = loop.Open()) {
        opened.set_value(problem);
        return;
    }
    m_console.display.owner_pid.store(static_cast<uint32_t>(getpid()));
    opened.set_value(std::nullopt);
    loop.Run(m_stop);
}

WindowDisplay::~WindowDisplay() {
    if (m_thread.joinable()) {
        m_stop.store(true, std::memory_order_release);
        m_thread.join();
        m_console.display.owner_pid.store(0);
        SignalDisplayChange(m_console.display);
    }
}

} // namespace

std::unique_ptr<Display> StartWindowDisplay(ConsoleState& console) {
    WindowSettings settings;
    ScaleSetting scale = ParseScale(std::getenv("KORVEX_SCALE"));
    if (scale.problem) {
        std::fprintf(stderr, "korvex: %s; the window uses %d\n", scale.problem->c_str(),
                     scale.scale);
    }
    settings.scale = scale.scale;
    const char* script = std::getenv("KORVEX_INPUT");
    settings.script_given = script != nullptr && *script != '\0';
    std::error_code ignored;
    settings.shots_folder = std::filesystem::absolute(ShotsFolder(), ignored).string();
    ConsoleFontResult font = LoadConsoleFontFromEnvironment();
    if (font.font) {
        settings.font = *font.font;
        settings.have_font = true;
    } else {
        settings.font = BlockFont();
        std::fprintf(stderr,
                     "korvex: no text-mode font (%s); install Debian's console-data or set "
                     "KORVEX_FONT. Text shows as boxes.\n",
                     font.error.c_str());
    }
    auto display = std::make_unique<WindowDisplay>(console, std::move(settings));
    if (std::optional<std::string> problem = display->Start()) {
        std::fprintf(stderr, "korvex: cannot open a window: %s\n", problem->c_str());
        return nullptr;
    }
    return display;
}

} // namespace korvex
