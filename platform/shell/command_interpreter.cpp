#include "platform/shell/command_interpreter.h"

#include "platform/dos/dos_file.h"
#include "platform/machine.h"
#include "platform/shell/command_line.h"
#include "platform/shell/command_output.h"
#include "platform/shell/internal_commands.h"
#include "platform/shell/programs.h"
#include "platform/shell/shell_messages.h"
#include "platform/shell/terminal_session.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstring>

namespace korvex {

namespace {

// A batch file that runs itself, directly or through others, stops here.
constexpr int kMostNestedBatches = 16;
constexpr int kPoweredOff = 124;

std::string LowerText(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        c = static_cast<char>((c >= 'A' && c <= 'Z') ? c + 32 : c);
    }
    return lower;
}

bool IsDriveChange(std::string_view word) {
    return word.size() == 2 && word[1] == ':';
}

// Whether the host can start the file itself: an ELF program or a script with "#!". A DOS
// program of a real PC ("MZ") or a text file is neither.
bool HostCanRun(const std::string& host_path) {
    char head[4] = {};
    int fd = ::open(host_path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    ssize_t got = ::read(fd, head, sizeof head);
    ::close(fd);
    return (got >= 4 && std::memcmp(head,
                                    "\x7f"
                                    "ELF",
                                    4) == 0) ||
           (got >= 2 && head[0] == '#' && head[1] == '!');
}

// A host program's arguments: the tail's words, split at blanks and never given to a shell.
HostCommand HostCommandFor(const std::string& host_path, std::string_view tail) {
    HostCommand command{host_path, {host_path}, {}};
    while (true) {
        size_t start = tail.find_first_not_of(" \t");
        if (start == std::string_view::npos) {
            return command;
        }
        size_t end = tail.find_first_of(" \t", start);
        command.words.emplace_back(tail.substr(start, end - start));
        tail.remove_prefix(end == std::string_view::npos ? tail.size() : end);
    }
}

std::vector<std::string> BatchLines(std::string_view bytes) {
    std::vector<std::string> lines;
    for (std::string_view line : SplitLines(bytes.substr(0, bytes.find('\x1a')))) {
        lines.emplace_back(line);
    }
    return lines;
}

} // namespace

int CommandInterpreter::Run(std::string_view line) {
    // An EXIT of an earlier line has been seen by the caller; a batch file run now must not
    // take it for its own.
    m_state.exit_requested = false;
    m_batches_stopped = false;
    ScreenOutput screen(m_machine);
    return RunLine(line, screen, 0);
}

std::string CommandInterpreter::Prompt() const {
    return m_machine.Drives().CurrentPath() + ">";
}

void CommandInterpreter::Say(std::string_view message) {
    m_machine.Print(std::string(message) + "\n");
}

int CommandInterpreter::RunLine(std::string_view line, CommandOutput& out, int depth) {
    ParsedLine parsed = ParseCommandLine(line);
    if (!parsed.problem.empty()) {
        Say(parsed.problem);
        return 1;
    }
    if (parsed.command.empty()) {
        return 0;
    }
    if (!parsed.redirection) {
        return RunCommand(parsed.command, out, depth);
    }
    // The file is made before the command runs, so it exists even when the command fails.
    Result<FileOutput> file = FileOutput::Open(m_machine.Drives(), parsed.redirection->target,
                                               parsed.redirection->mode == RedirectMode::Append);
    if (!file) {
        Say(messages::ForError(file.Error()));
        return 1;
    }
    int code = RunCommand(parsed.command, file.Value(), depth);
    if (Status flushed = file.Value().Flush(); !flushed) {
        Say(messages::ForError(flushed.Error()));
        return code == 0 ? 1 : code;
    }
    return code;
}

int CommandInterpreter::RunCommand(const std::string& command, CommandOutput& out, int depth) {
    CommandWord split = SplitCommandWord(
        command, [](std::string_view name) { return FindInternalCommand(name) != nullptr; });
    DosDrives& drives = m_machine.Drives();
    if (IsDriveChange(split.word)) {
        if (!drives.ChangeDrive(split.word[0])) {
            Say(messages::kBadDrive);
            return 1;
        }
        return 0;
    }
    if (const InternalCommand* internal = FindInternalCommand(LowerText(split.word))) {
        ShellContext context{m_machine, out, m_state};
        return internal->run(context, split.tail);
    }
    std::optional<FoundProgram> program = FindProgram(drives, split.word);
    if (!program) {
        out.Text(std::string(messages::kNotFound) + "\n");
        return kExitNotFound;
    }
    switch (program->kind) {
    case ProgramKind::Batch:
        return RunBatch(program->dos_path, out, depth + 1);
    case ProgramKind::Own: {
        int code = RunOwnProgram(m_machine, program->host_path, split.tail, out.HostFileForChild());
        if (code == kExitCannotRun) {
            Say(messages::kCannotRun);
        }
        return code;
    }
    case ProgramKind::Host:
        if (!HostCanRun(program->host_path)) {
            Say(messages::kCannotRun);
            return kExitCannotRun;
        }
        return RunOnTerminal(m_machine, HostCommandFor(program->host_path, split.tail),
                             out.HostFileForChild());
    }
    return kExitNotFound;
}

// A batch file runs line by line in this interpreter, so its drive and folder changes stay. Each
// line is shown with the prompt before it runs, unless ECHO is off or the line starts with "@";
// labels (":name") are skipped. Parameters (%1) and GOTO are not supported; a batch file named
// in another runs and returns, as CALL does.
int CommandInterpreter::RunBatch(const std::string& dos_path, CommandOutput& out, int depth) {
    if (depth > kMostNestedBatches) {
        Say(messages::kBatchTooDeep);
        m_batches_stopped = true;
        return 1;
    }
    Result<std::string> bytes = ReadWholeFile(m_machine.Drives(), dos_path);
    if (!bytes) {
        Say(messages::ForError(bytes.Error()));
        return 1;
    }
    const bool echo_before = m_state.echo;
    m_state.echo = true;
    int code = 0;
    for (const std::string& line : BatchLines(bytes.Value())) {
        if (m_machine.State().powered_off.load() != 0) {
            code = kPoweredOff; // the caller's next poll ends it
            break;
        }
        size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == ':') {
            continue;
        }
        if (m_state.echo && line[first] != '@') {
            std::string echoed = "\n"; // appended, not "\n" + ...: gcc 12 warns falsely on that
            echoed += Prompt();
            echoed += line;
            echoed += '\n';
            out.Text(echoed);
        }
        code = RunLine(line, out, depth);
        if (m_batches_stopped) {
            break; // every batch file on the way back stops too, so the limit bounds the work
        }
        if (m_state.exit_requested) {
            m_state.exit_requested = false;
            break;
        }
    }
    m_state.echo = echo_before;
    return code;
}

} // namespace korvex
