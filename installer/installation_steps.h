#pragma once

// The installation: the folder's test, the seven steps with their names, the working files as
// the server reads them, and the start-up entry for C:\autoexec.bat.

#include <optional>
#include <string>
#include <string_view>

namespace korvex {

class DosDrives;
struct Instro;

inline constexpr std::string_view kDefaultFolder = "C:\\zul";
inline constexpr std::string_view kStartUpFile = "C:\\autoexec.bat";

// The path as typed, with one trailing "\" taken off; empty when it is not of the form
// drive, ":\", name (at least 4 characters).
std::optional<std::string> InstallationPath(std::string_view typed);
// Whether the folder exists or can be made (its parent exists): a folder that can be neither is
// refused before anything is written. So is a path with a blank: the command lines that name the
// folder (the start-up entry, the server's application lines) would end the program's name at
// the blank and run another program, C:\my for C:\my zul.
bool FolderUsable(const DosDrives& drives, std::string_view path);

std::string_view StepName(int n);

// The working files of a fresh installation, in the write form.
std::string PathSettingsFile(std::string_view path); // pfad.dat
std::string EmptyWindowFileTable();                  // zul.dat
std::string EmptyWindowTable();                      // desktop.dat
std::string PointerRoutineFile();                    // maus.dat

// The seven steps, each shown on the step bar before it runs.
void RunInstallationSteps(Instro& instro);

// The seven lines appended to C:\autoexec.bat, for a date as MM-DD-YYYY.
std::string StartUpEntry(std::string_view path, std::string_view date);
void AppendStartUpEntry(Instro& instro);

} // namespace korvex
