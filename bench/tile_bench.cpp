// Laying the background: a 64 x 64 tile over a 1920 x 1080 back buffer, beside memcpy of the same
// bytes in the same run.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/gdi.h"
#include "platform/gdi/testing.h"
#include "platform/host.h"
#include "surfaces/cBitmap.h"
#include "surfaces/cTile.h"

namespace {

constexpr std::int32_t kWidth = 1920;
constexpr std::int32_t kHeight = 1080;
// 1920 / 64 is exactly 30 tiles across, but 1080 / 64 is not whole: 16 full rows cover 1024 pixels
// and the last row is cut to 56, so clipping is part of what is measured.
constexpr std::int32_t kTile = 64;
constexpr std::int64_t kBytes = std::int64_t{kWidth} * kHeight * 4;

// A 64 x 64 colour picture with a pattern in it.
std::shared_ptr<platform::Picture> TilePicture() {
    const platform::Handle desktop = platform::GetDesktopWindow();
    // The screen's DC only gives the new bitmap its colour format, so it can be released as soon
    // as the bitmap exists.
    const platform::HDC screen = platform::GetDC(desktop);
    const platform::HBITMAP bitmap = platform::CreateCompatibleBitmap(screen, kTile, kTile);
    platform::ReleaseDC(desktop, screen);
    const platform::PixelBuffer pixels = platform::BitmapPixels(bitmap);
    for (std::int32_t y = 0; y < pixels.height; ++y)
        for (std::int32_t x = 0; x < pixels.width; ++x)
            pixels.pixels[y * pixels.pitch + x] = static_cast<std::uint32_t>(x * 4 << 8 | y * 4);
    return std::make_shared<platform::Picture>(bitmap);
}

void BM_TileDC(benchmark::State& state) {
    cBitmap backBuffer;
    // After SkipWithError the function must return without entering the timing loop.
    if (!backBuffer.CreateAtSize(kWidth, kHeight)) {
        state.SkipWithError("no back buffer");
        return;
    }
    cTile tile;
    tile.Picture(TilePicture());
    for (auto _ : state) {
        tile.TileDC(backBuffer.hDC(), kWidth, kHeight);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * kBytes);
}
BENCHMARK(BM_TileDC);

// Both buffers are allocated and filled before timing starts, and each pass counts the same kBytes
// as BM_TileDC, so the two rates compare directly.
void BM_MemcpyBaseline(benchmark::State& state) {
    const std::vector<std::uint8_t> source(kBytes, 0x5A);
    std::vector<std::uint8_t> dest(kBytes);
    for (auto _ : state) {
        std::memcpy(dest.data(), source.data(), kBytes);
        benchmark::DoNotOptimize(dest.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * kBytes);
}
BENCHMARK(BM_MemcpyBaseline);

}  // namespace

BENCHMARK_MAIN();
