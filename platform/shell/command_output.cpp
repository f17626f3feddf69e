#include "platform/shell/command_output.h"

#include "platform/dos/dos_file.h"
#include "platform/machine.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace korvex {

namespace {

constexpr size_t kFlushBytes = 64 * 1024;

std::string WithCrLf(std::string_view text) {
    std::string bytes;
    bytes.reserve(text.size() + text.size() / 16);
    for (char c : text) {
        if (c == '\n') {
            bytes += '\r';
        }
        bytes += c;
    }
    return bytes;
}

Status AppendToHostFile(const std::string& path, std::string_view bytes) {
    int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        return HostErrorCode(errno, ErrorCode::PathNotFound);
    }
    Status status;
    while (!bytes.empty()) {
        ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            status = HostErrorCode(errno, ErrorCode::DeviceIoError);
            break;
        }
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    ::close(fd);
    return status;
}

} // namespace

void ScreenOutput::Text(std::string_view text) {
    m_machine.Print(text);
}

void ScreenOutput::Bytes(std::string_view bytes) {
    m_machine.Print(bytes);
}

Result<FileOutput> FileOutput::Open(const DosDrives& drives, std::string_view dos_path,
                                    bool append) {
    Result<DosFile> file =
        DosFile::Open(drives, dos_path, append ? FileMode::Append : FileMode::Output);
    if (!file) {
        return file.Error();
    }
    if (Status closed = file.Value().Close(); !closed) {
        return closed.Error();
    }
    Result<std::string> host = drives.HostPath(dos_path, PathMustExist::Yes);
    if (!host) {
        return host.Error();
    }
    return FileOutput(std::move(host.Value()));
}

void FileOutput::Text(std::string_view text) {
    Bytes(WithCrLf(text));
}

void FileOutput::Bytes(std::string_view bytes) {
    m_pending += bytes;
    if (m_pending.size() >= kFlushBytes) {
        (void)Flush();
    }
}

std::optional<std::string> FileOutput::HostFileForChild() {
    (void)Flush();
    return m_host_path;
}

Status FileOutput::Flush() {
    if (!m_pending.empty() && m_status) {
        m_status = AppendToHostFile(m_host_path, m_pending);
    }
    m_pending.clear();
    return m_status;
}

} // namespace korvex
