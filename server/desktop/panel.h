#pragma once

// The bevelled panel that every button, bar and box of the server is made of.

namespace korvex {

class Screen;

enum class PanelStyle { Raised = 0, Sunken = 1, RaisedOutline = 2, SunkenOutline = 3 };

// Light edges at the top and left, dark ones at the bottom and right (exchanged when sunken);
// the filled styles fill the inside with 7.
void DrawPanel(Screen& screen, int x1, int y1, int x2, int y2, PanelStyle style);

} // namespace korvex
