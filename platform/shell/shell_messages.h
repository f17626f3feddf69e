#pragma once

// What the command interpreter says, in German as the rest of the system, spelled in code page
// 437 ("\x81" is u-umlaut). A literal is split after such an escape wherever a letter that is
// also a hexadecimal digit follows it.

#include "platform/error.h"

#include <string_view>

namespace korvex::messages {

inline constexpr std::string_view kNotFound = "Befehl oder Dateiname nicht gefunden";
inline constexpr std::string_view kLineTooLong = "Zeile zu lang";
inline constexpr std::string_view kSyntaxError = "Syntaxfehler";
inline constexpr std::string_view kNoPipes = "Umleitung mit < und | wird nicht unterst\x81tzt";
inline constexpr std::string_view kBadDrive = "Ung\x81ltige Laufwerksangabe";
inline constexpr std::string_view kBadFolder = "Ung\x81ltiges Verzeichnis";
inline constexpr std::string_view kBadSwitch = "Ung\x81ltiger Parameter - /";
inline constexpr std::string_view kTooManyParameters = "Zu viele Parameter - ";
inline constexpr std::string_view kParameterMissing = "Erforderlicher Parameter fehlt";
inline constexpr std::string_view kFileNotFound = "Datei nicht gefunden";
inline constexpr std::string_view kPathNotFound = "Pfad nicht gefunden";
inline constexpr std::string_view kAccessDenied = "Zugriff verweigert";
inline constexpr std::string_view kCopyOntoItself =
    "Datei kann nicht auf sich selbst kopiert werden";
inline constexpr std::string_view kCannotRun = "Programm kann nicht ausgef\x81hrt werden";
inline constexpr std::string_view kBatchTooDeep = "Zu viele verschachtelte Stapeldateien";
inline constexpr std::string_view kEchoOn = "ECHO ist eingeschaltet";
inline constexpr std::string_view kEchoOff = "ECHO ist ausgeschaltet";
inline constexpr std::string_view kNoOutputWithoutVterm =
    "(Ausgabe von Host-Programmen nicht sichtbar: ohne libvterm gebaut)";
inline constexpr std::string_view kVersion = "KORVEX-DOS Version 1.00";

// The message for a failed path or file operation.
inline std::string_view ForError(ErrorCode code) {
    switch (code) {
    case ErrorCode::FileNotFound:
        return kFileNotFound;
    case ErrorCode::PathNotFound:
        return kPathNotFound;
    case ErrorCode::BadFileName:
    case ErrorCode::BadFileNameOrNumber:
        return "Ung\x81ltiger Dateiname";
    case ErrorCode::PermissionDenied:
    case ErrorCode::PathFileAccessError:
        return kAccessDenied;
    case ErrorCode::DiskFull:
        return "Datentr\x84ger voll";
    default:
        return "Ger\x84tefehler";
    }
}

} // namespace korvex::messages
