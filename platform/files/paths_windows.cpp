#include "platform/files/paths.h"

namespace platform::files {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

char Separator() { return '\\'; }

// A drive ("C:"), then a separator if the path starts at the drive's top; or a separator alone.
std::size_t RootLength(std::string_view path) {
    const bool drive = path.size() >= 2 && path[1] == ':' &&
                       ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
    const std::size_t length = drive ? 2 : 0;
    return length < path.size() && IsSeparator(path[length]) ? length + 1 : length;
}

}  // namespace platform::files
