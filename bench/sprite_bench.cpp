// One sprite's frame cycle (restore, store, draw, flush) on a screen-sized stage, beside a
// memcpy of the same rows of pixels.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/gdi.h"
#include "platform/gdi/testing.h"
#include "platform/host.h"
#include "sprites/cSprite.h"
#include "sprites/cSpriteBitmaps.h"
#include "tests/support/memory_surface.h"

namespace {

constexpr std::int32_t kScreenWidth = 1024;
constexpr std::int32_t kScreenHeight = 768;
constexpr std::int32_t kCell = 32;
constexpr std::int32_t kStepX = 2;
constexpr std::int32_t kStepY = 1;

// One cell, built in memory: a ramp of colours, every seventh pixel white (transparent).
std::shared_ptr<cSpriteBitmaps> MakeSheet() {
    const platform::HDC screen = platform::GetDC(platform::GetDesktopWindow());
    const platform::HBITMAP bitmap = platform::CreateCompatibleBitmap(screen, kCell, kCell);
    platform::ReleaseDC(platform::GetDesktopWindow(), screen);
    const platform::PixelBuffer pixels = platform::BitmapPixels(bitmap);
    for (std::int32_t i = 0; i < kCell * kCell; ++i) {
        const auto colour = 0x00400000u + static_cast<std::uint32_t>(i);
        pixels.pixels[i / kCell * pixels.pitch + i % kCell] = i % 7 == 0 ? 0x00FFFFFFu : colour;
    }
    auto sheet = std::make_shared<cSpriteBitmaps>();
    sheet->CreateFromPicture(std::make_shared<platform::Picture>(bitmap), 1, 1, nullptr);
    return sheet;
}

// The sprite walks a diagonal across the stage, a small step per frame.
void BM_SpriteFrameCycle(benchmark::State& state) {
    const test_support::MemorySurface stage(false, kScreenWidth, kScreenHeight);
    const test_support::MemorySurface target(false, kScreenWidth, kScreenHeight);
    cSprite sprite;
    sprite.SpriteData(MakeSheet());
    sprite.Create(0);
    std::int32_t x = 0, y = 0;
    for (auto _ : state) {
        x = (x + kStepX) % (kScreenWidth - kCell);
        y = (y + kStepY) % (kScreenHeight - kCell);
        sprite.RestoreBackground(stage.dc());
        sprite.StoreBackground(stage.dc(), x, y);
        sprite.TransparentDraw(stage.dc(), x, y, 1, false);
        sprite.StageToScreen(target.dc(), stage.dc());
    }
    benchmark::DoNotOptimize(platform::GetPixel(target.dc(), x, y));
}
BENCHMARK(BM_SpriteFrameCycle);

void CopyRows(std::uint32_t* dst, const std::uint32_t* src, std::int32_t x, std::int32_t y,
              std::int32_t w, std::int32_t h) {
    for (std::int32_t row = y; row < y + h; ++row) {
        std::memcpy(dst + row * kScreenWidth + x, src + row * kScreenWidth + x,
                    static_cast<std::size_t>(w) * sizeof(std::uint32_t));
    }
}

// Baseline: the rows the cycle moves, as plain copies: four cells (restore, store, and the
// sheet's two transfers) and the flushed bounding box of the step.
void BM_MemcpySameRows(benchmark::State& state) {
    std::vector<std::uint32_t> stage(kScreenWidth * kScreenHeight, 1), target(stage.size(), 2);
    std::int32_t x = 0, y = 0;
    for (auto _ : state) {
        x = (x + kStepX) % (kScreenWidth - kCell);
        y = (y + kStepY) % (kScreenHeight - kCell);
        for (int copy = 0; copy < 4; ++copy) {
            CopyRows(target.data(), stage.data(), x, y, kCell, kCell);
        }
        CopyRows(target.data(), stage.data(), x, y, kCell + kStepX, kCell + kStepY);
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(target[0]);
}
BENCHMARK(BM_MemcpySameRows);

}  // namespace

BENCHMARK_MAIN();
