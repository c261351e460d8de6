/*
 * Checks whether an output path can be written, and writes output through a temporary file that is
 * renamed over the target only once every step before has succeeded. Until that rename, a file
 * already at the path stays as it was.
 */
#include "game/output_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

// "out.png" gives ".", "/out.png" gives "/" and "a/b.png" gives "a".
std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string SystemReason() { return std::strerror(errno); }

// The permissions a file made by open() would get under the process's umask.
mode_t NewFileMode() {
    // umask() tells the mask only by replacing it, so the second call puts it back; a mask of 022
    // gives 0644.
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

}  // namespace

std::optional<std::string> WhyNotWritable(const std::string& path) {
    const std::string folder = FolderOf(path);
    struct stat info {};
    if (stat(folder.c_str(), &info) != 0)
        return "its folder cannot be used (" + SystemReason() + ")";
    if (!S_ISDIR(info.st_mode)) return "its folder is not a folder";
    if (access(folder.c_str(), W_OK | X_OK) != 0)
        return "its folder cannot be written in (" + SystemReason() + ")";
    if (stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) return "is a folder";
    return std::nullopt;
}

bool WriteReplacing(const std::string& path,
                    const std::function<bool(std::FILE*, std::string& whyNot)>& write,
                    std::string& whyNot) {
    // Being in the target's own folder keeps both names on one file system, as rename() needs.
    std::string temporary = FolderOf(path) + "/.asteroids-XXXXXX";
    const int fd = mkstemp(temporary.data());
    if (fd < 0) {
        whyNot = "cannot be written (" + SystemReason() + ")";
        return false;
    }
    // mkstemp() makes the file readable by its owner alone.
    fchmod(fd, NewFileMode());
    std::FILE* file = fdopen(fd, "wb");
    if (file == nullptr) close(fd);
    bool written = file != nullptr && write(file, whyNot);
    // fclose() flushes buffered bytes, so a full disk may show only here; a reason already given
    // by `write` is kept.
    if (file != nullptr && std::fclose(file) != 0 && written) {
        whyNot = "cannot be written (" + SystemReason() + ")";
        written = false;
    }
    if (written && std::rename(temporary.c_str(), path.c_str()) != 0) {
        whyNot = "cannot be written (" + SystemReason() + ")";
        written = false;
    }
    if (!written) std::remove(temporary.c_str());
    return written;
}
