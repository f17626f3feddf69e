#pragma once

// Shots: pictures of the screen written into a folder (KORVEX_SHOTS) for people and tests.
//   mode 13h   NAME.png   320x200, 8-bit indexed with the current palette: each pixel's value is
//                         its colour number
//   mode 03h   NAME.txt   25 lines of 80 characters, code page 437 as UTF-8, trailing blanks kept
//              NAME.attr  25 lines of 80 attributes as two upper-case hex digits (background,
//                         foreground), no separators
//              NAME.png   640x400, drawn with the 8x16 console font, when the font is installed
//   mode 12h   NAME.png   640x480 in colour 0: the console keeps no memory for this mode
// Lines end in LF. Every file is written under a temporary name and renamed into place, so a
// reader never sees half a shot file; files that an earlier shot of the same name left and this
// one does not write are removed, so a folder never mixes two shots under one name.

#include "platform/console/console_layout.h"
#include "platform/error.h"
#include "platform/video/console_font.h"
#include "platform/video/indexed_png.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace korvex {

// A name that can only make a file in the shots folder: 1 to 64 of A-Z a-z 0-9 - _ . and not
// starting with '.', so no path, no "..", no hidden file.
bool IsSafeShotName(std::string_view name);

// KORVEX_SHOTS, else the current folder.
std::string ShotsFolder();

// The text screen's characters and attributes as the .txt and .attr files hold them.
std::string TextShotCharacters(const TextState& text);
std::string TextShotAttributes(const TextState& text);
// One cell drawn with the font, line after line, each pixel the number (0 to 15) of its text
// colour: foreground from the attribute's low nibble, background from its high one.
using CellPixels = std::array<std::array<uint8_t, kGlyphWidth>, kGlyphHeight>;
CellPixels DrawTextCell(const TextCell& cell, const ConsoleFont& font);
// The text screen drawn so, 640x400.
IndexedImage RenderTextScreen(const TextState& text, const uint8_t (&palette)[256][3],
                              const ConsoleFont& font);

// Writes the shot NAME of the console's screen into the folder, which is created when missing
// (its parent must exist). The text mode's picture needs a font; without one only .txt and .attr
// are written. Errors: BadFileName for an unsafe name, IllegalFunctionCall for an unknown video
// mode, PathNotFound, PermissionDenied, DiskFull, DeviceIoError from the host.
Status WriteShot(const ConsoleState& state, const std::string& folder, std::string_view name,
                 const ConsoleFont* font);
// The same with the console font of the environment (KORVEX_FONT or the Debian font), if any.
Status WriteShot(const ConsoleState& state, const std::string& folder, std::string_view name);

} // namespace korvex
