/*
 * Feeds a parsed script into the console's mouse and keyboard state, a step at each input poll.
 * The factories return a player, or null with the problem filled in; AtPoll then runs the instant
 * events at the head of the script and tries the held event behind them. The position lies in the
 * console's ScriptState, while the event list and the stuck count belong to the player, so another
 * player on the same console resumes at next_event and counts on having the same events.
 */
#include "platform/input/script_player.h"

#include "platform/input/keyboard.h"
#include "platform/input/mouse_driver.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace korvex {

namespace {

// Merges several lambdas into one visitor, so that std::visit picks the handler by event type.
template <class... Handlers> struct Overloaded : Handlers... { using Handlers::operator()...; };
template <class... Handlers> Overloaded(Handlers...) -> Overloaded<Handlers...>;

VideoMode ModeOf(const ConsoleState& console) {
    return static_cast<VideoMode>(console.video_mode);
}

} // namespace

std::unique_ptr<ScriptPlayer> ScriptPlayer::FromEnvironment(ConsoleState& console,
                                                            std::string& problem) {
    const char* path = std::getenv("KORVEX_INPUT");
    if (path == nullptr || *path == '\0') {
        return Empty(console);
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        problem = std::string("KORVEX_INPUT: cannot read \"") + path + "\"";
        return nullptr;
    }
    std::ostringstream text;
    text << file.rdbuf();
    return FromText(console, text.str(), problem);
}

std::unique_ptr<ScriptPlayer> ScriptPlayer::FromText(ConsoleState& console, std::string_view text,
                                                     std::string& problem) {
    ParsedInputScript parsed = ParseInputScript(text);
    if (parsed.error) {
        problem = FormatInputScriptError(*parsed.error);
        return nullptr;
    }
    return std::unique_ptr<ScriptPlayer>(new ScriptPlayer(console, std::move(parsed.events), true));
}

std::unique_ptr<ScriptPlayer> ScriptPlayer::Empty(ConsoleState& console) {
    return std::unique_ptr<ScriptPlayer>(new ScriptPlayer(console, {}, false));
}

// One poll can play several events. For `click 10 20` the first mouse poll places the pointer and
// reports the press, and the second reports the release.
PollResult ScriptPlayer::AtPoll(PollKind kind, const ShotWriter& write_shot) {
    ScriptState& script = m_console.script;
    if (!m_present || script.finished != 0) {
        return PollResult::Nothing;
    }
    bool played = PlayInstantEvents(write_shot);
    if (script.next_event >= m_events.size()) {
        if (played) {
            return PollResult::Played; // the program sees a last move before the power goes
        }
        // Reached one poll after a trailing move or shot: a script of a single move gives Played,
        // then OutOfEvents once, and Nothing from then on.
        script.finished = 1;
        return PollResult::OutOfEvents;
    }
    PollResult held = PlayHeldEvent(kind);
    return played ? PollResult::Played : held;
}

// Moves and shots at the head of the script happen at once, at the poll that reaches them.
bool ScriptPlayer::PlayInstantEvents(const ShotWriter& write_shot) {
    ScriptState& script = m_console.script;
    bool played = false;
    while (script.next_event < m_events.size()) {
        const InputEvent& event = m_events[script.next_event];
        if (const auto* move = std::get_if<MoveEvent>(&event)) {
            PlacePointer(m_console.mouse, ModeOf(m_console), move->x, move->y);
        } else if (const auto* shot = std::get_if<ShotEvent>(&event)) {
            write_shot(shot->name);
        } else if (const auto* wait = std::get_if<WaitEvent>(&event); wait && wait->polls == 0) {
            // nothing to let pass
        } else {
            break;
        }
        ++script.next_event;
        played = true;
    }
    return played;
}

PollResult ScriptPlayer::PlayHeldEvent(PollKind kind) {
    ScriptState& script = m_console.script;
    MouseState& mouse = m_console.mouse;
    // The per-event progress must be cleared with the step, or the next wait would start from a
    // leftover count.
    auto advance = [this, &script] {
        m_stuck_polls = 0;
        ++script.next_event;
        script.button_applied = 0;
        script.wait_left = 0;
        return PollResult::Played;
    };
    // The buttons change at a poll of either kind, but only a mouse poll moves on, because
    // MouseInterrupt reads the buttons right after it. Key polls in between store the same value
    // again and count as stuck.
    auto press = [&](int buttons) {
        mouse.buttons.store(buttons);
        script.button_applied = 1;
        return kind == PollKind::Mouse ? advance() : Stuck();
    };
    return std::visit(Overloaded{
                          [&](const DownEvent& down) { return press(down.buttons); },
                          [&](const UpEvent&) { return press(0); },
                          [&](const KeyEvent& key) {
                              if (kind != PollKind::Key) {
                                  return Stuck();
                              }
                              // ReadKey takes from the buffer right after this poll, so the key is
                              // there for the read that asked for it.
                              PushKey(m_console.keyboard, key.code);
                              return advance();
                          },
                          [&](const WaitEvent& wait) {
                              // Zero means not started, so the count runs from polls + 1 down to
                              // 1. `wait 3` starts at 4 and goes 3, 2, 1, moving on at the third
                              // poll.
                              if (script.wait_left == 0) {
                                  script.wait_left = wait.polls + 1;
                              }
                              if (--script.wait_left <= 1) {
                                  return advance();
                              }
                              return PollResult::Played;
                          },
                          [&](const auto&) { return advance(); },
                      },
                      m_events[script.next_event]);
}

void ScriptPlayer::ProgramEnded() {
    ScriptState& script = m_console.script;
    // The bounds test must come before the event is looked up, as next_event equals the size once
    // everything has been played.
    if (!m_present || script.finished != 0 || script.next_event >= m_events.size() ||
        !std::holds_alternative<UpEvent>(m_events[script.next_event])) {
        return;
    }
    m_console.mouse.buttons.store(0);
    ++script.next_event;
    script.button_applied = 0;
    script.wait_left = 0;
}

// Counts one poll that the held event cannot use; the kStuckPolls-th in a row ends the script, and
// any step forward starts the count again.
PollResult ScriptPlayer::Stuck() {
    if (++m_stuck_polls < kStuckPolls) {
        return PollResult::Nothing;
    }
    ScriptState& script = m_console.script;
    std::fprintf(stderr,
                 "KORVEX_INPUT: event %zu waited for %d polls of another kind; the script ends\n",
                 static_cast<size_t>(script.next_event) + 1, kStuckPolls);
    script.finished = 1;
    return PollResult::OutOfEvents;
}

} // namespace korvex
