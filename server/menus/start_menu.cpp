#include "server/menus/start_menu.h"

#include "server/boot/settings.h"
#include "server/desktop/clock.h"
#include "server/desktop/panel.h"
#include "server/menus/menu_setup.h"
#include "server/menus/programs_menu.h"
#include "server/menus/shutdown.h"
#include "server/zul.h"

#include <string_view>

namespace korvex {

namespace {

constexpr int kEntryColour = 14, kHighlightColour = 9;

struct EntryRow {
    StartMenuEntry entry;
    std::string_view label;
    int label_y;
    Rect pick_row;
};
// In the order the pick rows are tested, and the labels first drawn.
constexpr EntryRow kEntryRows[] = {
    {StartMenuEntry::Shutdown, "Shutdown", 170, {3, 170, 77, 177}},
    {StartMenuEntry::MenuSetup, "Menu-Setup", 158, {3, 158, 77, 165}},
    {StartMenuEntry::Programme, "Programme", 145, {3, 145, 77, 152}},
};

void DrawLabels(Zul& zul, StartMenuEntry highlighted) {
    for (const EntryRow& row : kEntryRows) {
        // Drawn over the same text, a label changes only its colour.
        zul.font.DrawText(zul.screen, row.label, 10, row.label_y,
                          row.entry == highlighted ? kHighlightColour : kEntryColour);
    }
}

// The start button drawn pressed until the buttons are released, then raised; its label stays.
void PressStartButton(Zul& zul) {
    const Rect& b = kStartButton;
    HidePointer(zul);
    DrawPanel(zul.screen, b.x1, b.y1, b.x2, b.y2, PanelStyle::SunkenOutline);
    WaitRelease(zul);
    HidePointer(zul);
    DrawPanel(zul.screen, b.x1, b.y1, b.x2, b.y2, PanelStyle::RaisedOutline);
}

void ReadInputOverPanel(Zul& zul) {
    PointerState& p = zul.pointer;
    if (Inside(kStartMenuPanel, p.PointerX, p.PointerY)) {
        p.ShapeFixed = true;
        p.Shape = PointerShape::Arrow;
    }
    ReadInput(zul);
    ClockStep(zul);
    p.ShapeFixed = false;
}

// The menu's loop: until a click outside the panel or on an entry, or a program opened from the
// programs menu. Gives the entry highlighted then.
StartMenuEntry ChooseEntry(Zul& zul) {
    const PointerState& p = zul.pointer;
    StartMenuEntry previous = StartMenuEntry::None;
    for (;;) {
        ReadInputOverPanel(zul);
        const StartMenuEntry highlighted = StartMenuEntryAt(p.PointerX, p.PointerY);
        if (highlighted != previous) {
            HidePointer(zul);
            previous = highlighted;
            DrawLabels(zul, highlighted);
        }
        if (highlighted == StartMenuEntry::Programme &&
            ProgramsMenu(zul) == ProgramsMenuClose::NeverEntered) {
            continue;
        }
        if (p.PointerButtons == 0) {
            continue;
        }
        const bool in_panel = Inside(kStartMenuPanel, p.PointerX, p.PointerY);
        if (highlighted == StartMenuEntry::None && in_panel) {
            continue; // a click on the panel between the entries is ignored
        }
        return highlighted;
    }
}

} // namespace

StartMenuEntry StartMenuEntryAt(int x, int y) {
    for (const EntryRow& row : kEntryRows) {
        if (Inside(row.pick_row, x, y)) {
            return row.entry;
        }
    }
    return StartMenuEntry::None;
}

void StartMenu(Zul& zul) {
    const PointerState& p = zul.pointer;
    if (!Inside(kStartButton, p.PointerX, p.PointerY)) {
        return;
    }
    PressStartButton(zul);
    const Rect& r = kStartMenuPanel;
    SaveBuffer saved(Screen::WordsFor(r.x2 - r.x1 + 1, r.y2 - r.y1 + 1));
    zul.screen.Save(r.x1, r.y1, r.x2, r.y2, saved);
    DrawPanel(zul.screen, r.x1, r.y1, r.x2, r.y2, PanelStyle::Raised);
    DrawLabels(zul, StartMenuEntry::None);
    const StartMenuEntry chosen = ChooseEntry(zul);
    HidePointer(zul);
    zul.screen.Restore(r.x1, r.y1, saved);
    if (chosen == StartMenuEntry::Shutdown) {
        Shutdown(zul);
    }
    if (chosen == StartMenuEntry::MenuSetup && EditLevelNumber(zul.settings) > 0) {
        MenuSetup(zul);
    }
    if (Inside(kStartButton, p.PointerX, p.PointerY)) {
        PressStartButton(zul);
    }
}

} // namespace korvex
