#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/gdi/pixel_memory.h"

namespace {

using platform::gdi::kHugePage;
using platform::gdi::PixelAllocator;

// Blocks just below, at and above the huge-page size hold every pixel they were asked for, and
// the large ones start where the system aligns large blocks (a huge-page boundary on POSIX); the
// sanitizer build checks the frees.
TEST(PixelAllocator, BlocksEitherSideOfTheHugePageSizeHoldTheirPixels) {
    for (const std::size_t pixels : {kHugePage / 4 - 1, kHugePage / 4, kHugePage / 4 + 1}) {
        std::vector<std::uint32_t, PixelAllocator<std::uint32_t>> block(pixels);
        for (std::size_t i = 0; i < pixels; ++i) block[i] = static_cast<std::uint32_t>(i);
        EXPECT_EQ(block.back(), static_cast<std::uint32_t>(pixels - 1));
        if (pixels * 4 >= kHugePage) {
            const std::size_t alignment = platform::gdi::LargeBlockAlignment();
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block.data()) % alignment, 0u) << pixels;
        }
    }
}

}  // namespace
