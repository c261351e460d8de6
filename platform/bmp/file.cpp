/*
 * Loads a whole regular file into memory through a POSIX descriptor that is closed on every way
 * out. The path is opened first, then the type and size are checked on the open descriptor, and
 * only then is a buffer allocated and filled.
 */
#include "platform/bmp/file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace platform::bmp::detail {
namespace {

// Owns one descriptor, negative when opening failed. Copying is deleted because two owners would
// close the same number twice.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int get() const { return fd_; }

private:
    int fd_;
};

// Reads until `buffer` is full or the file ends; false on a read error.
bool ReadAll(int fd, std::vector<std::uint8_t>& buffer) {
    std::size_t done = 0;
    while (done < buffer.size()) {
        const ssize_t got = read(fd, buffer.data() + done, buffer.size() - done);
        // A signal interrupted the call before any data arrived, so it is simply tried again.
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return false;
        if (got == 0) break;
        done += static_cast<std::size_t>(got);
    }
    // A file that shrank after its size was taken gives a shorter result, not trailing zeros.
    buffer.resize(done);
    return true;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> ReadRegularFile(const std::string& path,
                                                         std::size_t maxBytes) {
    // c_str() would end at an embedded NUL, and open would then see a different, shorter path.
    if (path.find('\0') != std::string::npos) return std::nullopt;
    // Non-blocking, so that opening a FIFO does not wait; the type is checked before reading.
    const FileDescriptor file(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (file.get() < 0) return std::nullopt;
    struct stat info {};
    if (fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
    // The sign is tested before the cast to unsigned, and the limit before the buffer is
    // allocated.
    if (info.st_size < 0 || static_cast<std::uint64_t>(info.st_size) > maxBytes)
        return std::nullopt;
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(info.st_size));
    if (!ReadAll(file.get(), bytes)) return std::nullopt;
    return bytes;
}

}  // namespace platform::bmp::detail
