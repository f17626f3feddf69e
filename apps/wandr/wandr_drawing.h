#pragma once

// The browser's picture: the two rules that mark the scroll bands, and the list area with its
// column rules, the folder column (folder icons and names) and the file column (file icons filled
// in the colour of the file's type, and names).

#include "apps/wandr/wandr_lists.h"
#include "apps/wandr/wandr_navigation.h"

#include <string_view>

namespace korvex {

class Screen;

// The fill colour of a file's icon, from the last four characters of its name.
int TypeColour(std::string_view name);

void DrawRules(Screen& screen, const Rect& area);
void DrawFolderIcon(Screen& screen, int x, int y);
void DrawFileIcon(Screen& screen, int x, int y, std::string_view name);
void RedrawListArea(Screen& screen, const ListArea& list, const ScrollOffsets& offsets,
                    const WandrLists& lists);

} // namespace korvex
