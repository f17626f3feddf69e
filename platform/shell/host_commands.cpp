// EDIT and QBASIC: DOS's own editor and BASIC interpreter stand for host programs, chosen by
// settings, which run on the terminal bridge in the file's host folder with its bare name.

#include "platform/machine.h"
#include "platform/shell/command_line.h"
#include "platform/shell/internal_commands.h"
#include "platform/shell/programs.h"
#include "platform/shell/shell_messages.h"
#include "platform/shell/terminal_session.h"

#include <cstdlib>

namespace korvex {

namespace {

// A setting's words: a program and the arguments it always gets ("emacs -nw"). Split at blanks,
// never given to a shell.
std::vector<std::string> SettingWords(const char* value) {
    std::vector<std::string> words;
    std::string_view text = value != nullptr ? value : "";
    while (true) {
        size_t start = text.find_first_not_of(" \t");
        if (start == std::string_view::npos) {
            return words;
        }
        size_t end = text.find_first_of(" \t", start);
        words.emplace_back(text.substr(start, end - start));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end);
    }
}

// The first of the settings that names a program the host has, or of the fallbacks.
std::optional<HostCommand> ChooseProgram(std::initializer_list<const char*> settings,
                                         std::initializer_list<const char*> fallbacks) {
    for (const char* setting : settings) {
        std::vector<std::string> words = SettingWords(std::getenv(setting));
        if (words.empty()) {
            continue;
        }
        if (auto program = FindHostExecutable(words.front())) {
            return HostCommand{*program, words, {}};
        }
    }
    for (const char* fallback : fallbacks) {
        if (auto program = FindHostExecutable(fallback)) {
            return HostCommand{*program, {fallback}, {}};
        }
    }
    return std::nullopt;
}

int RunWithFile(ShellContext& context, std::string_view tail, std::optional<HostCommand> program,
                std::string_view setting) {
    if (!program) {
        return context.Refuse(std::string(messages::kCannotRun) + " (" + std::string(setting) +
                              ")");
    }
    Arguments arguments = SplitArguments(tail);
    if (!arguments.switches.empty()) {
        return context.Refuse(BadSwitchMessage(arguments.switches.front()));
    }
    if (arguments.words.size() > 1) {
        return context.Refuse(std::string(messages::kTooManyParameters) + arguments.words[1]);
    }
    if (!arguments.words.empty()) {
        // A new file may be named: its folder must exist, the file need not.
        Result<std::string> host =
            context.machine.Drives().HostPath(arguments.words.front(), PathMustExist::No);
        if (!host) {
            return context.Refuse(messages::ForError(host.Error()));
        }
        // The program runs in the file's folder and gets the bare name, so that what it shows
        // (an editor's status line, a BASIC error) never names the host's folders.
        const std::string& path = host.Value();
        const size_t slash = path.rfind('/');
        program->folder = slash == 0 ? "/" : path.substr(0, slash);
        const std::string name = path.substr(slash + 1);
        program->words.push_back(name.empty() || name.front() == '-' ? "./" + name : name);
    }
    return RunOnTerminal(context.machine, *program, context.out.HostFileForChild());
}

} // namespace

int EditCommand(ShellContext& context, std::string_view tail) {
    return RunWithFile(context, tail,
                       ChooseProgram({"KORVEX_EDITOR", "VISUAL", "EDITOR"}, {"nano", "vi"}),
                       "KORVEX_EDITOR");
}

int BasicCommand(ShellContext& context, std::string_view tail) {
    return RunWithFile(context, tail, ChooseProgram({"KORVEX_BASIC"}, {"bwbasic"}), "KORVEX_BASIC");
}

} // namespace korvex
