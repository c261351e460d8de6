#include "platform/files/output_file.h"

#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/files/paths.h"

namespace platform::files {

namespace {

// Links followed before a chain counts as a loop, as the kernel counts them.
constexpr int kMaxLinks = 40;

std::string SystemReason() { return std::strerror(errno); }

// The permissions a file made by open() would get under the process's umask.
mode_t NewFileMode() {
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

// Where `path` leads through its symbolic links; nothing, with the reason, when they cannot be
// followed.
std::optional<std::string> FollowLinks(const std::string& path, std::string& whyNot) {
    std::string target = path;
    for (int links = 0; links <= kMaxLinks; ++links) {
        struct stat info {};
        if (lstat(target.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return target;
        char next[PATH_MAX];
        const ssize_t length = readlink(target.c_str(), next, sizeof next);
        if (length <= 0 || static_cast<std::size_t>(length) == sizeof next) {
            if (length >= 0) errno = ENAMETOOLONG;
            whyNot = "its link cannot be followed (" + SystemReason() + ")";
            return std::nullopt;
        }
        const std::string hop(next, static_cast<std::size_t>(length));
        target = hop.front() == '/' ? hop : FolderOf(target) + "/" + hop;
    }
    errno = ELOOP;
    whyNot = "its links cannot be followed (" + SystemReason() + ")";
    return std::nullopt;
}

// Why the file at `target`, which is no link, cannot be made or replaced, or nothing.
std::optional<std::string> WhyNotReplaceable(const std::string& target) {
    const std::string folder = FolderOf(target);
    struct stat info {};
    if (stat(folder.c_str(), &info) != 0)
        return "its folder cannot be used (" + SystemReason() + ")";
    if (!S_ISDIR(info.st_mode)) return "its folder is not a folder";
    if (access(folder.c_str(), W_OK | X_OK) != 0)
        return "its folder cannot be written in (" + SystemReason() + ")";
    if (lstat(target.c_str(), &info) != 0) return std::nullopt;  // a new file
    if (S_ISDIR(info.st_mode)) return "is a folder";
    if (!S_ISREG(info.st_mode)) return "is not a regular file";
    // Root may write any file; a file that no one may write stays as it is all the same.
    if ((info.st_mode & 0222) == 0) return "is read-only";
    if (access(target.c_str(), W_OK) != 0) return "cannot be written (" + SystemReason() + ")";
    return std::nullopt;
}

// Writes a new file in `folder` through `write`; its path, or nothing with the reason.
std::optional<std::string> WriteNew(
    const std::string& folder, const std::function<bool(std::FILE*, std::string& whyNot)>& write,
    std::string& whyNot) {
    std::string temporary = folder + "/.asteroids-XXXXXX";
    const int fd = mkstemp(temporary.data());
    if (fd < 0) {
        whyNot = "cannot be written (" + SystemReason() + ")";
        return std::nullopt;
    }
    fchmod(fd, NewFileMode());
    std::FILE* file = fdopen(fd, "wb");
    if (file == nullptr) close(fd);
    bool written = file != nullptr && write(file, whyNot);
    if (file != nullptr && std::fclose(file) != 0 && written) {
        whyNot = "cannot be written (" + SystemReason() + ")";
        written = false;
    }
    if (written) return temporary;
    std::remove(temporary.c_str());
    return std::nullopt;
}

}  // namespace

std::optional<std::string> WhyNotWritable(const std::string& path) {
    std::string whyNot;
    const std::optional<std::string> target = FollowLinks(path, whyNot);
    if (!target) return whyNot;
    return WhyNotReplaceable(*target);
}

bool WriteReplacing(const std::string& path,
                    const std::function<bool(std::FILE*, std::string& whyNot)>& write,
                    std::string& whyNot) {
    const std::optional<std::string> target = FollowLinks(path, whyNot);
    if (!target) return false;
    if (const std::optional<std::string> why = WhyNotReplaceable(*target)) {
        whyNot = *why;
        return false;
    }
    const std::optional<std::string> temporary = WriteNew(FolderOf(*target), write, whyNot);
    if (!temporary) return false;
    if (std::rename(temporary->c_str(), target->c_str()) == 0) return true;
    whyNot = "cannot be written (" + SystemReason() + ")";
    std::remove(temporary->c_str());
    return false;
}

}  // namespace platform::files
