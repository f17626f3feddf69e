// One of the system's own programs for the command interpreter's tests: it starts on the
// caller's console and drives, as every program does, and writes into report.txt in the DOS
// current folder what it was started with:
//   name=<the file name it was started by>
//   arguments=<the number of arguments>
//   1=[<the first argument, exactly>]      (one such line per argument)
//   folder=<the DOS current drive and folder it found>
// It ends with the exit code that the tail names when the tail is a number, else 0.

#include "platform/dos/dos_file.h"
#include "platform/machine.h"

#include <charconv>
#include <string>
#include <string_view>

namespace korvex {
namespace {

std::string Report(int argc, char** argv, const Machine& machine) {
    const std::string_view started_as = argv[0];
    std::string report =
        "name=" + std::string(started_as.substr(started_as.find_last_of('/') + 1)) + "\r\n";
    report += "arguments=" + std::to_string(argc - 1) + "\r\n";
    for (int i = 1; i < argc; ++i) {
        report += std::to_string(i) + "=[" + argv[i] + "]\r\n";
    }
    return report + "folder=" + machine.Drives().CurrentPath() + "\r\n";
}

int CodeOfTail(std::string_view tail) {
    size_t first = tail.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return 0;
    }
    tail = tail.substr(first, tail.find_last_not_of(' ') - first + 1);
    int code = 0;
    auto [end, error] = std::from_chars(tail.data(), tail.data() + tail.size(), code);
    return error == std::errc() && end == tail.data() + tail.size() ? code : 0;
}

} // namespace
} // namespace korvex

int main(int argc, char** argv) {
    return korvex::RunProgram(argc, argv, [&](korvex::Machine& machine, std::string_view tail) {
        korvex::WriteWholeFile(machine.Drives(), "report.txt", korvex::Report(argc, argv, machine))
            .OrRaise();
        return korvex::CodeOfTail(tail);
    });
}
