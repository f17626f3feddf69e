#pragma once

// Telling the system's own programs from other host programs. Every program built on the virtual
// PC carries an ELF note (name "KORVEX") that this library puts into it; a program without it is
// a host program. No list of names is involved, so a renamed or newly added program of ours is
// still recognised and a host program called muno.exe is not.

#include <string>

namespace korvex {

// True when the host file is an ELF executable that carries our note.
bool IsOwnProgram(const std::string& host_path);

} // namespace korvex
