// The server's whole window stack drawn once: 30 open windows, each with a window file of 40
// icons, as DrawAllWindows draws them after a click (frames, titles, and the icons read from the
// window files). Compare with FullScreenMemset, one plain memset of the 64,000 bytes of video
// memory.

#include "common/write_form.h"
#include "platform/machine.h"
#include "server/windows/window_drawing.h"
#include "server/windows/window_files.h"
#include "server/zul.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <string>

namespace korvex {
namespace {

// A headless machine whose drive C: is a temporary folder holding zul.dat and 20 window files
// of 40 icons each; 30 windows nearly as large as the screen (7 columns, 5 rows of icons) share
// them, so each window reads 36 records and draws 35 icons.
class ThirtyWindows {
public:
    ThirtyWindows() {
        std::string pattern = (std::filesystem::temp_directory_path() / "korvex-bench-XXXXXX");
        m_root = mkdtemp(pattern.data());
        std::filesystem::create_directories(m_root / "c");
        WriteFiles();
        std::array<std::string, 26> roots{};
        roots['C' - 'A'] = (m_root / "c").string();
        m_machine =
            Machine::StartForTest((m_root / "console").string(), DosDrives::WithDrives(roots));
        m_machine->SetVideoMode(VideoMode::Graphics);
        zul = std::make_unique<Zul>(*m_machine);
        LoadWindowFiles(*zul);
        for (int k = 1; k <= kWindowSlots; ++k) {
            zul->windows.Slot(k) = {static_cast<int16_t>(k - 1),
                                    static_cast<int16_t>((k - 1) / 2),
                                    kScreenRight,
                                    kWindowBottomLimit,
                                    static_cast<int16_t>(k),
                                    "Fenster " + std::to_string((k - 1) % kWindowFileEntries + 1)};
        }
        zul->windows.OpenWindowCount = kWindowSlots;
    }
    ~ThirtyWindows() {
        zul.reset();
        m_machine.reset();
        std::error_code ignored;
        std::filesystem::remove_all(m_root, ignored);
    }
    ThirtyWindows(const ThirtyWindows&) = delete;
    ThirtyWindows& operator=(const ThirtyWindows&) = delete;

    std::unique_ptr<Zul> zul;

private:
    void WriteFiles() const {
        std::ofstream table(m_root / "c" / "zul.dat", std::ios::binary);
        for (int e = 1; e <= kWindowFileEntries; ++e) {
            const std::string file = "fenst" + std::to_string(e) + ".hrp";
            table << "\"Fenster " << e << "\",\"" << file << "\"\r\n";
            std::ofstream icons(m_root / "c" / file, std::ios::binary);
            static constexpr const char* kFiles[] = {"spiel.exe", "brief.txt", "rechnen.bas",
                                                     "start"};
            for (int n = 1; n <= kIconRecords; ++n) {
                icons << "\"Eintrag Nummer " << n << "\",\"" << kFiles[n % 4] << "\"\r\n";
            }
        }
    }

    std::filesystem::path m_root;
    std::unique_ptr<Machine> m_machine;
};

void DrawAllWindowsThirtyByForty(benchmark::State& state) {
    ThirtyWindows desktop;
    for (auto _ : state) {
        DrawAllWindows(*desktop.zul);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kWindowSlots);
}
BENCHMARK(DrawAllWindowsThirtyByForty)->Unit(benchmark::kMicrosecond);

// The parts of it: the 30 frames with their titles alone, and the 30 window files read alone.
void DrawThirtyFramesAndTitles(benchmark::State& state) {
    ThirtyWindows desktop;
    Zul& zul = *desktop.zul;
    for (auto _ : state) {
        for (int i = kWindowSlots; i >= 1; --i) {
            const WindowSlot& w = zul.windows.Slot(i);
            DrawWindowFrame(zul, w.X1, w.Y1, w.X2, w.Y2, w.Depth);
            DrawWindowTitle(zul, w.Frame(), w.Title);
        }
        benchmark::ClobberMemory();
    }
}
BENCHMARK(DrawThirtyFramesAndTitles)->Unit(benchmark::kMicrosecond);

void ReadThirtyWindowFiles(benchmark::State& state) {
    ThirtyWindows desktop;
    Zul& zul = *desktop.zul;
    for (auto _ : state) {
        for (int i = kWindowSlots; i >= 1; --i) {
            const int e = FindWindowFile(zul.window_files, zul.windows.Slot(i).Title);
            WriteFormReader reader = WriteFormReader::FromFile(
                zul.machine.Drives(), zul.window_files.Entry(e).WindowFile);
            benchmark::DoNotOptimize(ReadIconRecords(reader, 36, FirstRecord::ReadBeforeEnd));
        }
    }
}
BENCHMARK(ReadThirtyWindowFiles)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace korvex
