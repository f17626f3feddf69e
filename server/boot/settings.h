#pragma once

// The settings of pfad.dat: the system folder, the edit level, the screen saver and seven
// colours. Line 1: WorkFolder, EditLevel (a string read as a number), SaverCommand, SaverDelay;
// line 2: seven colours.

#include <string>
#include <string_view>

namespace korvex {

class DosDrives;
class WriteFormReader;

inline constexpr std::string_view kSettingsFile = "pfad.dat";

struct Settings {
    std::string WorkFolder; // always ends in "\"
    std::string EditLevel;
    std::string SaverCommand; // empty: no screen saver
    int SaverDelay = 0;       // idle seconds before the screen saver; 0: never
    int ActiveTitleColour = 1;
    int InactiveTitleColour = 0;
    int WindowBodyColour = 14;
    int DesktopColour = 3;
    int TitleTextColour = 11;
    int IconLabelColour = 12;
    int TaskTextColour = 4;
};

// Reads the eleven items; a file that ends early raises error 62.
Settings ReadSettings(WriteFormReader& reader);
// The edit level read as a number, as BASIC's VAL reads it (an empty text is 0). Level 0
// forbids editing: the right button and Enter are ignored.
double EditLevelNumber(const Settings& settings);
// The folder with "\" added when its last character is not one.
std::string WithTrailingBackslash(std::string_view folder);
// Makes the system folder (WorkFolder without its trailing "\") the current drive and folder.
void MakeWorkFolderCurrent(const Settings& settings, DosDrives& drives);

} // namespace korvex
