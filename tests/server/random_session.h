#pragma once

// Random input-script sessions for the server: clicks, drags, keys and, when asked, the start
// menu, Esc and typing, from a seed, as the lines of an input script.

#include "common/screen.h"
#include "server/menus/start_menu.h"
#include "server/windows/window_table.h"

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace korvex::test {

enum class Buttons { LeftOnly, Both };

// With menus, the session also opens and closes the start menu, types, and presses Esc.
enum class Menus { Excluded, Included };

// A random session: clicks, drags with a few steps, arrow keys and space, and with both buttons
// also right clicks and Enter. Without menus no press lands on the start button.
class RandomSession {
public:
    RandomSession(uint32_t seed, Buttons buttons, Menus menus = Menus::Excluded)
        : m_random(seed), m_buttons(buttons), m_menus(menus) {}

    std::vector<std::string> Script(int events) {
        std::vector<std::string> script;
        for (int k = 0; k < events; ++k) {
            AddEvent(script);
        }
        return script;
    }

private:
    int Between(int low, int high) { return std::uniform_int_distribution(low, high)(m_random); }

    // Anywhere on the screen but the start button.
    std::string PressPoint() {
        int x = Between(0, kScreenRight), y = Between(0, kScreenBottom);
        if (y > 182 && x <= 45) {
            x = Between(46, kScreenRight);
        }
        return std::to_string(x) + " " + std::to_string(y);
    }
    // On an icon cell of one of the windows where they start: drags there move icons.
    std::string IconPoint() {
        static const int kCorners[][2] = {{10, 10}, {90, 40}, {180, 5}, {5, 100}};
        const auto& corner = kCorners[Between(0, 3)];
        return std::to_string(corner[0] + 40 * Between(1, 3) - 15) + " " +
               std::to_string(corner[1] + 30 * Between(0, 2) + 30);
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

    void AddEvent(std::vector<std::string>& script) {
        static const char* const kArrows[] = {"UP", "DOWN", "LEFT", "RIGHT"};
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
            script.push_back("move " + (Between(0, 1) == 0 ? PressPoint() : IconPoint()));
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
};

} // namespace korvex::test
