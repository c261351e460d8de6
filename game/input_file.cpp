/*
 * Opens a file after checking its type and reads it up to a limit. The constructor looks at the
 * path, opens it and compares what it got with what it saw; it ends either with an open descriptor
 * or with -1 and a reason. Callers test IsOpen before Read, and the destructor closes the
 * descriptor.
 */
#include "game/input_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

std::string CannotBeRead(int error) {
    // ENOTDIR means that a part of the path before the last is not a folder, so the file cannot
    // exist there either.
    if (error == ENOENT || error == ENOTDIR) return "not found";
    return std::string("cannot be read (") + std::strerror(error) + ")";
}

bool SameFile(const struct stat& a, const struct stat& b) {
    // Inode numbers are unique only within one device, so both must match.
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

bool IsStandardInput(const struct stat& info) {
    struct stat input {};
    // Matched by identity, not type, so a terminal is accepted when it is the standard input. A
    // closed standard input matches nothing.
    return fstat(STDIN_FILENO, &input) == 0 && SameFile(info, input);
}

// Why a file of this type is not read, or nothing when it is.
std::optional<std::string> WhyNotOfKind(const struct stat& info, InputFile::Kinds kinds) {
    if (S_ISDIR(info.st_mode)) return "is a folder";
    if (S_ISREG(info.st_mode)) return std::nullopt;
    if (kinds == InputFile::Kinds::StreamsToo) {
        if (S_ISFIFO(info.st_mode) || IsStandardInput(info)) return std::nullopt;
        return "is not a regular file, a FIFO or the standard input";
    }
    return "is not a regular file";
}

}  // namespace

InputFile::InputFile(const std::string& path, Kinds kinds) {
    struct stat info {};
    // Looks before opening, because opening a FIFO for reading can wait until a writer comes.
    if (stat(path.c_str(), &info) != 0) {
        whyNot_ = CannotBeRead(errno);
        return;
    }
    if (auto why = WhyNotOfKind(info, kinds)) {
        whyNot_ = *why;
        return;
    }
    // A stream is read as it comes; a regular file swapped for a FIFO must not block the open.
    const int flags = O_RDONLY | O_CLOEXEC | (S_ISREG(info.st_mode) ? O_NONBLOCK : 0);
    fd_ = open(path.c_str(), flags);
    struct stat opened {};
    // The descriptor tells what was really opened, as the path may name another file by now. If
    // open fails, fstat is skipped and errno still holds open's error.
    if (fd_ < 0 || fstat(fd_, &opened) != 0) {
        whyNot_ = CannotBeRead(errno);
    } else if (!SameFile(info, opened)) {
        whyNot_ = "changed while it was opened";
    } else {
        size_ = S_ISREG(opened.st_mode) ? static_cast<std::size_t>(opened.st_size) : 0;
        return;
    }
    // Back to -1, so that IsOpen is false and the destructor does not close the descriptor a
    // second time.
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
}

InputFile::~InputFile() {
    if (fd_ >= 0) close(fd_);
}

std::optional<std::string> InputFile::Read(std::size_t maxBytes, bool& more) {
    // The extra byte shows whether the file goes on: with a limit of 4, reading 5 bytes sets
    // `more` and the result is cut to 4, while reading exactly 4 leaves it false.
    std::string bytes(maxBytes + 1, '\0');
    std::size_t done = 0;
    while (done < bytes.size()) {
        // One read may bring less than asked, above all from a pipe, so it repeats until the
        // buffer is full or 0 marks the end.
        const ssize_t got = read(fd_, bytes.data() + done, bytes.size() - done);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            whyNot_ = CannotBeRead(errno);
            return std::nullopt;
        }
        if (got == 0) break;
        done += static_cast<std::size_t>(got);
    }
    more = done > maxBytes;
    bytes.resize(more ? maxBytes : done);
    return bytes;
}
