#pragma once

#include <cstdint>
#include <string>

// What the file reader asks the system about a file, one source file per system
// (file_status_posix.cpp, file_status_windows.cpp). Paths are UTF-8; failures give errno values.
namespace platform::files {

enum class FileKind { Regular, Folder, Fifo, Other };

struct FileStatus {
    FileKind kind = FileKind::Other;
    std::uint64_t size = 0;  // a regular file's length
    // What tells one file from another: its device and inode, or its volume and file index.
    std::uint64_t volume = 0;
    std::uint64_t index = 0;
};

inline bool SameFile(const FileStatus& a, const FileStatus& b) {
    return a.volume == b.volume && a.index == b.index;
}

// The status of the file at `path`, its links followed: 0, or why not.
int StatusOfPath(const std::string& path, FileStatus& status);
// The status of the open file `fd`: 0, or why not.
int StatusOfOpen(int fd, FileStatus& status);

// A copy of the standard input's descriptor, or -1 with errno set.
int DuplicateStandardInput();

// Opens `path` to read, for this process alone, and a file that `expected` says is regular
// without blocking, so that one swapped for a FIFO cannot hold the open: the descriptor, or -1
// with errno set.
int OpenToRead(const std::string& path, FileKind expected);

}  // namespace platform::files
