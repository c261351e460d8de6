#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Paths as the system writes them, in UTF-8. What separates folders, and where a path's root
// ends, are the system's (paths_posix.cpp, paths_windows.cpp); the rest is common.
namespace platform::files {

// Whether `c` separates folders: '/' on POSIX; '\' and '/' on Windows.
bool IsSeparator(char c);
// The separator the system writes.
char Separator();
// The length of the root that begins `path` ("/", "C:\", "C:"), 0 for a relative path.
std::size_t RootLength(std::string_view path);

// The folder that holds `path`, with no separator at its end unless it is a root; "." for a bare
// name.
std::string FolderOf(const std::string& path);

// The file `name` in `folder` (a folder path with no separator at its end).
std::string PathIn(const std::string& folder, std::string_view name);

}  // namespace platform::files
