#include "platform/bmp/bmp.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <cstdlib>
#include <string>

#include "tests/platform/bmp/bmp_cases.h"
#include "tests/support/pixels.h"
#include "tests/support/sanitizers.h"

// What only POSIX systems have: a FIFO at a path and a limit on the process's memory.
namespace {

// Apart from BmpReadFile, whose fixture is bmp_test.cpp's own.
class BmpReadPosixFile : public testing::Test {
protected:
    test_support::TempDir dir_;
};

TEST_F(BmpReadPosixFile, RefusesAFifoWithoutBlocking) {
    const std::string fifo = (dir_.path() / "fifo.bmp").string();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_FALSE(platform::bmp::ReadFile(fifo).has_value());
}

// A few bytes of run-length codes may claim the largest picture allowed, 8192 x 8192: 256 MiB of
// pixels. With less memory than that, the file is refused rather than ending the program.
TEST_F(BmpReadPosixFile, RefusesAnImageLargerThanMemoryCanHold) {
#if defined(SPRITE_ADDRESS_SANITIZER)
    GTEST_SKIP() << "the address sanitizer needs more address space than the limit leaves";
#else
    using namespace bmp_test;
    const Header huge = {.width = 8192, .height = 8192, .bitCount = 8, .compression = kRle8,
                         .colorsUsed = 2, .palette = {K, W}};
    const std::string path = dir_.WriteFile("huge.bmp", File(huge, {0, 1}));
    const auto readWithLittleMemory = [&path] {
        const rlimit limit{160u << 20, 160u << 20};
        setrlimit(RLIMIT_AS, &limit);
        std::exit(platform::bmp::ReadFile(path).has_value() ? 1 : 0);
    };
    EXPECT_EXIT(readWithLittleMemory(), testing::ExitedWithCode(0), "");
#endif
}

}  // namespace
