#pragma once

// Files on the DOS drives: sequential text files (read, write, append) and binary files read and
// written at an offset. Text is bytes in code page 437; writers add CR LF themselves and readers
// accept CR LF or LF alone.

#include "platform/dos/dos_drives.h"
#include "platform/error.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace korvex {

enum class FileMode { Input, Output, Append, Binary };

class DosFile {
public:
    // Input needs an existing file; Output creates or empties it; Append creates it or writes at
    // its end; Binary creates it when missing and keeps what it holds. Only regular files open
    // (a folder or a device is error 75).
    static Result<DosFile> Open(const DosDrives& drives, std::string_view dos_path, FileMode mode);

    // Sequential input: one byte, or -1 at the end.
    int ReadByte();
    int PeekByte();
    bool AtEnd();
    // A line without its CR LF or LF (a CR as the file's last byte ends a line too); false at
    // the end of the file. Every other byte, code 26 included, is part of the line.
    bool ReadLine(std::string& line);
    Status Write(std::string_view bytes);
    // Binary access at a byte offset counted from 0. Reading near the end gives fewer bytes; a
    // negative offset is error 5.
    Status WriteAt(int64_t offset, std::string_view bytes);
    Result<std::string> ReadAt(int64_t offset, size_t count);
    int64_t Length(); // -1 once closed
    // Closes the file; an error that the host reports only now (a full disk) comes back here.
    Status Close();

private:
    explicit DosFile(std::FILE* file) : m_file(file) {}
    void EndWriting();

    struct Closer {
        void operator()(std::FILE* f) const {
            if (f) {
                std::fclose(f);
            }
        }
    };
    std::unique_ptr<std::FILE, Closer> m_file;
    bool m_writing = false; // the stream must be flushed before it reads again
};

// How a whole file is written anew. A working file is crash-safe: written beside the old one,
// flushed to the disk and renamed over it, so that neither a crash nor a power loss leaves a torn
// or empty file. A scratch file (one that programs hand each other at every click, a game's
// position) is written over in place and not flushed: the flush, and the rename, which makes
// the file system write the new data out at once, would cost every click more than the rest of
// its work, and what a crash, a power loss or a full disk amid the write can take is that
// click (the error still comes back).
enum class WholeFileWrite { CrashSafe, Scratch };

// A whole file's bytes, and a whole file written anew (see WholeFileWrite). A file that exists
// but may not be written is error 70, as it would be when opened for output.
Result<std::string> ReadWholeFile(const DosDrives& drives, std::string_view dos_path);
Status WriteWholeFile(const DosDrives& drives, std::string_view dos_path, std::string_view bytes,
                      WholeFileWrite kind = WholeFileWrite::CrashSafe);
int64_t FileLength(const DosDrives& drives, std::string_view dos_path); // -1 when missing

// The lines of a text file's bytes: CR LF or LF ends a line, and every other byte, code 26
// included, belongs to the line; a last line without a line end counts. The views point into
// `bytes`.
std::vector<std::string_view> SplitLines(std::string_view bytes);

} // namespace korvex
