#pragma once

// Plays the input script at input polls. Every key read and every position read is one poll;
// the player advances only at polls, in order: `move` and `shot` happen at once, a button change
// is held until a position read has reported it, a key until a key read has taken it, and `wait N`
// lets N polls pass. Where the script stands lives in the console, so every program of the
// session continues it.
//
// A held event waits only so long: a program that reads only keys while the script holds a
// button change (a text field, say), or only the mouse while it holds a key (a loop waiting for
// a release), would otherwise spin for ever and never reach the script's end. After
// kStuckPolls polls in a row of the other kind, the script is over: the PC powers off as at its
// end, and the player says where it stood on standard error.

#include "platform/console/console_layout.h"
#include "platform/input/input_script.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace korvex {

enum class PollKind : int { Key, Mouse };

// About 17 minutes of the virtual clock: far more than any program waits for one kind of input
// while the user is still busy with the other.
inline constexpr int kStuckPolls = 1000000;

enum class PollResult {
    Played,      // an event was played at this poll
    Nothing,     // the script waits for another kind of poll, or it has ended and input is live
    OutOfEvents, // the script has ended
};

class ScriptPlayer {
public:
    using ShotWriter = std::function<void(std::string_view name)>;

    // From KORVEX_INPUT (no script when unset); nothing and the message for a bad script.
    static std::unique_ptr<ScriptPlayer> FromEnvironment(ConsoleState& console,
                                                         std::string& problem);
    static std::unique_ptr<ScriptPlayer> FromText(ConsoleState& console, std::string_view text,
                                                  std::string& problem);
    static std::unique_ptr<ScriptPlayer> Empty(ConsoleState& console);

    PollResult AtPoll(PollKind kind, const ShotWriter& write_shot);
    // A program that read the mouse has ended: a release that waits at the head of the script
    // belongs to the press it read, and no reader is left to report it. The release happens
    // (the driver's buttons are up) and the script goes on, so that the keys after it reach a
    // caller that reads only the keyboard, such as the prompt. A press waits for the next reader.
    void ProgramEnded();
    // Whether a script was given (played or not).
    bool HasScript() const { return m_present; }

private:
    ScriptPlayer(ConsoleState& console, std::vector<InputEvent> events, bool present)
        : m_console(console), m_events(std::move(events)), m_present(present) {}
    bool PlayInstantEvents(const ShotWriter& write_shot);
    PollResult PlayHeldEvent(PollKind kind);
    PollResult Stuck();

    ConsoleState& m_console;
    std::vector<InputEvent> m_events;
    bool m_present;        // a script was given; without one, input is live from the start
    int m_stuck_polls = 0; // polls in a row of the kind the held event does not wait for
};

} // namespace korvex
