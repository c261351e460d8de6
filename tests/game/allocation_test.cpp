/*
 * Plays 200 frames headless and compares the allocation count at two presents, so that an
 * allocation in the steady frame loop shows up as a difference.
 */
#include <gtest/gtest.h>

#include "platform/gdi/pixel_buffer.h"
#include "platform/keyboard.h"
#include "tests/game/game_harness.h"
#include "tests/support/allocation_counter.h"

namespace game_test {
namespace {

TEST(GameAllocations, TheFrameLoopAllocatesNothingAfterTheFirstFrames) {
    GameRun run;
    run.frames = 200;
    // Recording the presents would itself allocate in every frame.
    run.recordPresents = false;
    // Turns, jumps and releases on the way, so that every path of the keys runs.
    run.keys = {{1, {platform::VK_LEFT}}, {50, {platform::VK_RIGHT, platform::VK_SPACE}}, {60, {}},
                {70, {platform::VK_SPACE}}};
    std::int64_t atFrame10 = -1;
    std::int64_t atFrame190 = -1;
    run.watch = [&](std::span<const Rect>, const platform::headless::HeadlessBackend& window) {
        // The first present is the start-up refresh, so the 11th belongs to frame 10. A present
        // never reached leaves -1, which fails the checks below.
        if (window.PresentCount() == 11) atFrame10 = test_support::AllocationCount();
        if (window.PresentCount() == 191) atFrame190 = test_support::AllocationCount();
    };
    run.Run();
    ASSERT_GE(atFrame10, 0);
    EXPECT_EQ(atFrame190, atFrame10) << "allocations between frame 10 and frame 190";
}

}  // namespace
}  // namespace game_test
