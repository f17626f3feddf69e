#pragma once

// Random input-script sessions for the server: clicks, drags, keys and, when asked, the start
// menu, Esc and typing, and window scripts opened from their icons with clicks inside their
// windows, from a seed, as the lines of an input script.

#include "common/screen.h"
#include "server/menus/start_menu.h"
#include "server/windows/window_table.h"

#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace korvex::test {

// A window script on the desktop: the task button that brings the window holding its icon to the
// front, the icon that opens it, and the inside of the window the script opens.
struct ScriptIcon {
    int button_x, button_y;
    int icon_x, icon_y;
    Rect area;
};

// The window scripts a session opens. The windows holding their icons are kept still: no press
// lands on their frames and no drag starts in them, so that the icons stay where the session
// clicks them. Drags over icons start on the cells of the other windows (their top-left corners).
struct SessionScripts {
    std::vector<ScriptIcon> icons;
    std::vector<Rect> still_windows;
    std::vector<std::pair<int, int>> icon_windows;
};

// Where a right click ends a script: the task bar beside the clock, where the desktop takes no
// right press, should the script have ended by itself.
inline constexpr int kScriptEndX = 290, kScriptEndY = 190;

enum class Buttons { LeftOnly, Both };

// With menus, the session also opens and closes the start menu, types, and presses Esc.
enum class Menus { Excluded, Included };

// A random session: clicks, drags with a few steps, arrow keys and space, and with both buttons
// also right clicks and Enter. Without menus no press lands on the start button.
class RandomSession {
public:
    RandomSession(uint32_t seed, Buttons buttons, Menus menus = Menus::Excluded,
                  SessionScripts scripts = {})
        : m_random(seed), m_buttons(buttons), m_menus(menus), m_scripts(std::move(scripts)) {}

    std::vector<std::string> Script(int events) {
        std::vector<std::string> script;
        for (int k = 0; k < events; ++k) {
            AddEvent(script);
        }
        return script;
    }

private:
    int Between(int low, int high) { return std::uniform_int_distribution(low, high)(m_random); }

    // Whether a press there could move a window kept still (on its frame), or, for the start of
    // a drag, move anything in it.
    enum class Press { Click, Drag };
    bool MovesStillWindow(int x, int y, Press press) const {
        for (const Rect& frame : m_scripts.still_windows) {
            const Rect body{frame.x1 + 4, frame.y1 + 16, frame.x2 - 4, frame.y2 - 4};
            if (Inside(frame, x, y) && (press == Press::Drag || !Inside(body, x, y))) {
                return true;
            }
        }
        return false;
    }

    // Anywhere on the screen but the start button (and the windows kept still).
    std::string PressPoint(Press press = Press::Click) {
        for (;;) {
            int x = Between(0, kScreenRight), y = Between(0, kScreenBottom);
            if (y > 182 && x <= 45) {
                x = Between(46, kScreenRight);
            }
            if (!MovesStillWindow(x, y, press)) {
                return std::to_string(x) + " " + std::to_string(y);
            }
        }
    }
    // On an icon cell of one of the windows where they start: drags there move icons.
    std::string IconPoint() {
        static const std::vector<std::pair<int, int>> kCorners = {
            {10, 10}, {90, 40}, {180, 5}, {5, 100}};
        const auto& corners = m_scripts.icon_windows.empty() ? kCorners : m_scripts.icon_windows;
        const auto& corner =
            corners[static_cast<size_t>(Between(0, static_cast<int>(corners.size()) - 1))];
        return std::to_string(corner.first + 40 * Between(1, 3) - 15) + " " +
               std::to_string(corner.second + 30 * Between(0, 2) + 30);
    }
    std::string AnyPoint() {
        return std::to_string(Between(0, kScreenRight)) + " " +
               std::to_string(Between(0, kScreenBottom));
    }

    // A point near the start menu's panel, outside it and on no entry: a click there closes the
    // menu. Programme opens the programs menu at once, Menu-Setup a dialog whose text fields
    // read only keys (a button event at the head of the script would wait there for ever), and
    // Shutdown ends the session: none of them is pointed at.
    std::string MenuPoint() {
        for (;;) {
            const int x = Between(0, 100), y = Between(120, 182);
            if (StartMenuEntryAt(x, y) == StartMenuEntry::None && !Inside(kStartMenuPanel, x, y)) {
                return std::to_string(x) + " " + std::to_string(y);
            }
        }
    }
    void AddMenuEvent(std::vector<std::string>& script) {
        switch (Between(0, 2)) {
        case 0:
            script.push_back("key ESC");
            break;
        case 1:
            script.push_back("click " + std::to_string(Between(kStartButton.x1, kStartButton.x2)) +
                             " " + std::to_string(Between(kStartButton.y1, kStartButton.y2)));
            for (int step = Between(1, 3); step > 0; --step) {
                script.push_back("move " + MenuPoint());
                script.push_back("wait " + std::to_string(Between(0, 2)));
            }
            script.push_back("click " + MenuPoint());
            break;
        default:
            script.push_back("type " + std::string(1, static_cast<char>('a' + Between(0, 25))) +
                             std::to_string(Between(0, 99)));
            // Enter would press the right button, which edits: the session keeps to Esc.
            script.push_back("key ESC");
            break;
        }
    }

    // A window script opened from its icon: its window brought to the front, the icon clicked,
    // a few clicks inside the script's window (each one a step of its application), and a right
    // click that ends the script.
    void AddScriptEvent(std::vector<std::string>& script) {
        const ScriptIcon& s = m_scripts.icons[static_cast<size_t>(
            Between(0, static_cast<int>(m_scripts.icons.size()) - 1))];
        // A wait after each click: the release the program waits for is seen before the next
        // press, so that no click is taken for the end of the one before.
        const auto click = [&script](int x, int y, const char* buttons = "") {
            script.push_back("click " + std::to_string(x) + " " + std::to_string(y) + buttons);
            script.push_back("wait 2");
        };
        click(s.button_x, s.button_y);
        click(s.icon_x, s.icon_y);
        for (int step = Between(1, 6); step > 0; --step) {
            click(Between(s.area.x1, s.area.x2), Between(s.area.y1, s.area.y2));
        }
        click(kScriptEndX, kScriptEndY, " right");
    }

    void AddEvent(std::vector<std::string>& script) {
        static const char* const kArrows[] = {"UP", "DOWN", "LEFT", "RIGHT"};
        if (!m_scripts.icons.empty() && Between(0, 19) == 0) {
            AddScriptEvent(script);
            return;
        }
        if (m_menus == Menus::Included && Between(0, 5) == 0) {
            AddMenuEvent(script);
            return;
        }
        const bool right = m_buttons == Buttons::Both && Between(0, 29) == 0;
        switch (Between(0, 5)) {
        case 0:
        case 1:
            script.push_back("click " + PressPoint() + (right ? " right" : ""));
            break;
        case 2:
        case 3:
            script.push_back("move " +
                             (Between(0, 1) == 0 ? PressPoint(Press::Drag) : IconPoint()));
            script.push_back(right ? "down right" : "down");
            for (int step = Between(1, 4); step > 0; --step) {
                script.push_back("move " + AnyPoint());
                script.push_back("wait " + std::to_string(Between(0, 2)));
            }
            script.push_back("up");
            break;
        case 4:
            for (int step = Between(1, 3); step > 0; --step) {
                script.push_back(std::string("key ") + kArrows[Between(0, 3)]);
            }
            break;
        default:
            script.push_back("move " + PressPoint());
            script.push_back(right ? "key ENTER" : "key SPACE");
            break;
        }
    }

    std::mt19937 m_random;
    Buttons m_buttons;
    Menus m_menus;
    SessionScripts m_scripts;
};

} // namespace korvex::test
