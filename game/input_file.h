#pragma once

#include <cstddef>
#include <optional>
#include <string>

// A file the program reads, opened only when it is of a kind the program reads, with the reason
// in the program's words when it is not: "not found", "is a folder", "cannot be read (...)".
class InputFile {
public:
    enum class Kinds { RegularOnly, StreamsToo };  // streams: a FIFO or the standard input

    InputFile(const std::string& path, Kinds kinds);
    ~InputFile();
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    bool IsOpen() const { return fd_ >= 0; }
    const std::string& WhyNot() const { return whyNot_; }
    // The length of a regular file; 0 for a stream.
    std::size_t Size() const { return size_; }

    // Up to `maxBytes` bytes from where reading stands; nothing, with the reason, on a read
    // error. `more` tells whether the file goes on beyond them.
    std::optional<std::string> Read(std::size_t maxBytes, bool& more);

private:
    int fd_ = -1;
    std::size_t size_ = 0;
    std::string whyNot_;
};
