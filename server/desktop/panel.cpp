#include "server/desktop/panel.h"

#include "common/screen.h"

namespace korvex {

void DrawPanel(Screen& screen, int x1, int y1, int x2, int y2, PanelStyle style) {
    const bool sunken = style == PanelStyle::Sunken || style == PanelStyle::SunkenOutline;
    const bool filled = style == PanelStyle::Raised || style == PanelStyle::Sunken;
    const int light = sunken ? 8 : 15;
    const int dark = sunken ? 15 : 8;
    if (filled) {
        screen.FillBox(x1 + 1, y1 + 1, x2 - 1, y2 - 1, 7);
    }
    screen.Line(x1, y1, x2 - 1, y1, light);
    screen.Line(x1, y1, x1, y2 - 1, light);
    screen.Line(x2, y2, x1 + 1, y2, dark);
    screen.Line(x2, y2, x2, y1 + 1, dark);
    screen.SetPoint(x2, y1, 7);
    screen.SetPoint(x1, y2, 7);
}

} // namespace korvex
