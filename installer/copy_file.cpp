#include "installer/copy_file.h"

#include "installer/instro.h"
#include "installer/progress.h"
#include "platform/dos/dos_file.h"
#include "platform/machine.h"

namespace korvex {

namespace {

bool SameFile(const DosDrives& drives, std::string_view a, std::string_view b) {
    const Result<std::string> host_a = drives.HostPath(a, PathMustExist::Yes);
    const Result<std::string> host_b = drives.HostPath(b, PathMustExist::Yes);
    return host_a.Ok() && host_b.Ok() && host_a.Value() == host_b.Value();
}

// The bytes from `offset` on, `count` at a time; the bar follows each piece. Errors of the
// files are ignored, as everywhere in the installer.
void CopyPieces(Machine& machine, DosFile& from, DosFile& to, int64_t length, int64_t offset,
                int64_t end, int64_t count) {
    for (; offset < end; offset += count) {
        if (count > 1) {
            ShowProgress(machine, length, offset);
        }
        Result<std::string> bytes = from.ReadAt(offset, static_cast<size_t>(count));
        if (bytes) {
            (void)to.WriteAt(offset, bytes.Value());
        }
        if (count == 1) {
            ShowProgress(machine, length, offset + 1);
        }
    }
}

} // namespace

std::string CopyTarget(std::string_view source, std::string_view folder) {
    const size_t last = source.rfind('\\');
    const std::string_view name = last == std::string_view::npos ? source : source.substr(last + 1);
    std::string target(folder);
    if (target.empty() || target.back() != '\\') {
        target += '\\';
    }
    return target + std::string(name);
}

CopyPlan CopyPlanFor(int64_t length) {
    if (length > kCopyBlock) {
        return CopyPlan{length / kCopyBlock, length - length % kCopyBlock};
    }
    return CopyPlan{0, 0};
}

Copied CopyFile(Instro& instro, std::string_view source, std::string_view folder) {
    Machine& machine = instro.machine;
    const std::string target = CopyTarget(source, folder);
    OpenCopyDialog(instro, source, target);
    Copied copied = Copied::No;
    Result<DosFile> from = DosFile::Open(machine.Drives(), source, FileMode::Input);
    if (from && !SameFile(machine.Drives(), source, target)) {
        Result<DosFile> to = DosFile::Open(machine.Drives(), target, FileMode::Output);
        if (to) {
            const int64_t length = from.Value().Length();
            const CopyPlan plan = CopyPlanFor(length);
            CopyPieces(machine, from.Value(), to.Value(), length, 0, plan.blocks * kCopyBlock,
                       kCopyBlock);
            CopyPieces(machine, from.Value(), to.Value(), length, plan.first_single, length, 1);
            copied = to.Value().Close().Ok() ? Copied::Yes : Copied::No;
        }
    }
    CloseCopyDialog(instro);
    return copied;
}

} // namespace korvex
