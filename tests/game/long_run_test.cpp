#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <random>
#include <vector>

#include "platform/gdi/testing.h"
#include "platform/keyboard.h"
#include "tests/game/game_harness.h"
#include "tests/support/sanitizers.h"

// Long headless runs of the game in the test process: what it holds stays the same frame after
// frame, and a close from the window system at any frame ends the game after that frame.
namespace game_test {
namespace {

using platform::VK_LEFT;
using platform::VK_RIGHT;
using platform::VK_SPACE;
using platform::headless::HeadlessBackend;

// Address and undefined-behaviour checks make a frame many times slower.
#if defined(SPRITE_ADDRESS_SANITIZER)
constexpr std::int64_t kLongRunFrames = 20'000;
#else
constexpr std::int64_t kLongRunFrames = 200'000;
#endif

// Turns both ways, taps, holds and releases Space, with and without a turn, in an uneven rhythm.
std::vector<platform::ScriptedKeys> TurnAndJumpScript(std::int64_t frames) {
    const platform::ScriptedKeys pattern[] = {
        {0, {VK_LEFT}}, {0, {}}, {0, {VK_RIGHT, VK_SPACE}}, {0, {}},
        {0, {VK_SPACE}}, {0, {VK_LEFT, VK_RIGHT}}, {0, {}}, {0, {VK_LEFT, VK_SPACE}},
    };
    std::vector<platform::ScriptedKeys> script;
    std::int64_t frame = 1;
    for (std::size_t i = 0; frame <= frames; ++i) {
        platform::ScriptedKeys keys = pattern[i % std::size(pattern)];
        keys.frame = frame;
        script.push_back(keys);
        frame += 1 + static_cast<std::int64_t>((i * 37) % 61);
    }
    return script;
}

// The frame whose pump a present belongs to: the first present is start-up's Refresh.
std::int64_t FrameOf(const HeadlessBackend& window) { return window.PresentCount() - 1; }

TEST(LongRun, TheLiveGraphicsObjectsStayTheSameFromTheSecondFrameAndAreAllReleasedAtTheEnd) {
    GameRun run;
    run.frames = kLongRunFrames;
    run.recordPresents = false;
    run.keys = TurnAndJumpScript(kLongRunFrames);
    std::size_t atFrame2 = 0;
    std::int64_t firstChange = 0;
    std::int64_t lastFrame = 0;
    run.watch = [&](std::span<const Rect>, const HeadlessBackend& window) {
        lastFrame = FrameOf(window);
        const std::size_t live = platform::LiveGdiObjects();
        if (lastFrame == 2) atFrame2 = live;
        if (lastFrame > 2 && live != atFrame2 && firstChange == 0) firstChange = lastFrame;
    };
    run.Run();
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(platform::LastRunStats().frames, kLongRunFrames);
    EXPECT_EQ(lastFrame, kLongRunFrames - 1) << "the last frame closes, so it presents nothing";
    EXPECT_GT(atFrame2, 0u);
    EXPECT_EQ(firstChange, 0) << "frame at which the count first left " << atFrame2;
    EXPECT_EQ(platform::LiveGdiObjects(), 0u);
}

// The window's pixels after each of `frames` in one uninterrupted run with `keys`.
std::map<std::int64_t, std::vector<std::uint32_t>> PixelsAfter(
    const std::vector<std::int64_t>& frames, const std::vector<platform::ScriptedKeys>& keys) {
    std::map<std::int64_t, std::vector<std::uint32_t>> pixels;
    GameRun run;
    run.frames = *std::max_element(frames.begin(), frames.end()) + 1;
    run.recordPresents = false;
    run.keys = keys;
    run.watch = [&](std::span<const Rect>, const HeadlessBackend& window) {
        if (std::find(frames.begin(), frames.end(), FrameOf(window)) != frames.end())
            pixels[FrameOf(window)] = window.Pixels();
    };
    run.Run();
    return pixels;
}

TEST(LongRun, AWindowCloseAtAnyFrameEndsCleanlyAfterTheFrameInProgress) {
    std::random_device seed;
    const std::int64_t randomFrame =
        std::uniform_int_distribution<std::int64_t>(4, kLongRunFrames / 10)(seed);
    const std::vector<std::int64_t> closeFrames = {1, 2, 3, randomFrame};
    const std::vector<platform::ScriptedKeys> keys = TurnAndJumpScript(randomFrame + 1);
    const auto expected = PixelsAfter(closeFrames, keys);

    for (const std::int64_t closeAt : closeFrames) {
        SCOPED_TRACE(testing::Message() << "close request taken in the pump of frame " << closeAt);
        GameRun run;
        run.frames = closeAt + 5;  // a scripted close only if the window system's were lost
        run.recordPresents = false;
        run.keys = keys;
        HeadlessBackend* window = nullptr;
        run.prepare = [&](HeadlessBackend& backend) { window = &backend; };
        // Queued at the present before that frame (start-up's Refresh for frame 1).
        run.watch = [&](std::span<const Rect>, const HeadlessBackend& backend) {
            if (FrameOf(backend) == closeAt - 1)
                window->Queue({platform::WindowEvent::Type::CloseRequest, 0});
        };
        run.Run();
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(platform::LastRunStats().frames, closeAt) << "no frame after the close";
        ASSERT_EQ(expected.count(closeAt), 1u);
        EXPECT_TRUE(run.finalPixels == expected.at(closeAt)) << "the frame in progress completed";
    }
}

}  // namespace
}  // namespace game_test
