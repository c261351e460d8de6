#pragma once

#include <cstdio>
#include <functional>
#include <optional>
#include <string>

// A file the program writes, made whole beside the file it replaces and then put in its place
// (output_file_posix.cpp, output_file_windows.cpp). Paths are UTF-8.
namespace platform::files {

// Why the file at `path` cannot be written, or nothing when it can. On POSIX a symbolic link is
// followed to the file it leads to; that file's folder must exist and take new files, and the
// file, if it exists, must be a regular file that can be written: a folder, a device, a FIFO or a
// socket is refused, and so is a read-only file.
std::optional<std::string> WhyNotWritable(const std::string& path);

// Writes a new file beside the one at `path` (where its symbolic links lead) through `write`,
// then renames it over that one, so that a failed write leaves nothing behind and a link stays
// a link. False, with the reason in `whyNot`, when it fails or WhyNotWritable refuses the path.
bool WriteReplacing(const std::string& path,
                    const std::function<bool(std::FILE*, std::string& whyNot)>& write,
                    std::string& whyNot);

}  // namespace platform::files
