#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "platform/files/input_file.h"
#include "tests/support/pixels.h"

namespace {

using platform::files::InputFile;

// Bytes that differ from their neighbours, so that a lost or repeated byte shows.
std::string Patterned(std::size_t count) {
    std::string bytes(count, '\0');
    for (std::size_t i = 0; i < count; ++i) bytes[i] = static_cast<char>(i * 7 + i / 251);
    return bytes;
}

std::string WriteText(const test_support::TempDir& dir, const std::string& name,
                      const std::string& text) {
    return dir.WriteFile(name, std::vector<std::uint8_t>(text.begin(), text.end()));
}

TEST(InputFile, ReadsARegularFileInPartsWithNothingLostOrRepeated) {
    const test_support::TempDir dir;
    const std::string text = Patterned(300'000);
    InputFile file(WriteText(dir, "file", text), InputFile::Kinds::RegularOnly);
    ASSERT_TRUE(file.IsOpen()) << file.WhyNot();
    EXPECT_EQ(file.Size(), text.size());
    std::string bytes;
    ASSERT_TRUE(file.Read(bytes, 2048));
    EXPECT_EQ(bytes, text.substr(0, 2048));
    ASSERT_TRUE(file.Read(bytes, text.size()));  // asks for more than is left
    EXPECT_EQ(bytes, text);
    ASSERT_TRUE(file.Read(bytes, 1));
    EXPECT_EQ(bytes.size(), text.size()) << "nothing past the end";
}

TEST(InputFile, ReadsAFifoPieceByPieceUpToTheCountAsked) {
    const test_support::TempDir dir;
    const std::string fifo = (dir.path() / "fifo").string();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string text = Patterned(200'000);  // several pieces and pipe buffers
    const pid_t writer = fork();
    if (writer == 0) {
        std::ofstream(fifo, std::ios::binary) << text;
        _exit(0);
    }
    InputFile file(fifo, InputFile::Kinds::StreamsToo);
    ASSERT_TRUE(file.IsOpen()) << file.WhyNot();
    EXPECT_EQ(file.Size(), 0u);
    std::string bytes;
    ASSERT_TRUE(file.Read(bytes, 10));
    EXPECT_EQ(bytes, text.substr(0, 10));
    ASSERT_TRUE(file.Read(bytes, 150'000));
    EXPECT_EQ(bytes, text.substr(0, 150'010));
    ASSERT_TRUE(file.Read(bytes, 100'000));
    EXPECT_EQ(bytes, text);
    waitpid(writer, nullptr, 0);
}

TEST(InputFile, ReadsTheStandardInputAndLeavesItOpen) {
    const test_support::TempDir dir;
    const std::string text = Patterned(1000);
    const int saved = dup(STDIN_FILENO);
    const int fd = open(WriteText(dir, "input", text).c_str(), O_RDONLY);
    ASSERT_EQ(dup2(fd, STDIN_FILENO), STDIN_FILENO);
    close(fd);
    std::string bytes;
    {
        InputFile file{InputFile::StandardInput{}};
        ASSERT_TRUE(file.IsOpen()) << file.WhyNot();
        ASSERT_TRUE(file.Read(bytes, 10));
    }
    const bool stillOpen = fcntl(STDIN_FILENO, F_GETFD) != -1;
    dup2(saved, STDIN_FILENO);
    close(saved);
    EXPECT_EQ(bytes, text.substr(0, 10));
    EXPECT_TRUE(stillOpen);
}

TEST(InputFile, RefusesWhatItDoesNotReadWithTheReason) {
    const test_support::TempDir dir;
    const std::string good = WriteText(dir, "good", "x");
    const std::string fifo = (dir.path() / "fifo").string();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    struct Case {
        const char* name;
        std::string path;
        InputFile::Kinds kinds;
        const char* whyNot;
    };
    const Case cases[] = {
        {"missing", (dir.path() / "missing").string(), InputFile::Kinds::StreamsToo, "not found"},
        {"empty path", "", InputFile::Kinds::StreamsToo, "not found"},
        {"NUL after a real file", good + std::string(1, '\0') + "x", InputFile::Kinds::RegularOnly,
         "not found"},
        {"folder", dir.path().string(), InputFile::Kinds::StreamsToo, "is a folder"},
        {"FIFO where only regular files are read", fifo, InputFile::Kinds::RegularOnly,
         "is not a regular file"},
        {"device", "/dev/zero", InputFile::Kinds::StreamsToo,
         "is not a regular file, a FIFO or the standard input"},
    };
    for (const Case& c : cases) {
        const InputFile file(c.path, c.kinds);
        EXPECT_FALSE(file.IsOpen()) << c.name;
        EXPECT_EQ(file.WhyNot(), c.whyNot) << c.name;
    }
}

}  // namespace
