#include "platform/files/input_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>

namespace platform::files {
namespace {

// A stream is read a piece at a time.
constexpr std::size_t kPiece = std::size_t{64} << 10;

std::string CannotBeRead(int error) {
    if (error == ENOENT || error == ENOTDIR) return "not found";
    return std::string("cannot be read (") + std::strerror(error) + ")";
}

bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

bool IsStandardInput(const struct stat& info) {
    struct stat input {};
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
    if (path.find('\0') != std::string::npos) {
        whyNot_ = CannotBeRead(ENOENT);
        return;
    }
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
    if (fd_ < 0 || fstat(fd_, &opened) != 0) {
        whyNot_ = CannotBeRead(errno);
    } else if (!SameFile(info, opened)) {
        whyNot_ = "changed while it was opened";
    } else {
        size_ = S_ISREG(opened.st_mode) ? static_cast<std::size_t>(opened.st_size) : 0;
        return;
    }
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
}

InputFile::InputFile(StandardInput) {
    struct stat info {};
    if (fstat(STDIN_FILENO, &info) != 0) {
        whyNot_ = CannotBeRead(errno);
        return;
    }
    if (auto why = WhyNotOfKind(info, Kinds::StreamsToo)) {
        whyNot_ = *why;
        return;
    }
    size_ = S_ISREG(info.st_mode) ? static_cast<std::size_t>(info.st_size) : 0;
    // A copy of the descriptor, so that closing this file leaves the standard input open.
    fd_ = fcntl(STDIN_FILENO, F_DUPFD_CLOEXEC, 0);
    if (fd_ < 0) whyNot_ = CannotBeRead(errno);
}

InputFile::~InputFile() {
    if (fd_ >= 0) close(fd_);
}

bool InputFile::Read(std::string& bytes, std::size_t count) {
    const std::size_t end = bytes.size() + count;
    // A regular file's rest in one piece, a stream a piece at a time; room for a piece past a
    // regular file's end, so that finding its end costs no copy.
    const std::size_t rest = size_ > offset_ ? size_ - offset_ : 0;
    bytes.reserve(bytes.size() + std::min(count, rest + kPiece));
    std::size_t piece = rest > 0 ? rest : kPiece;
    while (bytes.size() < end) {
        const std::size_t done = bytes.size();
        piece = std::min(piece, end - done);
        bytes.resize(done + piece);
        std::size_t got = 0;
        const bool read = ReadUpTo(bytes.data() + done, piece, got);
        bytes.resize(done + got);
        offset_ += got;
        if (!read) return false;
        if (got < piece) break;
        piece = kPiece;
    }
    return true;
}

bool InputFile::ReadUpTo(char* into, std::size_t count, std::size_t& got) {
    while (got < count) {
        const ssize_t read = ::read(fd_, into + got, count - got);
        if (read < 0 && errno == EINTR) continue;
        if (read < 0) {
            whyNot_ = CannotBeRead(errno);
            return false;
        }
        if (read == 0) break;
        got += static_cast<std::size_t>(read);
    }
    return true;
}

}  // namespace platform::files
