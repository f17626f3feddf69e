/*
 * Reads the settings in their fixed file order and turns two of them into usable form: the edit
 * level into a number and the work folder into the current drive and folder.
 */
#include "server/boot/settings.h"

#include "common/write_form.h"
#include "platform/dos/dos_drives.h"

namespace korvex {

Settings ReadSettings(WriteFormReader& reader) {
    Settings settings;
    settings.WorkFolder = WithTrailingBackslash(reader.ReadString());
    settings.EditLevel = reader.ReadString();
    settings.SaverCommand = reader.ReadString();
    settings.SaverDelay = reader.ReadInteger();
    // The order here is the order of the colours in the file; swapping two entries swaps their
    // colours without any error.
    int* const colours[] = {
        &settings.ActiveTitleColour, &settings.InactiveTitleColour, &settings.WindowBodyColour,
        &settings.DesktopColour,     &settings.TitleTextColour,     &settings.IconLabelColour,
        &settings.TaskTextColour,
    };
    for (int* colour : colours) {
        *colour = reader.ReadInteger();
    }
    return settings;
}

double EditLevelNumber(const Settings& settings) {
    WriteFormReader reader(settings.EditLevel);
    return reader.AtEnd() ? 0.0 : reader.ReadNumber();
}

std::string WithTrailingBackslash(std::string_view folder) {
    std::string text(folder);
    if (text.empty() || text.back() != '\\') {
        text += '\\';
    }
    return text;
}

void MakeWorkFolderCurrent(const Settings& settings, DosDrives& drives) {
    std::string folder = settings.WorkFolder;
    // A lone "\" is the root and keeps its backslash.
    if (folder.size() > 1 && folder.back() == '\\') {
        folder.pop_back();
    }
    // "C:\" was cut to "C:" above and gets its backslash back, while "C:\DATA\" becomes "C:\DATA".
    // The drive is changed first, and stays changed if the folder then fails.
    if (folder.size() >= 2 && folder[1] == ':') {
        drives.ChangeDrive(folder[0]).OrRaise();
        if (folder.size() == 2) {
            folder += '\\'; // the drive's root
        }
    }
    drives.ChangeFolder(folder).OrRaise();
}

} // namespace korvex
