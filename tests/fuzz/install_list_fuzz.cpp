// install.dat: any bytes carried out as the installer carries out its component list, with the
// medium as drive D: (current) and the installation folder C:\zul on the scratch drive. The
// copies, AddWindow and AddIcon write only on the installation folder's drive: the medium stays
// as it was and nothing beside the drives changes. Every window file in the folder holds 40
// records, zul.dat 20 entries, and every window zul.dat names has its window file.

#include "common/window_file.h"
#include "common/window_file_entries.h"
#include "common/write_form.h"
#include "installer/component_list.h"
#include "installer/instro.h"
#include "platform/machine.h"
#include "tests/fuzz/fuzz_input.h"
#include "tests/fuzz/scratch_drive.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

using namespace korvex;

namespace {

namespace fs = std::filesystem;

std::string HostBytes(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// Every entry below the folder with its bytes; links as their targets.
std::map<std::string, std::string> Contents(const fs::path& folder) {
    std::map<std::string, std::string> entries;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const std::string name = fs::relative(entry.path(), folder).string();
        if (entry.is_symlink()) {
            entries[name] = "-> " + fs::read_symlink(entry.path()).string();
        } else {
            entries[name] = entry.is_regular_file() ? HostBytes(entry.path()) : "<folder>";
        }
    }
    return entries;
}

// The items of a write-form file taken two at a time, as many as there are.
size_t Records(const std::string& bytes) {
    WriteFormReader reader(bytes);
    size_t records = 0;
    while (!reader.AtEnd()) {
        (void)reader.ReadString();
        (void)reader.ReadString();
        ++records;
    }
    return records;
}

struct Harness {
    fuzz::ScratchDrive scratch{fuzz::SecondDrive::D};
    std::map<std::string, std::string> medium;

    Harness() { Fill(); }

    void Fill() {
        const test::TempFolder& folder = scratch.Folder();
        fs::create_directories(scratch.Root() / "zul");
        folder.Write("d/muno.exe", "MZ muno");
        folder.Write("d/muno.zul", "open Muno\r\nmuno init\r\npause\r\n");
        folder.Write("d/interpre.dat", "\"muno\",\"muno.exe\"\r\n");
        folder.Write("d/liesmich.txt", std::string(9000, 'L'));
        folder.Write("d/sub/tief.txt", "tief\r\n");
        medium = Contents(scratch.DriveD());
    }
    void Reset() {
        scratch.Reset();
        fs::remove_all(scratch.DriveD());
        fs::create_directories(scratch.DriveD());
        Fill();
    }
};

void RequireInstallationHolds(const fs::path& folder) {
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (entry.path().extension() == ".hrp" && entry.is_regular_file()) {
            fuzz::Require(Records(HostBytes(entry.path())) == kIconRecords,
                          "a window file holds 40 records");
        }
    }
    if (!fs::exists(folder / "zul.dat")) {
        return;
    }
    WriteFormReader reader(HostBytes(folder / "zul.dat"));
    const std::vector<WindowFileEntry> entries = ReadAllWindowFileEntries(reader);
    fuzz::Require(entries.size() == kWindowFileEntries, "zul.dat holds 20 entries");
    for (const WindowFileEntry& entry : entries) {
        fuzz::Require(entry.Empty() || fs::is_regular_file(folder / entry.WindowFile),
                      "a registered window has its window file");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Harness& harness = *new Harness;
    const std::string bytes(fuzz::Text(data, size));
    harness.scratch.Folder().Write("d/install.dat", bytes);
    {
        std::unique_ptr<Machine> machine = Machine::StartForTest(
            (harness.scratch.Folder() / "console").string(), harness.scratch.Drives());
        machine->SetVideoMode(VideoMode::Text);
        machine->Drives().ChangeDrive('D').OrRaise();
        Instro instro(*machine);
        instro.path = "C:\\zul";
        InstallComponents(instro);
    }
    std::map<std::string, std::string> medium = Contents(harness.scratch.DriveD());
    if (!bytes.empty()) {
        fuzz::Require(medium["install.dat"] == bytes, "the component list stays on the medium");
    }
    medium.erase("install.dat");
    fuzz::Require(medium == harness.medium, "nothing on the medium changes");
    harness.scratch.RequireConfined(bytes);
    RequireInstallationHolds(harness.scratch.Root() / "zul");
    harness.Reset();
    return 0;
}
