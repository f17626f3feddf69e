#include "platform/shell/internal_commands.h"

#include "platform/dos/dos_file.h"
#include "platform/machine.h"
#include "platform/shell/command_line.h"
#include "platform/shell/shell_messages.h"

#include <array>
#include <charconv>

namespace korvex {

namespace {

constexpr std::array<InternalCommand, 14> kInternalCommands{{
    {"cd", ChangeFolderCommand},
    {"chdir", ChangeFolderCommand},
    {"cls", ClearScreenCommand},
    {"copy", CopyCommand},
    {"del", DeleteCommand},
    {"dir", DirCommand},
    {"echo", EchoCommand},
    {"edit", EditCommand},
    {"erase", DeleteCommand},
    {"exit", ExitCommand},
    {"qbasic", BasicCommand},
    {"rem", RemarkCommand},
    {"type", TypeCommand},
    {"ver", VersionCommand},
}};

std::string_view Trimmed(std::string_view text) {
    size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

bool IsDriveOnly(std::string_view word) {
    return word.size() == 2 && word[1] == ':';
}

// The one path argument of CD and TYPE; false after the message for anything else.
bool OnePath(const ShellContext& context, const Arguments& arguments) {
    if (!arguments.switches.empty()) {
        context.Say(BadSwitchMessage(arguments.switches.front()));
        return false;
    }
    if (arguments.words.size() > 1) {
        context.Say(std::string(messages::kTooManyParameters) + arguments.words[1]);
        return false;
    }
    return true;
}

} // namespace

void ShellContext::Say(std::string_view message) const {
    machine.Print(std::string(message) + "\n");
}

int ShellContext::Refuse(std::string_view message) const {
    Say(message);
    return 1;
}

std::string BadSwitchMessage(std::string_view switch_text) {
    return std::string(messages::kBadSwitch) + std::string(switch_text);
}

const InternalCommand* FindInternalCommand(std::string_view name) {
    for (const InternalCommand& command : kInternalCommands) {
        if (command.name == name) {
            return &command;
        }
    }
    return nullptr;
}

// CD: without a path it shows the current folder; "CD D:" shows drive D's. A path changes the
// current folder of the drive it names, not the current drive, as in DOS.
int ChangeFolderCommand(ShellContext& context, std::string_view tail) {
    Arguments arguments = SplitArguments(tail);
    if (!OnePath(context, arguments)) {
        return 1;
    }
    DosDrives& drives = context.machine.Drives();
    if (arguments.words.empty()) {
        context.out.Text(drives.CurrentPath() + "\n");
        return 0;
    }
    const std::string& path = arguments.words.front();
    if (IsDriveOnly(path)) {
        if (drives.DriveRoot(path[0]).empty()) {
            return context.Refuse(messages::kBadDrive);
        }
        context.out.Text(std::string(1, static_cast<char>(path[0] & ~0x20)) + ":" +
                         drives.CurrentFolder(path[0]) + "\n");
        return 0;
    }
    if (!drives.ChangeFolder(path)) {
        return context.Refuse(messages::kBadFolder);
    }
    return 0;
}

int ClearScreenCommand(ShellContext& context, std::string_view) {
    if (context.out.IsScreen()) {
        context.machine.ClearText();
    }
    return 0;
}

// ECHO: the text after the one character that separates it from the word ("echo." gives an
// empty line); ON and OFF switch the echo of batch lines; nothing shows the switch.
int EchoCommand(ShellContext& context, std::string_view tail) {
    std::string_view text = tail.empty() ? tail : tail.substr(1);
    const bool after_blank = !tail.empty() && (tail[0] == ' ' || tail[0] == '\t');
    if (tail.empty() || (after_blank && Trimmed(text).empty())) {
        context.out.Text(std::string(context.state.echo ? messages::kEchoOn : messages::kEchoOff) +
                         "\n");
        return 0;
    }
    if (after_blank) {
        std::string word(Trimmed(text));
        for (char& c : word) {
            c = static_cast<char>((c >= 'A' && c <= 'Z') ? c + 32 : c);
        }
        if (word == "on" || word == "off") {
            context.state.echo = word == "on";
            return 0;
        }
    }
    context.out.Text(std::string(text) + "\n");
    return 0;
}

// EXIT ends the batch file it stands in, or the prompt; a number after it is the exit code.
int ExitCommand(ShellContext& context, std::string_view tail) {
    context.state.exit_requested = true;
    std::string_view number = Trimmed(tail);
    int code = 0;
    auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), code);
    if (number.empty() || error != std::errc() || end != number.data() + number.size() ||
        code < 0 || code > 255) {
        code = 0;
    }
    return code;
}

int RemarkCommand(ShellContext&, std::string_view) {
    return 0;
}

// TYPE shows a file's bytes up to the end-of-file mark (code 26) that DOS text files may carry.
int TypeCommand(ShellContext& context, std::string_view tail) {
    Arguments arguments = SplitArguments(tail);
    if (!OnePath(context, arguments)) {
        return 1;
    }
    if (arguments.words.empty()) {
        return context.Refuse(messages::kParameterMissing);
    }
    Result<std::string> bytes = ReadWholeFile(context.machine.Drives(), arguments.words.front());
    if (!bytes) {
        return context.Refuse(messages::ForError(bytes.Error()));
    }
    const std::string& text = bytes.Value();
    context.out.Bytes(std::string_view(text).substr(0, text.find('\x1a')));
    return 0;
}

int VersionCommand(ShellContext& context, std::string_view) {
    context.out.Text("\n" + std::string(messages::kVersion) + "\n\n");
    return 0;
}

} // namespace korvex
