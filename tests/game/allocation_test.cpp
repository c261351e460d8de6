#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "tests/game/game_harness.h"

// Every allocation of this test program is counted. GCC takes the malloc behind the inlined
// operator new for a mismatch with operator delete; the pair is matched here.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
namespace {
std::atomic<long> allocations{0};
}

void* operator new(std::size_t size) {
    ++allocations;
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace game_test {
namespace {

TEST(GameAllocations, TheFrameLoopAllocatesNothingAfterTheFirstFrames) {
    GameRun run;
    run.frames = 200;
    run.recordPresents = false;
    // Turns, jumps and releases on the way, so that every path of the keys runs.
    run.keys = {{1, true, false, false}, {50, false, true, true}, {60, false, false, false},
                {70, false, false, true}};
    long atFrame10 = -1;
    long atFrame190 = -1;
    run.watch = [&](std::span<const Rect>, const platform::headless::HeadlessBackend& window) {
        if (window.PresentCount() == 11) atFrame10 = allocations;
        if (window.PresentCount() == 191) atFrame190 = allocations;
    };
    run.Run();
    ASSERT_GE(atFrame10, 0);
    EXPECT_EQ(atFrame190, atFrame10) << "allocations between frame 10 and frame 190";
}

}  // namespace
}  // namespace game_test
