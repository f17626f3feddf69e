// A whole window script run by the interpreter on a booted server: the input is the script
// file t.zul on a scratch drive whose system folder C:\ZUL holds an interpreter table, a batch
// program for its word, a second script and a test file. The machine is headless and its input
// script is a few clicks and then the power-off, so that a `pause` ends at once and a loop
// without one ends at its first input read (after 5,000 lines). The host's PATH names no folder
// and the drive holds no host program, so `exec` and application lines reach only the command
// interpreter and the table's batch program; `go`, `if`, `open` and `exec` names stay on the
// drive. Afterwards the window table keeps its invariants and the run has ended.

#include "common/pointer_routine.h"
#include "platform/machine.h"
#include "server/boot/boot.h"
#include "server/scripts/window_script.h"
#include "server/zul.h"
#include "tests/fuzz/fuzz_input.h"
#include "tests/fuzz/scratch_drive.h"
#include "tests/server/window_invariants.h"

#include <cstdlib>
#include <filesystem>

using namespace korvex;

namespace {

// Clicks inside and around the windows a script is likely to open, then nothing: the
// power-off.
constexpr std::string_view kInput = "click 50 50\nclick 150 100\nclick 30 25\nclick 200 150\n";

struct Harness {
    fuzz::ScratchDrive scratch;
    std::filesystem::path start_folder = std::filesystem::current_path();

    Harness() {
        fuzz::NoHostPrograms();
        Fill();
    }

    // The system folder as the installer leaves it, with a program for the word "demo".
    void Fill() const {
        const test::TempFolder& folder = scratch.Folder();
        folder.Write("c/zul/pfad.dat", "\"C:\\ZUL\",\"2\",\"\",0\r\n1,0,14,3,11,12,4\r\n");
        folder.Write("c/zul/maus.dat", FormatPointerRoutine(kStandardPointerRoutine));
        std::string desktop = "10,10,150,110,1,\"Eins\"\r\n90,40,260,170,2,\"Zwei\"\r\n";
        for (int slot = 3; slot <= 30; ++slot) {
            desktop += "0,0,0,0,0,\"\"\r\n";
        }
        folder.Write("c/zul/desktop.dat", desktop);
        folder.Write("c/zul/zul.dat", "");
        folder.Write("c/zul/interpre.dat", "\"demo\",\"demo.bat\"\r\n\"muno\",\"fehlt.exe\"\r\n");
        folder.Write("c/zul/demo.bat", "echo demo > demo.txt\r\n");
        folder.Write("c/zul/zwei.zul", "open Zwei\r\npause\r\n");
        folder.Write("c/zul/answer.dat", "munoover\r\n");
    }

    std::unique_ptr<Machine> StartMachine() const {
        std::unique_ptr<Machine> machine =
            Machine::StartForTest((scratch.Folder() / "console").string(), scratch.Drives());
        machine->Drives().ChangeFolder("\\ZUL").OrRaise();
        test::SetVirtualClock(*machine, 12 * 3600 * 1000LL);
        return machine;
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Harness& harness = *new Harness;
    harness.scratch.Folder().Write("c/zul/t.zul", std::string(fuzz::Text(data, size)));
    std::unique_ptr<Machine> machine = harness.StartMachine();
    {
        Zul zul(*machine);
        try {
            StartBoot(zul);
            BuildScreen(zul);
            machine->LoadScript(kInput);
            RunWindowScript(zul, "t.zul");
        } catch (const PowerOff&) {
        }
        fuzz::Require(!zul.loop.ScriptActive, "the run has ended");
        fuzz::Require(test::WindowTableHolds(zul.windows, test::Geometry::Bounds),
                      "the window table keeps its invariants");
    }
    machine.reset();
    harness.scratch.RequireConfined(fuzz::Text(data, size));
    std::filesystem::current_path(harness.start_folder);
    harness.scratch.Reset();
    harness.Fill();
    return 0;
}
