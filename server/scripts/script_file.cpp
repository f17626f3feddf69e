#include "server/scripts/script_file.h"

namespace korvex {

bool ScriptFile::Start(DosDrives& drives, std::string_view name) {
    Close();
    m_name = std::string(name);
    Result<DosFile> opened = DosFile::Open(drives, name, FileMode::Input);
    if (!opened) {
        return false;
    }
    if (opened.Value().Length() <= 0) {
        opened.Value().Close().OrRaise();
        drives.DeleteFile(name).OrRaise();
        return false;
    }
    m_file.emplace(std::move(opened).Value());
    return true;
}

bool ScriptFile::ReadLine(std::string& line) {
    return m_file && m_file->ReadLine(line);
}

void ScriptFile::Close() {
    if (m_file) {
        m_file->Close().OrRaise();
        m_file.reset();
    }
}

} // namespace korvex
