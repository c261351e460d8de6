/*
 * Supplies the POSIX rules that FolderOf and PathIn build on.
 */
#include "platform/files/paths.h"

namespace platform::files {

bool IsSeparator(char c) { return c == '/'; }

char Separator() { return '/'; }

std::size_t RootLength(std::string_view path) { return path.starts_with('/') ? 1 : 0; }

}  // namespace platform::files
