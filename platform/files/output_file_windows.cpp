#include "platform/files/output_file.h"

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <random>

#include "platform/files/paths.h"
#include "platform/files/windows_calls.h"

// The C library's file calls in UTF-16, and the system's own move to put the new file in place.
namespace platform::files {
namespace {

// New names tried before a folder counts as unable to take one.
constexpr int kNameTries = 100;

std::string SystemReason() { return std::strerror(errno); }

std::optional<std::wstring> Wide(const std::string& path, std::string& whyNot) {
    std::wstring wide;
    if (windows::Utf16FromUtf8(path, wide)) return wide;
    errno = EILSEQ;
    whyNot = "cannot be written (" + SystemReason() + ")";
    return std::nullopt;
}

bool IsOfType(const struct _stat64& info, unsigned type) {
    return (info.st_mode & _S_IFMT) == type;
}

// Why the file at `target` cannot be made or replaced, or nothing.
std::optional<std::string> WhyNotReplaceable(const std::wstring& target,
                                             const std::wstring& folder) {
    struct _stat64 info {};
    if (_wstat64(folder.c_str(), &info) != 0)
        return "its folder cannot be used (" + SystemReason() + ")";
    if (!IsOfType(info, _S_IFDIR)) return "its folder is not a folder";
    if (_wstat64(target.c_str(), &info) != 0) return std::nullopt;  // a new file
    if (IsOfType(info, _S_IFDIR)) return "is a folder";
    if (!IsOfType(info, _S_IFREG)) return "is not a regular file";
    if ((info.st_mode & _S_IWRITE) == 0) return "is read-only";
    return std::nullopt;
}

// A new file of a name of its own in `folder`, open to write: its path and descriptor, or
// nothing with the reason.
std::optional<std::wstring> MakeNew(const std::string& folder, int& fd, std::string& whyNot) {
    std::random_device random;
    for (int tries = 0; tries < kNameTries; ++tries) {
        const std::string name = ".asteroids-" + std::to_string(random());
        const std::optional<std::wstring> path = Wide(PathIn(folder, name), whyNot);
        if (!path) return std::nullopt;
        fd = _wopen(path->c_str(), _O_CREAT | _O_EXCL | _O_WRONLY | _O_BINARY | _O_NOINHERIT,
                    _S_IREAD | _S_IWRITE);
        if (fd >= 0) return path;
        if (errno != EEXIST) break;
    }
    whyNot = "cannot be written (" + SystemReason() + ")";
    return std::nullopt;
}

// Writes a new file in `folder` through `write`; its path, or nothing with the reason.
std::optional<std::wstring> WriteNew(
    const std::string& folder, const std::function<bool(std::FILE*, std::string& whyNot)>& write,
    std::string& whyNot) {
    int fd = -1;
    const std::optional<std::wstring> temporary = MakeNew(folder, fd, whyNot);
    if (!temporary) return std::nullopt;
    std::FILE* file = _fdopen(fd, "wb");
    if (file == nullptr) _close(fd);
    bool written = file != nullptr && write(file, whyNot);
    if (file != nullptr && std::fclose(file) != 0 && written) {
        whyNot = "cannot be written (" + SystemReason() + ")";
        written = false;
    }
    if (written) return temporary;
    _wremove(temporary->c_str());
    return std::nullopt;
}

}  // namespace

std::optional<std::string> WhyNotWritable(const std::string& path) {
    std::string whyNot;
    const std::optional<std::wstring> target = Wide(path, whyNot);
    const std::optional<std::wstring> folder = Wide(FolderOf(path), whyNot);
    if (!target || !folder) return whyNot;
    return WhyNotReplaceable(*target, *folder);
}

bool WriteReplacing(const std::string& path,
                    const std::function<bool(std::FILE*, std::string& whyNot)>& write,
                    std::string& whyNot) {
    if (const std::optional<std::string> why = WhyNotWritable(path)) {
        whyNot = *why;
        return false;
    }
    const std::optional<std::wstring> temporary = WriteNew(FolderOf(path), write, whyNot);
    if (!temporary) return false;
    std::wstring target;
    windows::Utf16FromUtf8(path, target);
    const unsigned long error = windows::MoveOver(temporary->c_str(), target.c_str());
    if (error == 0) return true;
    whyNot = "cannot be written (" + windows::SystemMessage(error) + ")";
    _wremove(temporary->c_str());
    return false;
}

}  // namespace platform::files
