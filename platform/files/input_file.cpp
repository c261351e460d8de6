#include "platform/files/input_file.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>

#include "platform/files/file_status.h"

namespace platform::files {
namespace {

// A stream is read a piece at a time.
constexpr std::size_t kPiece = std::size_t{64} << 10;
// The most one read asks for: every system reads this much in one call.
constexpr std::size_t kMostPerRead = std::size_t{1} << 30;

constexpr const char* kNotFound = "not found";

std::string CannotBeRead(int error) {
    if (error == ENOENT || error == ENOTDIR) return kNotFound;
    return std::string("cannot be read (") + std::strerror(error) + ")";
}

bool IsStandardInput(const FileStatus& status) {
    FileStatus input;
    return StatusOfOpen(STDIN_FILENO, input) == 0 && SameFile(status, input);
}

// Why a file of this kind is not read, or nothing when it is.
std::optional<std::string> WhyNotOfKind(const FileStatus& status, InputFile::Kinds kinds) {
    if (status.kind == FileKind::Folder) return "is a folder";
    if (status.kind == FileKind::Regular) return std::nullopt;
    if (kinds == InputFile::Kinds::StreamsToo) {
        if (status.kind == FileKind::Fifo || IsStandardInput(status)) return std::nullopt;
        return "is not a regular file, a FIFO or the standard input";
    }
    return "is not a regular file";
}

}  // namespace

InputFile::InputFile(const std::string& path, Kinds kinds) {
    FileStatus status;
    if (path.find('\0') != std::string::npos) {
        whyNot_ = CannotBeRead(ENOENT);
        return;
    }
    if (const int error = StatusOfPath(path, status)) {
        whyNot_ = CannotBeRead(error);
        return;
    }
    if (auto why = WhyNotOfKind(status, kinds)) {
        whyNot_ = *why;
        return;
    }
    // A stream is read as it comes; a regular file swapped for a FIFO must not block the open.
    fd_ = OpenToRead(path, status.kind);
    FileStatus opened;
    const int error = fd_ < 0 ? errno : StatusOfOpen(fd_, opened);
    if (error != 0) {
        whyNot_ = CannotBeRead(error);
    } else if (!SameFile(status, opened)) {
        whyNot_ = "changed while it was opened";
    } else {
        size_ = opened.kind == FileKind::Regular ? static_cast<std::size_t>(opened.size) : 0;
        return;
    }
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
}

InputFile::InputFile(StandardInput) {
    FileStatus status;
    if (const int error = StatusOfOpen(STDIN_FILENO, status)) {
        whyNot_ = CannotBeRead(error);
        return;
    }
    if (auto why = WhyNotOfKind(status, Kinds::StreamsToo)) {
        whyNot_ = *why;
        return;
    }
    size_ = status.kind == FileKind::Regular ? static_cast<std::size_t>(status.size) : 0;
    // A copy of the descriptor, so that closing this file leaves the standard input open.
    fd_ = DuplicateStandardInput();
    if (fd_ < 0) whyNot_ = CannotBeRead(errno);
}

bool InputFile::NotFound() const { return !IsOpen() && whyNot_ == kNotFound; }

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
        const auto read = ::read(fd_, into + got, std::min(count - got, kMostPerRead));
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
