#pragma once

// Runs one of the system's programs as a real process, as a scenario test needs it: in a given
// folder, with settings added to the environment, and waits for its exit status.

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

extern char** environ;

namespace korvex::test {

inline std::string DistProgram(const std::string& name) {
    return std::string(KORVEX_DIST_DIR) + "/" + name;
}

// A child's environment as NAME=VALUE texts: the test's own less every KORVEX_ setting and the
// names in `dropped`, then the settings given.
inline std::vector<std::string> ChildEnvironment(const std::map<std::string, std::string>& settings,
                                                 const std::set<std::string>& dropped = {}) {
    std::map<std::string, std::string> environment;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        std::string text = *entry;
        size_t equals = text.find('=');
        std::string name = text.substr(0, equals);
        if (equals != std::string::npos && name.rfind("KORVEX_", 0) != 0 &&
            !dropped.contains(name)) {
            environment[name] = text.substr(equals + 1);
        }
    }
    for (const auto& [name, value] : settings) {
        environment[name] = value;
    }
    std::vector<std::string> texts;
    for (const auto& [name, value] : environment) {
        texts.push_back(name + "=" + value);
    }
    return texts;
}

// Texts as the array that posix_spawn takes for arguments and environment, ended by a null.
inline std::vector<char*> SpawnArray(const std::vector<std::string>& texts) {
    std::vector<char*> array;
    for (const std::string& text : texts) {
        array.push_back(const_cast<char*>(text.c_str()));
    }
    array.push_back(nullptr);
    return array;
}

// The exit status, or -1 when the program could not be started or did not exit normally.
// Standard output stays the caller's unless a file is named for it.
inline int RunProcess(const std::vector<std::string>& arguments,
                      const std::map<std::string, std::string>& settings,
                      const std::filesystem::path& folder,
                      const std::filesystem::path& error_output = "/dev/null",
                      const std::filesystem::path& standard_output = {}) {
    std::map<std::string, std::string> headless{{"KORVEX_DISPLAY", "headless"}};
    for (const auto& [name, value] : settings) {
        headless[name] = value;
    }
    const std::vector<std::string> environment = ChildEnvironment(headless);
    std::vector<char*> argv = SpawnArray(arguments);
    std::vector<char*> envp = SpawnArray(environment);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    posix_spawn_file_actions_addopen(&actions, 2, error_output.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (!standard_output.empty()) {
        posix_spawn_file_actions_addopen(&actions, 1, standard_output.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
    }
    pid_t pid = 0;
    int started = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0) {
        return -1;
    }
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) {
        return -1;
    }
    return WEXITSTATUS(status);
}

} // namespace korvex::test
