#pragma once

// Opening an icon: desktop.dat is written first; then a text file goes to DOS's editor, a BASIC
// source to DOS's BASIC interpreter, a window script to the script interpreter, anything else to
// the command interpreter as a DOS program. Everything runs through the one command interpreter
// on the text screen; afterwards the system folder is current again and the next idle pass of
// the main loop rebuilds the screen (a window script excepted).

#include <string_view>

namespace korvex {

struct Zul;

// Opens what record n (from 1) of window-file entry e names.
void ActivateIcon(Zul& zul, int e, int n);
// "edit " and the file, on the text screen; the screen is rebuilt afterwards.
void OpenInEditor(Zul& zul, std::string_view file);
// "qbasic " and the file, the same way.
void OpenInBasic(Zul& zul, std::string_view file);

} // namespace korvex
