#include "platform/files/file_status.h"

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <cerrno>

#include "platform/files/windows_calls.h"

// The C library's file calls in UTF-16, with each file's identity from its handle: the library
// itself reports no inode.
namespace platform::files {
namespace {

FileStatus StatusOf(const struct _stat64& info) {
    FileStatus status;
    if ((info.st_mode & _S_IFMT) == _S_IFREG) status.kind = FileKind::Regular;
    if ((info.st_mode & _S_IFMT) == _S_IFDIR) status.kind = FileKind::Folder;
    if ((info.st_mode & _S_IFMT) == _S_IFIFO) status.kind = FileKind::Fifo;
    status.size = status.kind == FileKind::Regular ? static_cast<std::uint64_t>(info.st_size) : 0;
    return status;
}

}  // namespace

int StatusOfPath(const std::string& path, FileStatus& status) {
    std::wstring wide;
    if (!windows::Utf16FromUtf8(path, wide)) return ENOENT;
    struct _stat64 info {};
    if (_wstat64(wide.c_str(), &info) != 0) return errno;
    status = StatusOf(info);
    if (!windows::IdentityOfPath(wide.c_str(), status.volume, status.index)) return EACCES;
    return 0;
}

int StatusOfOpen(int fd, FileStatus& status) {
    struct _stat64 info {};
    if (_fstat64(fd, &info) != 0) return errno;
    status = StatusOf(info);
    // A pipe or a console has no identity to tell; a file on a disk has.
    const bool known = windows::IdentityOfDescriptor(fd, status.volume, status.index);
    return known || status.kind != FileKind::Regular ? 0 : EACCES;
}

int DuplicateStandardInput() { return _dup(0); }

// Nothing a path leads to holds a Windows open, so what it is expected to be changes nothing.
int OpenToRead(const std::string& path, FileKind) {
    std::wstring wide;
    if (!windows::Utf16FromUtf8(path, wide)) {
        errno = ENOENT;
        return -1;
    }
    return _wopen(wide.c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
}

}  // namespace platform::files
