// The writer of the torn-write trials: rewrites working files on drive C: in a loop until it is
// killed, through the one whole-file writer every program uses.
//
//   torn_writer DRIVE_FOLDER PLAN_FOLDER DOS_PATH...
//
// For the k-th DOS path (from 0), PLAN_FOLDER/k.new and PLAN_FOLDER/k.old hold its two versions,
// and PLAN_FOLDER/k.scratch exists when the file is written in place (WholeFileWrite::Scratch),
// as its program writes it.
// Round r writes every file's new version when r is even, its old one when r is odd. One byte
// goes to standard output when the loop starts and one after every round, so that the trials
// can time their kills. Built without the sanitizers: it is started a thousand times.

#include "platform/dos/dos_file.h"

#include <unistd.h>

#include <array>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string ReadHostFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

void Tell() {
    const char mark = 1;
    (void)!write(STDOUT_FILENO, &mark, 1);
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        return 2;
    }
    std::array<std::string, 26> roots{};
    roots['C' - 'A'] = argv[1];
    const korvex::DosDrives drives = korvex::DosDrives::WithDrives(roots);
    struct Versions {
        std::string dos_path, old_bytes, new_bytes;
        korvex::WholeFileWrite kind;
    };
    std::vector<Versions> files;
    for (int k = 3; k < argc; ++k) {
        const std::string plan = std::string(argv[2]) + "/" + std::to_string(k - 3);
        const bool scratch = std::ifstream(plan + ".scratch").good();
        files.push_back(
            {argv[k], ReadHostFile(plan + ".old"), ReadHostFile(plan + ".new"),
             scratch ? korvex::WholeFileWrite::Scratch : korvex::WholeFileWrite::CrashSafe});
    }
    Tell();
    // Bounded, so that a writer whose test has gone away still ends.
    for (int round = 0; round < 1000000; ++round) {
        for (const Versions& file : files) {
            (void)korvex::WriteWholeFile(
                drives, file.dos_path, round % 2 == 0 ? file.new_bytes : file.old_bytes, file.kind);
        }
        Tell();
    }
    return 0;
}
