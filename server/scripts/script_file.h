#pragma once

// The script file of a run, read one line at a time from the top: opened anew for every jump to
// a label and for every chained script. A script file that is missing, cannot be opened or is
// empty ends the script; an empty one is deleted.

#include "platform/dos/dos_file.h"

#include <optional>
#include <string>
#include <string_view>

namespace korvex {

class ScriptFile {
public:
    // False when the script ends at once.
    bool Start(DosDrives& drives, std::string_view name);
    // The next line without its CR LF; false at the end of the file.
    bool ReadLine(std::string& line);
    void Close();
    const std::string& Name() const { return m_name; }

private:
    std::optional<DosFile> m_file;
    std::string m_name;
};

} // namespace korvex
