/*
 * Works on the text alone, never asking the disk.
 */
#include "platform/files/paths.h"

namespace platform::files {

std::string FolderOf(const std::string& path) {
    const std::size_t root = RootLength(path);
    // Neither loop goes below the root: "a//b" gives "a", and "/b" gives "/" on POSIX.
    std::size_t end = path.size();
    while (end > root && !IsSeparator(path[end - 1])) --end;
    if (end == 0) return ".";
    while (end > root && IsSeparator(path[end - 1])) --end;
    return path.substr(0, end);
}

std::string PathIn(const std::string& folder, std::string_view name) {
    return folder + Separator() + std::string(name);
}

}  // namespace platform::files
