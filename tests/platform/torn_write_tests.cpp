// Crash-safe rewrites: a writer that rewrites the working files in a loop is killed (SIGKILL) at
// a random moment, a thousand times, and every crash-safe file is then either the old or the new
// version, never torn, empty or missing, as the DOS paths reach them. The files are the server's
// and the browser's working files and the games' and the browser's state files, written by the
// one whole-file writer they all use, each as its program writes it.
//
// A state file is written in place (WholeFileWrite::Scratch): the new bytes in one write over
// the old ones, then cut to their length. A kill falls before the write, after it, or between
// the write and the cut; so a state file of fixed length (muno.dat, labyrint.dat) is still old
// or new, and one whose length changes (wandr2.dat) may be the new bytes with the rest of the
// longer old ones behind them, which still reads as the new state: it is one line.

#include "apps/mazo/mazo_labyrinth_file.h"
#include "apps/muno/muno_board.h"
#include "apps/muno/muno_board_file.h"
#include "apps/wandr/wandr_state_file.h"
#include "common/random.h"
#include "common/window_file.h"
#include "platform/dos/dos_file.h"
#include "server/windows/window_files.h"
#include "server/windows/window_table.h"
#include "tests/test_support.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace korvex::test {
namespace {

struct WorkingFile {
    std::string dos_path;
    std::string old_bytes;
    std::string new_bytes;
    WholeFileWrite kind = WholeFileWrite::CrashSafe;
    // For a state file whose length changes: what its bytes read as, written again.
    std::string (*reading)(const std::string& bytes) = nullptr;
};

std::string StateReading(const std::string& bytes) {
    return FormatStateFile(ParseStateFile(bytes));
}

// What a kill may leave of a file: both versions, and for a file written in place also the
// shorter version over the rest of the longer one.
bool Allowed(const WorkingFile& file, const std::string& bytes) {
    if (bytes == file.old_bytes || bytes == file.new_bytes) {
        return true;
    }
    if (file.kind == WholeFileWrite::CrashSafe) {
        return false;
    }
    for (const auto& [shorter, longer] :
         {std::pair(file.new_bytes, file.old_bytes), std::pair(file.old_bytes, file.new_bytes)}) {
        if (shorter.size() < longer.size() && bytes == shorter + longer.substr(shorter.size())) {
            return file.reading && (file.reading(bytes) == file.reading(shorter));
        }
    }
    return false;
}

MazoGame LabyrinthWithPlayer(Player player) {
    MazoGame game;
    for (int k = 1; k <= kLabyrinthSize; ++k) {
        for (const auto& [x, y] : {std::pair(k, 1), std::pair(k, kLabyrinthSize), std::pair(1, k),
                                   std::pair(kLabyrinthSize, k), std::pair(k, 7)}) {
            game.labyrinth.Set(x, y, 1);
        }
    }
    game.player = player;
    return game;
}

std::vector<WorkingFile> WorkingFiles() {
    WindowTable one_window;
    OpenWindowInTable(one_window, "Programme", {10, 10, 150, 90});
    WindowTable two_windows = one_window;
    OpenWindowInTable(two_windows, "Spiele", {40, 30, 200, 120});
    Random first(1), second(2);
    return {
        {"C:\\ZUL\\PFAD.DAT", "\"C:\\ZUL\",\"2\",\"\",0\r\n1,0,14,3,11,12,4\r\n",
         "\"C:\\ZUL\",\"1\",\"C:\\SAVER.EXE\",120\r\n1,8,7,3,15,0,4\r\n"},
        {"C:\\ZUL\\DESKTOP.DAT", FormatWindowTable(one_window), FormatWindowTable(two_windows)},
        {"C:\\ZUL\\ZUL.DAT", FormatWindowFileEntries({{"Programme", "programm.hrp"}}),
         FormatWindowFileEntries({{"Programme", "programm.hrp"}, {"Spiele", "spiele.hrp"}})},
        {"C:\\ZUL\\SPIELE.HRP", FormatIconRecords({{"Muno", "muno.exe"}, {}}),
         FormatIconRecords({{"Muno", "muno.exe"}, {"Mazo", "mazo.exe"}, {}, {}})},
        {"C:\\ZUL\\WANDRER.HRP", FormatIconRecords({{"A.TXT", "C:\\A.TXT"}, {}}),
         FormatIconRecords({{"A.TXT", "C:\\A.TXT"}, {"B.TXT", "C:\\DOS\\B.TXT"}})},
        {"C:\\GAMES\\MUNO.DAT", FormatBoardFile(NewGame(first)), FormatBoardFile(NewGame(second)),
         WholeFileWrite::Scratch},
        {"C:\\GAMES\\LABYRINT.DAT", FormatLabyrinthFile(LabyrinthWithPlayer(kStartPlayer)),
         FormatLabyrinthFile(LabyrinthWithPlayer({4, 3, 2})), WholeFileWrite::Scratch},
        {"C:\\WANDR2.DAT", FormatStateFile({"C:\\DOS\\UTIL", {0, 12}}),
         FormatStateFile({"C:\\", {3, 0}}), WholeFileWrite::Scratch, StateReading},
    };
}

// The trials' folder is in memory where the host has /dev/shm: they are about a killed process,
// which a disk's flushes would only slow down.
std::filesystem::path TrialBase() {
    return std::filesystem::is_directory("/dev/shm") ? std::filesystem::path("/dev/shm")
                                                     : std::filesystem::temp_directory_path();
}

// The writer program, started with its standard output on a pipe whose marks it reads.
class Writer {
public:
    explicit Writer(const std::vector<std::string>& arguments) {
        int marks[2];
        if (pipe(marks) != 0) {
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, marks[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, marks[0]);
        std::vector<char*> argv;
        for (const std::string& argument : arguments) {
            argv.push_back(const_cast<char*>(argument.c_str()));
        }
        argv.push_back(nullptr);
        if (posix_spawn(&m_pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
            m_pid = -1;
        }
        posix_spawn_file_actions_destroy(&actions);
        close(marks[1]);
        m_marks = marks[0];
    }
    ~Writer() {
        Kill();
        close(m_marks);
    }
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    // Waits for the next mark: the loop started, or a round ended.
    bool Mark() const {
        char mark = 0;
        return m_pid > 0 && read(m_marks, &mark, 1) == 1;
    }
    void Kill() {
        if (m_pid > 0) {
            kill(m_pid, SIGKILL);
            int status = 0;
            waitpid(m_pid, &status, 0);
            m_pid = -1;
        }
    }

private:
    pid_t m_pid = -1;
    int m_marks = -1;
};

TEST(TornWrite, AWriterKilledAtRandomLeavesEveryWorkingFileOldOrNew) {
    TempFolder folder(TrialBase());
    std::filesystem::create_directories(folder / "c/zul");
    std::filesystem::create_directories(folder / "c/games");
    std::filesystem::create_directories(folder / "plan");
    std::array<std::string, 26> roots{};
    roots['C' - 'A'] = (folder / "c").string();
    const DosDrives drives = DosDrives::WithDrives(roots);
    const std::vector<WorkingFile> files = WorkingFiles();
    std::vector<std::string> arguments = {KORVEX_TORN_WRITER, (folder / "c").string(),
                                          (folder / "plan").string()};
    for (size_t k = 0; k < files.size(); ++k) {
        ASSERT_TRUE(WriteWholeFile(drives, files[k].dos_path, files[k].old_bytes));
        std::ofstream(folder / ("plan/" + std::to_string(k) + ".old"), std::ios::binary)
            << files[k].old_bytes;
        std::ofstream(folder / ("plan/" + std::to_string(k) + ".new"), std::ios::binary)
            << files[k].new_bytes;
        if (files[k].kind == WholeFileWrite::Scratch) {
            std::ofstream(folder / ("plan/" + std::to_string(k) + ".scratch"));
            // A state file of fixed length, or one that reads as its state when torn.
            ASSERT_TRUE(files[k].reading || files[k].old_bytes.size() == files[k].new_bytes.size())
                << files[k].dos_path;
        }
        arguments.push_back(files[k].dos_path);
    }
    // How long one round of rewrites takes here: the kills fall within the first two rounds.
    std::chrono::microseconds round_time{};
    {
        Writer writer(arguments);
        ASSERT_TRUE(writer.Mark());
        const auto start = std::chrono::steady_clock::now();
        constexpr int kRounds = 20;
        for (int round = 0; round < kRounds; ++round) {
            ASSERT_TRUE(writer.Mark());
        }
        round_time = std::chrono::duration_cast<std::chrono::microseconds>(
                         std::chrono::steady_clock::now() - start) /
                     kRounds;
    }
    std::mt19937 random(20261231);
    std::uniform_int_distribution<int64_t> delay_us(0, 2 * round_time.count() + 1);
    std::vector<int> seen_new(files.size(), 0);
    constexpr int kTrials = 1000;
    for (int trial = 0; trial < kTrials; ++trial) {
        {
            Writer writer(arguments);
            ASSERT_TRUE(writer.Mark());
            std::this_thread::sleep_for(std::chrono::microseconds(delay_us(random)));
        }
        for (size_t i = 0; i < files.size(); ++i) {
            Result<std::string> bytes = ReadWholeFile(drives, files[i].dos_path);
            ASSERT_TRUE(bytes) << "trial " << trial << ": " << files[i].dos_path << " is missing";
            const bool is_new = bytes.Value() == files[i].new_bytes;
            ASSERT_TRUE(Allowed(files[i], bytes.Value()))
                << "trial " << trial << ": " << files[i].dos_path << " is torn ("
                << bytes.Value().size() << " bytes)";
            seen_new[i] += is_new ? 1 : 0;
        }
    }
    // The kills landed at many points of the loop: each file was found in both versions.
    for (size_t i = 0; i < files.size(); ++i) {
        EXPECT_GT(seen_new[i], 0) << files[i].dos_path;
        EXPECT_LT(seen_new[i], kTrials) << files[i].dos_path;
    }
}

} // namespace
} // namespace korvex::test
