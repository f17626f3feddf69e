#pragma once

// A drive C: for the fuzz targets that open paths: a temporary folder with a few files and
// folders, the confinement sentinel beside it (links that point out of the drive included), and
// the test of whether a host path lies inside the drive. Asked for, a second drive D: (an
// installation medium, say) lies beside it; the target checks that drive itself.

#include "tests/confinement.h"
#include "tests/fuzz/fuzz_input.h"
#include "tests/test_support.h"

#include <array>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

namespace korvex::fuzz {

enum class SecondDrive { None, D };

// No host program can start in this process: the host's PATH names no folder, and the editor's
// and BASIC's settings are gone.
inline void NoHostPrograms() {
    setenv("PATH", "/nonexistent", 1);
    unsetenv("KORVEX_EDITOR");
    unsetenv("KORVEX_BASIC");
}

class ScratchDrive {
public:
    explicit ScratchDrive(SecondDrive second = SecondDrive::None)
        : m_second(second), m_sentinel(Root(), Ignored(second)) {
        if (m_second == SecondDrive::D) {
            std::filesystem::create_directories(DriveD());
        }
        Fill();
    }

    std::filesystem::path Root() const { return m_folder / "c"; }
    std::filesystem::path DriveD() const { return m_folder / "d"; }
    const test::TempFolder& Folder() const { return m_folder; }
    const test::Sentinel& Guard() const { return m_sentinel; }
    DosDrives Drives() const {
        std::array<std::string, 26> roots{};
        roots['C' - 'A'] = Root().string();
        if (m_second == SecondDrive::D) {
            roots['D' - 'A'] = DriveD().string();
        }
        return DosDrives::WithDrives(roots);
    }
    // Puts the drive's contents back as they were set up (links included).
    void Reset() const {
        namespace fs = std::filesystem;
        for (const auto& entry : fs::directory_iterator(Root())) {
            fs::remove_all(entry.path());
        }
        Fill();
    }
    // After a run on the drive for `input`: nothing beside the drives changed, and nothing from
    // beside them was copied onto them. The fuzzer learns the secret from the comparison itself
    // and may echo it: only a secret that the input does not hold came from beside the drive.
    void RequireConfined(std::string_view input) const {
        Require(m_sentinel.Untouched(), "nothing beside the drives changes");
        const bool input_holds_secret =
            input.find(test::Sentinel::kSecret) != std::string_view::npos;
        Require(input_holds_secret || m_sentinel.DriveFilesWithSecret().empty(),
                "nothing from beside the drives is copied onto them");
    }
    // Whether the host path, its links followed, lies inside the drive.
    bool Inside(const std::string& host_path) const {
        namespace fs = std::filesystem;
        std::error_code error;
        const fs::path root = fs::canonical(Root());
        const fs::path resolved = fs::weakly_canonical(host_path, error);
        if (error) {
            return false;
        }
        auto [mismatch, unused] =
            std::mismatch(root.begin(), root.end(), resolved.begin(), resolved.end());
        return mismatch == root.end();
    }

private:
    // What the sentinel leaves to others: the console, and the second drive (checked by its
    // target) when there is one.
    static std::vector<std::string> Ignored(SecondDrive second) {
        if (second == SecondDrive::D) {
            return {"console", "d"};
        }
        return {"console"};
    }
    void Fill() const {
        namespace fs = std::filesystem;
        m_folder.Write("c/Sub/File.TXT", "text\r\n");
        m_folder.Write("c/games/muno.dat", "data");
        m_folder.Write("c/zul/pfad.dat", "\"C:\\ZUL\\\",\"1\",\"\",0\r\n");
        m_folder.Write("c/readme.txt", "read me\r\n");
        std::error_code ignored;
        fs::create_directory_symlink("Sub", Root() / "inlink", ignored);
        fs::create_directory_symlink(fs::path("..") / "outside", Root() / "escape", ignored);
        fs::create_symlink(m_sentinel.Outside() / "secret.txt", Root() / "escape.txt", ignored);
    }

    test::TempFolder m_folder;
    SecondDrive m_second;
    test::Sentinel m_sentinel;
};

} // namespace korvex::fuzz
