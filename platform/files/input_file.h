#pragma once

#include <cstddef>
#include <string>

// A file the program reads, opened only when it is of a kind the caller reads, with the reason
// in the program's words when it is not: "not found", "is a folder", "cannot be read (...)".
namespace platform::files {

class InputFile {
public:
    enum class Kinds { RegularOnly, StreamsToo };  // streams: a FIFO or the standard input
    struct StandardInput {};

    InputFile(const std::string& path, Kinds kinds);
    // The program's standard input, read from where it stands; anything but a folder.
    explicit InputFile(StandardInput);
    ~InputFile();
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    bool IsOpen() const { return fd_ >= 0; }
    const std::string& WhyNot() const { return whyNot_; }
    // Whether it was not opened because there is no such file.
    bool NotFound() const;
    // The length of a regular file when it was opened; 0 for a stream.
    std::size_t Size() const { return size_; }

    // Appends to `bytes` the next `count` bytes from where reading stands, or all that is left
    // when the file ends before; false, with the reason, on a read error.
    bool Read(std::string& bytes, std::size_t count);

private:
    // Reads until `count` bytes or the end; false on a read error.
    bool ReadUpTo(char* into, std::size_t count, std::size_t& got);

    int fd_ = -1;
    std::size_t size_ = 0;
    std::size_t offset_ = 0;  // the bytes read so far
    std::string whyNot_;
};

}  // namespace platform::files
