// Crash-safe rewrites: a writer that rewrites the working files in a loop is killed (SIGKILL) at
// a random moment, a thousand times, and every file is then either the old or the new version,
// never torn, empty or missing, as the DOS paths reach them. The files are the server's and
// MUNO's working files, written by the one whole-file writer they all use.

#include "apps/muno/muno_board.h"
#include "apps/muno/muno_board_file.h"
#include "common/random.h"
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
};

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
        {"C:\\GAMES\\MUNO.DAT", FormatBoardFile(NewGame(first)), FormatBoardFile(NewGame(second))},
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
            ASSERT_TRUE(is_new || bytes.Value() == files[i].old_bytes)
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
