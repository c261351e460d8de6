/*
 * Both status calls fill their result through one conversion, so a path and a descriptor that lead
 * to the same file give the same volume and index.
 */
#include "platform/files/file_status.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace platform::files {
namespace {

FileStatus StatusOf(const struct stat& info) {
    FileStatus status;
    if (S_ISREG(info.st_mode)) status.kind = FileKind::Regular;
    if (S_ISDIR(info.st_mode)) status.kind = FileKind::Folder;
    if (S_ISFIFO(info.st_mode)) status.kind = FileKind::Fifo;
    // Only a regular file's st_size is taken as a length; every other kind reports 0.
    status.size = status.kind == FileKind::Regular ? static_cast<std::uint64_t>(info.st_size) : 0;
    status.volume = static_cast<std::uint64_t>(info.st_dev);
    status.index = static_cast<std::uint64_t>(info.st_ino);
    return status;
}

}  // namespace

int StatusOfPath(const std::string& path, FileStatus& status) {
    struct stat info {};
    // On failure `status` keeps what the caller had in it.
    if (stat(path.c_str(), &info) != 0) return errno;
    status = StatusOf(info);
    return 0;
}

int StatusOfOpen(int fd, FileStatus& status) {
    struct stat info {};
    if (fstat(fd, &info) != 0) return errno;
    status = StatusOf(info);
    return 0;
}

// The copy is marked close-on-exec as it is made, so a program started later does not inherit it.
int DuplicateStandardInput() { return fcntl(STDIN_FILENO, F_DUPFD_CLOEXEC, 0); }

int OpenToRead(const std::string& path, FileKind expected) {
    return open(path.c_str(),
                O_RDONLY | O_CLOEXEC | (expected == FileKind::Regular ? O_NONBLOCK : 0));
}

}  // namespace platform::files
