#pragma once

// A desktop as a person finds it after installing KORVEX: the medium's installer (build/dist)
// run headless onto drive C: in a temporary folder, into C:\zul without the start-up entry, and
// ZUL sessions on copies of that drive. Its windows are the ones the medium's component list
// makes; the programs menu opens them.

#include "apps/mazo/mazo_drawing.h"
#include "apps/mazo/mazo_labyrinth_file.h"
#include "common/screen.h"
#include "server/menus/programs_menu.h"
#include "tests/installer/instro_run.h"
#include "tests/server/zul_folder.h"

#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace korvex::test {

// The windows of the medium, in the order of the programs menu.
enum class MediumWindow { Spiele = 1, Zubehoer, Wandrer, Dokumente };

// The input that opens a window of the medium from the start menu's programs menu; it opens at
// (20, 20)-(120, 120), its first icon at (35, 40)-(55, 60), its second at (75, 40)-(95, 60).
inline std::vector<std::string> OpenFromProgramsMenu(MediumWindow window) {
    const ProgramsMenuLayout menu = LayOutProgramsMenu(4);
    const Rect row = ProgramPickRow(menu, static_cast<int>(window));
    return {"click 20 190", "move 70 148",
            "wait 5",       "move 120 " + std::to_string(row.y1 + 2),
            "wait 5",       "click 120 " + std::to_string((row.y1 + row.y2) / 2),
            "wait 10"};
}

// A drive's folder copied into another; the programs are linked, not copied, since no session
// writes them.
inline void CopyDrive(const std::filesystem::path& from, const std::filesystem::path& to) {
    namespace fs = std::filesystem;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(from)) {
        const fs::path target = to / entry.path().lexically_relative(from);
        if (entry.is_directory()) {
            fs::create_directories(target);
        } else if (entry.path().extension() == ".exe") {
            fs::create_hard_link(entry.path(), target);
        } else {
            fs::copy_file(entry.path(), target);
        }
    }
}

// The pixels of a rectangle of a shot, row after row.
inline std::vector<uint8_t> Cut(const std::vector<uint8_t>& shot, int x1, int y1, int x2, int y2) {
    std::vector<uint8_t> pixels;
    for (int y = y1; y <= y2; ++y) {
        for (int x = x1; x <= x2; ++x) {
            pixels.push_back(static_cast<uint8_t>(test::ShotPixel(shot, x, y)));
        }
    }
    return pixels;
}

// The inside of MAZO's window as the game in labyrint.dat should show it: black, the caption,
// the map when it was asked for, and the corridor ahead.
inline std::vector<uint8_t> MazoInside(const MazoGame& game, Command command, int x1, int y1) {
    std::vector<uint8_t> video(kVideoBytes, 0);
    Screen screen(std::span<uint8_t, kVideoBytes>(video.data(), kVideoBytes));
    DrawCaption(screen, Caption(game.player, command), x1, y1);
    if (command == Command::Map) {
        DrawMap(screen, game.labyrinth, game.player, x1, y1);
    }
    for (ViewPiece piece : ViewPieces(game.labyrinth, game.player)) {
        DrawViewPiece(screen, piece, x1, y1);
    }
    return Cut(video, x1, y1, x1 + 104, y1 + 112);
}

class InstalledDesk {
public:
    TempFolder installation;
    int installer_status = -1;

    InstalledDesk() {
        std::filesystem::create_directories(installation / "c");
        std::string lines;
        for (const std::string& line :
             {kAccept, std::string("key ENTER"), kFolderYes, kStartUpNo, kFinishedOk}) {
            lines += line + "\n";
        }
        installation.Write("input", lines);
        installer_status = RunProcess({DistProgram("instro.exe")},
                                      {{"KORVEX_CONSOLE", (installation / "console").string()},
                                       {"KORVEX_DRIVE_C", (installation / "c").string()},
                                       {"KORVEX_INPUT", (installation / "input").string()},
                                       {"KORVEX_CLOCK", "12:00:00"}},
                                      KORVEX_DIST_DIR, installation / "stderr");
    }

    // A ZUL folder whose drive C: is a fresh copy of the installed one.
    std::unique_ptr<ZulFolder> Session() const {
        auto zul = std::make_unique<ZulFolder>();
        std::filesystem::remove_all(zul->folder / "c");
        CopyDrive(installation / "c", zul->folder / "c");
        return zul;
    }
};

} // namespace korvex::test
