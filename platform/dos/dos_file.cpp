/*
 * Opens, reads and writes regular host files named by DOS paths, and reports failed system calls
 * as BASIC error numbers. A path first goes through DosDrives::HostPath; OpenRegular then opens
 * the result and checks it on the descriptor. An open DosFile works on one stdio stream, and
 * m_writing remembers whether it last wrote, because C wants a flush or a seek between writing and
 * reading. The whole-file functions bypass stdio and either replace the file through a temporary
 * one or overwrite it in place.
 */
#include "platform/dos/dos_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <random>

namespace korvex {

namespace {

// Creating and emptying happen here, in the open itself, since fdopen does neither later. Binary
// has no O_TRUNC and so keeps the old bytes.
int OpenFlags(FileMode mode) {
    switch (mode) {
    case FileMode::Input:
        return O_RDONLY;
    case FileMode::Output:
        return O_WRONLY | O_CREAT | O_TRUNC;
    case FileMode::Append:
        return O_WRONLY | O_CREAT | O_APPEND;
    case FileMode::Binary:
        return O_RDWR | O_CREAT;
    }
    return O_RDONLY;
}

// The mode must agree with the access OpenFlags asked for, or fdopen refuses the descriptor. "r+b"
// gives Binary both directions.
const char* StdioMode(FileMode mode) {
    switch (mode) {
    case FileMode::Input:
        return "rb";
    case FileMode::Output:
        return "wb";
    case FileMode::Append:
        return "ab";
    case FileMode::Binary:
        return "r+b";
    }
    return "rb";
}

// Opens a host file that must be a regular one. O_NONBLOCK keeps a FIFO from stalling the open;
// the file is switched back to blocking once it is known to be regular. O_NOFOLLOW refuses a
// link put in place of the resolved name after it was resolved.
Result<int> OpenRegular(const std::string& host_path, int flags, ErrorCode when_missing) {
    int fd = ::open(host_path.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0) {
        return HostErrorCode(errno, when_missing);
    }
    struct stat info {};
    // Asked of the descriptor, not of the path, so the answer is about the file that was really
    // opened. A folder opens for reading without an error and is caught here.
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return ErrorCode::PathFileAccessError;
    }
    // Clears this one flag and keeps the others, such as the O_APPEND of Append.
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

// write may take fewer bytes than it was given, so the rest is offered again: of 10000 bytes with
// 4096 taken, 5904 remain. Empty input succeeds without a call.
Status WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            // A return of 0 sets no errno, so it is reported as a full disk rather than with a
            // stale number.
            return HostErrorCode(written < 0 ? errno : ENOSPC, ErrorCode::FileNotFound);
        }
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return {};
}

// ".NAME.PID-TAG.tmp" in the same folder, so that the rename stays on one file system. The
// name is cut so that the temporary name fits where the final one does.
std::string TempNameBeside(const std::string& host_path) {
    // With a 10-digit process number and a 15-digit tag the whole name comes to at most 232 bytes,
    // below the 255 that Linux allows for a name.
    constexpr size_t kKeptNameBytes = 200;
    const size_t slash = host_path.rfind('/');
    std::random_device device;
    const unsigned long tag = (static_cast<unsigned long>(device()) << 16) ^ device();
    // "/a/b.txt" has its last slash at 2, giving the folder "/a/" and the name "b.txt". Without a
    // slash, npos + 1 wraps to 0, so the folder is empty and the name starts at the first byte.
    return host_path.substr(0, slash + 1) + "." + host_path.substr(slash + 1, kKeptNameBytes) +
           "." + std::to_string(getpid()) + "-" + std::to_string(tag) + ".tmp";
}

// Creates a fresh temporary file beside `host_path`, with the mode of the file it replaces.
Result<int> CreateTempBeside(const std::string& host_path, std::string& temp_path) {
    struct stat old {};
    const bool replaces = ::stat(host_path.c_str(), &old) == 0;
    for (int attempt = 0; attempt < 8; ++attempt) {
        temp_path = TempNameBeside(host_path);
        // O_EXCL makes the open fail with EEXIST when the name is taken; a new tag is then tried,
        // up to eight times. On success temp_path holds the name the caller must rename or unlink.
        int fd =
            ::open(temp_path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0) {
            if (replaces) {
                // The mode given to open is cut by the umask, fchmod's is not. The mask drops the
                // file type: 0100640 becomes 0640.
                fchmod(fd, old.st_mode & 07777);
            }
            return fd;
        }
        if (errno != EEXIST) {
            return HostErrorCode(errno, ErrorCode::PathNotFound);
        }
    }
    return ErrorCode::PathFileAccessError;
}

// The bytes from the start of the file, then the file cut to their length. Neither emptying the
// file first nor a rename over it: ext4 answers both by writing the data out at once.
Status OverwriteInPlace(const std::string& host_path, std::string_view bytes) {
    Result<int> fd = OpenRegular(host_path, O_WRONLY | O_CREAT, ErrorCode::PathNotFound);
    if (!fd) {
        return fd.Error();
    }
    Status status = WriteAll(fd.Value(), bytes);
    // Removes the tail of a longer old file: 60 bytes written over 100 leave 40 to cut. After a
    // failed write the length is left alone.
    if (status && ::ftruncate(fd.Value(), static_cast<off_t>(bytes.size())) != 0) {
        status = HostErrorCode(errno, ErrorCode::DeviceIoError);
    }
    // close stands first in the condition so that it runs after a failure too; its own error
    // counts only when nothing failed before.
    if (::close(fd.Value()) != 0 && status) {
        status = HostErrorCode(errno, ErrorCode::DeviceIoError);
    }
    return status;
}

} // namespace

Result<DosFile> DosFile::Open(const DosDrives& drives, std::string_view dos_path, FileMode mode) {
    const PathMustExist must_exist =
        mode == FileMode::Input ? PathMustExist::Yes : PathMustExist::No;
    Result<std::string> host = drives.HostPath(dos_path, must_exist);
    if (!host) {
        return host.Error();
    }
    Result<int> fd = OpenRegular(host.Value(), OpenFlags(mode), ErrorCode::FileNotFound);
    if (!fd) {
        return fd.Error();
    }
    // On success the stream owns the descriptor and fclose closes it; on failure it is still ours
    // to close, with errno saved first because close may change it.
    std::FILE* file = fdopen(fd.Value(), StdioMode(mode));
    if (!file) {
        const int error = errno;
        ::close(fd.Value());
        return HostErrorCode(error, ErrorCode::FileNotFound);
    }
    return DosFile(file);
}

void DosFile::EndWriting() {
    if (m_writing) {
        std::fflush(m_file.get());
        m_writing = false;
    }
}

int DosFile::ReadByte() {
    if (!m_file) {
        return -1;
    }
    EndWriting();
    const int c = std::getc(m_file.get());
    return c == EOF ? -1 : c;
}

int DosFile::PeekByte() {
    if (!m_file) {
        return -1;
    }
    EndWriting();
    const int c = std::getc(m_file.get());
    if (c == EOF) {
        return -1;
    }
    // C guarantees one byte of pushback, which is all that is needed here.
    std::ungetc(c, m_file.get());
    return c;
}

// Looks ahead because feof turns true only after a read has failed. A closed file and a read error
// count as the end too.
bool DosFile::AtEnd() {
    return PeekByte() < 0;
}

bool DosFile::ReadLine(std::string& line) {
    line.clear();
    int c = ReadByte();
    if (c < 0) {
        return false;
    }
    // "AB\r\n\r\nC" gives "AB", "" and "C", then false: an empty line still had its LF to read,
    // the end has nothing.
    while (c >= 0 && c != '\n') {
        line.push_back(static_cast<char>(c));
        c = ReadByte();
    }
    if (!line.empty() && line.back() == '\r') {
        line.pop_back();
    }
    return true;
}

Status DosFile::Write(std::string_view bytes) {
    if (!m_file) {
        return ErrorCode::BadFileNameOrNumber;
    }
    if (!m_writing) {
        // A stream that has been read must be positioned before it is written.
        std::fseek(m_file.get(), 0, SEEK_CUR);
        m_writing = true;
    }
    // The bytes may stay in the stream's buffer, so a full disk can show up at a later write or
    // only in Close.
    if (std::fwrite(bytes.data(), 1, bytes.size(), m_file.get()) != bytes.size()) {
        return HostErrorCode(errno, ErrorCode::DeviceIoError);
    }
    return {};
}

Status DosFile::WriteAt(int64_t offset, std::string_view bytes) {
    if (!m_file) {
        return ErrorCode::BadFileNameOrNumber;
    }
    if (offset < 0) {
        return ErrorCode::IllegalFunctionCall;
    }
    // The seek also allows the change from reading to writing. Writing at 20 in a 10-byte file
    // leaves bytes 10 to 19 reading as zeros.
    if (fseeko(m_file.get(), static_cast<off_t>(offset), SEEK_SET) != 0) {
        return HostErrorCode(errno, ErrorCode::DeviceIoError);
    }
    m_writing = true;
    if (std::fwrite(bytes.data(), 1, bytes.size(), m_file.get()) != bytes.size()) {
        return HostErrorCode(errno, ErrorCode::DeviceIoError);
    }
    return {};
}

Result<std::string> DosFile::ReadAt(int64_t offset, size_t count) {
    if (!m_file) {
        return ErrorCode::BadFileNameOrNumber;
    }
    if (offset < 0) {
        return ErrorCode::IllegalFunctionCall;
    }
    // Length flushes first, so bytes just written count. With a length of 100, offset 90 and count
    // 50 give 10 bytes; offset 100 gives an empty string, not an error.
    const int64_t length = Length();
    // Never reserve more than the file holds, whatever count asks for.
    const size_t available = offset < length ? static_cast<size_t>(length - offset) : 0;
    std::string bytes(std::min(count, available), '\0');
    if (fseeko(m_file.get(), static_cast<off_t>(offset), SEEK_SET) != 0) {
        return HostErrorCode(errno, ErrorCode::DeviceIoError);
    }
    // The seek has already written out pending output, so the next read needs no flush.
    m_writing = false;
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), m_file.get()));
    if (std::ferror(m_file.get())) {
        return HostErrorCode(errno, ErrorCode::DeviceIoError);
    }
    return bytes;
}

int64_t DosFile::Length() {
    if (!m_file) {
        return -1;
    }
    // fstat sees only what has reached the host, not what waits in the buffer.
    std::fflush(m_file.get());
    struct stat info {};
    if (fstat(fileno(m_file.get()), &info) != 0) {
        return -1;
    }
    return static_cast<int64_t>(info.st_size);
}

Status DosFile::Close() {
    if (!m_file) {
        return {};
    }
    // Released before closing because fclose gives up the stream even when it fails; the deleter
    // must not close it again. A second Close finds no stream and succeeds.
    const int result = std::fclose(m_file.release());
    if (result != 0) {
        return HostErrorCode(errno, ErrorCode::DeviceIoError);
    }
    return {};
}

Result<std::string> ReadWholeFile(const DosDrives& drives, std::string_view dos_path) {
    Result<std::string> host = drives.HostPath(dos_path, PathMustExist::Yes);
    if (!host) {
        return host.Error();
    }
    Result<int> fd = OpenRegular(host.Value(), O_RDONLY, ErrorCode::FileNotFound);
    if (!fd) {
        return fd.Error();
    }
    std::string bytes;
    char buffer[8192];
    // Reads until the host reports the end instead of trusting a size taken beforehand, so a file
    // that changes length meanwhile is still read to its end.
    for (;;) {
        ssize_t got = ::read(fd.Value(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            const int error = errno;
            ::close(fd.Value());
            return HostErrorCode(error, ErrorCode::DeviceIoError);
        }
        if (got == 0) {
            break;
        }
        bytes.append(buffer, static_cast<size_t>(got));
    }
    ::close(fd.Value());
    return bytes;
}

Status WriteWholeFile(const DosDrives& drives, std::string_view dos_path, std::string_view bytes,
                      WholeFileWrite kind) {
    Result<std::string> host = drives.HostPath(dos_path, PathMustExist::No);
    if (!host) {
        return host.Error();
    }
    const std::string& target = host.Value();
    struct stat info {};
    if (::stat(target.c_str(), &info) == 0) {
        if (!S_ISREG(info.st_mode)) {
            return ErrorCode::PathFileAccessError;
        }
        // rename needs write permission on the folder, not on the file, so without this check a
        // read-only file would be replaced.
        if (::access(target.c_str(), W_OK) != 0) {
            return ErrorCode::PermissionDenied;
        }
    }
    if (kind == WholeFileWrite::Scratch) {
        return OverwriteInPlace(target, bytes);
    }
    std::string temp;
    Result<int> fd = CreateTempBeside(target, temp);
    if (!fd) {
        return fd.Error();
    }
    Status status = WriteAll(fd.Value(), bytes);
    // The data must be on the disk before the rename, or a power loss could leave the final name
    // on an incomplete file.
    if (status && ::fsync(fd.Value()) != 0) {
        status = HostErrorCode(errno, ErrorCode::DeviceIoError);
    }
    if (::close(fd.Value()) != 0 && status) {
        status = HostErrorCode(errno, ErrorCode::DeviceIoError);
    }
    if (status && ::rename(temp.c_str(), target.c_str()) != 0) {
        status = HostErrorCode(errno, ErrorCode::PathNotFound);
    }
    // After any failure the temporary file goes and the old file stays as it was.
    if (!status) {
        ::unlink(temp.c_str());
    }
    return status;
}

int64_t FileLength(const DosDrives& drives, std::string_view dos_path) {
    Result<std::string> host = drives.HostPath(dos_path, PathMustExist::Yes);
    struct stat info {};
    if (!host || ::stat(host.Value().c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return -1;
    }
    return static_cast<int64_t>(info.st_size);
}

std::vector<std::string_view> SplitLines(std::string_view bytes) {
    std::vector<std::string_view> lines;
    while (!bytes.empty()) {
        size_t end = bytes.find('\n');
        std::string_view line = bytes.substr(0, end);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        lines.push_back(line);
        // Without a further LF the rest is the last line and everything is consumed. "A\nB" gives
        // two lines, and "A\n" only one, since nothing is left after its LF.
        bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
    }
    return lines;
}

} // namespace korvex
