#pragma once

// Where a command's output goes: the text screen at the cursor, or the DOS file of a ">" or ">>"
// redirection. Commands write "\n" for a line end; a file gets CR LF, as DOS text files have it.

#include "platform/error.h"

#include <optional>
#include <string>
#include <string_view>

namespace korvex {

class DosDrives;
class Machine;

class CommandOutput {
public:
    virtual ~CommandOutput() = default;
    // Text whose "\n" ends a line.
    virtual void Text(std::string_view text) = 0;
    // Bytes as they are (the contents of a file that TYPE shows).
    virtual void Bytes(std::string_view bytes) = 0;
    virtual bool IsScreen() const = 0;
    // The host file that a child's standard output goes to; empty for the screen. Text written
    // so far is in the file before this returns.
    virtual std::optional<std::string> HostFileForChild() = 0;
};

class ScreenOutput final : public CommandOutput {
public:
    explicit ScreenOutput(Machine& machine) : m_machine(machine) {}
    void Text(std::string_view text) override;
    void Bytes(std::string_view bytes) override;
    bool IsScreen() const override { return true; }
    std::optional<std::string> HostFileForChild() override { return std::nullopt; }

private:
    Machine& m_machine;
};

// Output into a DOS file. Open creates the file (or empties it for ">"; ">>" keeps it) before
// the command runs, so a command that fails still leaves it, as DOS does; the text is appended
// as it comes.
class FileOutput final : public CommandOutput {
public:
    static Result<FileOutput> Open(const DosDrives& drives, std::string_view dos_path, bool append);
    void Text(std::string_view text) override;
    void Bytes(std::string_view bytes) override;
    bool IsScreen() const override { return false; }
    std::optional<std::string> HostFileForChild() override;
    // Writes what is still held; the error of the host, if any.
    Status Flush();

private:
    explicit FileOutput(std::string host_path) : m_host_path(std::move(host_path)) {}
    std::string m_host_path;
    std::string m_pending;
    Status m_status;
};

} // namespace korvex
