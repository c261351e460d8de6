/*
 * Checks how InputFile treats sources other than regular files. A forked writer feeds a FIFO that
 * is read in three parts, a file stands in for the standard input while it is read, and a FIFO and
 * a device are refused with their reasons.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "platform/files/input_file.h"
#include "tests/platform/files/patterned.h"
#include "tests/support/pixels.h"

// FIFOs and devices, which only POSIX systems have at a path, and the standard input swapped.
namespace {

using files_test::Patterned;
using platform::files::InputFile;

TEST(InputFile, ReadsAFifoPieceByPieceUpToTheCountAsked) {
    const test_support::TempDir dir;
    const std::string fifo = (dir.path() / "fifo").string();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string text = Patterned(200'000);  // several pieces and pipe buffers
    // Opening a FIFO blocks until its other end is opened too, so the writer has to be a process
    // of its own.
    const pid_t writer = fork();
    if (writer == 0) {
        // The temporary stream is flushed and closed at the end of this statement, which _exit
        // would not do. _exit also keeps the child from running the test's destructors and exit
        // handlers.
        std::ofstream(fifo, std::ios::binary) << text;
        _exit(0);
    }
    InputFile file(fifo, InputFile::Kinds::StreamsToo);
    ASSERT_TRUE(file.IsOpen()) << file.WhyNot();
    // A FIFO has no length to ask for, so 0 here does not mean that it is empty.
    EXPECT_EQ(file.Size(), 0u);
    std::string bytes;
    ASSERT_TRUE(file.Read(bytes, 10));
    EXPECT_EQ(bytes, text.substr(0, 10));
    ASSERT_TRUE(file.Read(bytes, 150'000));
    EXPECT_EQ(bytes, text.substr(0, 150'010));
    // Read appends to what is there: 150,010 bytes are in, 49,990 are left, and asking for 100,000
    // succeeds with those once the writer has closed its end.
    ASSERT_TRUE(file.Read(bytes, 100'000));
    EXPECT_EQ(bytes, text);
    waitpid(writer, nullptr, 0);
}

TEST(InputFile, ReadsTheStandardInputAndLeavesItOpen) {
    const test_support::TempDir dir;
    const std::string text = Patterned(1000);
    const int saved = dup(STDIN_FILENO);
    const std::string path = dir.WriteFile("input", {text.begin(), text.end()});
    const int fd = open(path.c_str(), O_RDONLY);
    ASSERT_EQ(dup2(fd, STDIN_FILENO), STDIN_FILENO);
    close(fd);
    std::string bytes;
    {
        InputFile file{InputFile::StandardInput{}};
        ASSERT_TRUE(file.IsOpen()) << file.WhyNot();
        ASSERT_TRUE(file.Read(bytes, 10));
    }
    // Asked before the saved descriptor is put back, since dup2 would make descriptor 0 open again
    // in either case.
    const bool stillOpen = fcntl(STDIN_FILENO, F_GETFD) != -1;
    dup2(saved, STDIN_FILENO);
    close(saved);
    EXPECT_EQ(bytes, text.substr(0, 10));
    EXPECT_TRUE(stillOpen);
}

TEST(InputFile, RefusesAFifoWhereOnlyRegularFilesAreReadAndADevice) {
    const test_support::TempDir dir;
    const std::string fifo = (dir.path() / "fifo").string();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // Nothing opens this FIFO for writing, so a plain blocking open for reading would hang the
    // test here.
    const InputFile onlyRegular(fifo, InputFile::Kinds::RegularOnly);
    EXPECT_FALSE(onlyRegular.IsOpen());
    EXPECT_EQ(onlyRegular.WhyNot(), "is not a regular file");
    const InputFile device("/dev/zero", InputFile::Kinds::StreamsToo);
    EXPECT_FALSE(device.IsOpen());
    EXPECT_EQ(device.WhyNot(), "is not a regular file, a FIFO or the standard input");
}

}  // namespace
