#include "platform/shell/command_line.h"

#include "platform/shell/shell_messages.h"

#include <algorithm>

namespace korvex {

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

bool IsLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

char Lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
}

std::string LowerText(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), Lower);
    return lower;
}

// Characters that end the name of an internal command written without a blank after it.
bool EndsInternalName(char c) {
    return IsBlank(c) || std::string_view("\\/.;,=+").find(c) != std::string_view::npos;
}

std::string_view SkipBlanks(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    return text;
}

bool IsRemark(std::string_view text) {
    return text.size() >= 3 && LowerText(text.substr(0, 3)) == "rem" &&
           (text.size() == 3 || EndsInternalName(text[3]));
}

// Takes every ">" or ">>" with its target out of the command; the last one counts, as in DOS.
bool TakeRedirections(ParsedLine& parsed) {
    std::string& text = parsed.command;
    size_t at = 0;
    while ((at = text.find('>', at)) != std::string::npos) {
        Redirection redirection;
        size_t next = at + 1;
        if (next < text.size() && text[next] == '>') {
            redirection.mode = RedirectMode::Append;
            ++next;
        }
        while (next < text.size() && IsBlank(text[next])) {
            ++next;
        }
        size_t end = next;
        while (end < text.size() && !IsBlank(text[end]) && text[end] != '>') {
            ++end;
        }
        if (end == next) {
            return false;
        }
        redirection.target = text.substr(next, end - next);
        text.erase(at, end - at);
        parsed.redirection = std::move(redirection);
    }
    return true;
}

ParsedLine Refused(std::string_view message) {
    ParsedLine parsed;
    parsed.problem = std::string(message);
    return parsed;
}

} // namespace

ParsedLine ParseCommandLine(std::string_view line) {
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) {
        line.remove_suffix(1);
    }
    if (line.size() > kMaxCommandLine) {
        return Refused(messages::kLineTooLong);
    }
    if (line.find_first_of(std::string_view("\0\r\n", 3)) != std::string_view::npos) {
        return Refused(messages::kSyntaxError);
    }
    ParsedLine parsed;
    std::string_view text = SkipBlanks(line);
    while (!text.empty() && text.front() == '@') {
        parsed.quiet = true;
        text = SkipBlanks(text.substr(1));
    }
    parsed.command = std::string(text);
    if (IsRemark(text)) {
        return parsed;
    }
    if (text.find_first_of("<|") != std::string_view::npos) {
        return Refused(messages::kNoPipes);
    }
    if (!TakeRedirections(parsed)) {
        return Refused(messages::kSyntaxError);
    }
    return parsed;
}

CommandWord SplitCommandWord(std::string_view command,
                             const std::function<bool(std::string_view)>& is_internal) {
    if (command.size() >= 2 && IsLetter(command[0]) && command[1] == ':' &&
        (command.size() == 2 || IsBlank(command[2]))) {
        return {std::string(command.substr(0, 2)), std::string(command.substr(2))};
    }
    size_t letters = 0;
    while (letters < command.size() && IsLetter(command[letters])) {
        ++letters;
    }
    if (letters > 0 && (letters == command.size() || EndsInternalName(command[letters])) &&
        is_internal(LowerText(command.substr(0, letters)))) {
        return {std::string(command.substr(0, letters)), std::string(command.substr(letters))};
    }
    size_t end = 0;
    while (end < command.size() && !IsBlank(command[end])) {
        ++end;
    }
    return {std::string(command.substr(0, end)), std::string(command.substr(end))};
}

Arguments SplitArguments(std::string_view tail) {
    Arguments arguments;
    while (!(tail = SkipBlanks(tail)).empty()) {
        size_t end = 0;
        while (end < tail.size() && !IsBlank(tail[end])) {
            ++end;
        }
        std::string_view word = tail.substr(0, end);
        tail.remove_prefix(end);
        size_t slash = word.find('/');
        if (slash != 0) {
            arguments.words.emplace_back(word.substr(0, slash));
        }
        while (slash != std::string_view::npos) {
            size_t next = word.find('/', slash + 1);
            size_t length =
                next == std::string_view::npos ? word.size() - slash - 1 : next - slash - 1;
            arguments.switches.push_back(LowerText(word.substr(slash + 1, length)));
            slash = next;
        }
    }
    return arguments;
}

FolderAndName SplitFolderAndName(std::string_view path) {
    size_t separator = path.find_last_of("\\/");
    if (separator != std::string_view::npos) {
        return {std::string(path.substr(0, separator + 1)),
                std::string(path.substr(separator + 1))};
    }
    if (path.size() >= 2 && path[1] == ':') {
        return {std::string(path.substr(0, 2)), std::string(path.substr(2))};
    }
    return {"", std::string(path)};
}

bool HasWildcard(std::string_view name) {
    return name.find_first_of("*?") != std::string_view::npos;
}

std::string JoinDosPath(std::string_view folder, std::string_view name) {
    if (folder.empty()) {
        return std::string(name);
    }
    char last = folder.back();
    if (last == ':' || last == '\\' || last == '/') {
        return std::string(folder) + std::string(name);
    }
    return std::string(folder) + "\\" + std::string(name);
}

} // namespace korvex
