// One sprite's frame cycle (restore, store, draw, flush) on a screen-sized stage, beside a
// memcpy of the same rows of pixels.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/bmp.h"
#include "platform/gdi.h"
#include "sprites/cSprite.h"
#include "sprites/cSpriteBitmaps.h"
#include "surfaces/mGDI.h"

namespace {

constexpr std::int32_t kScreenWidth = 1024;
constexpr std::int32_t kScreenHeight = 768;
constexpr std::int32_t kCell = 32;
constexpr std::int32_t kStepX = 2;
constexpr std::int32_t kStepY = 1;

std::shared_ptr<cSpriteBitmaps> MakeSheet() {
    platform::bmp::Image image{kCell, kCell, false, {}};
    for (std::int32_t i = 0; i < kCell * kCell; ++i) {
        const auto colour = 0x00400000u + static_cast<std::uint32_t>(i);
        image.pixels.push_back(i % 7 == 0 ? 0x00FFFFFFu : colour);
    }
    const auto bytes = platform::bmp::Encode24(image);
    const auto path = std::filesystem::temp_directory_path() /
                      ("sprite-bench-sheet-" + std::to_string(::getpid()) + ".bmp");
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    auto sheet = std::make_shared<cSpriteBitmaps>();
    sheet->CreateFromFile(path.string(), 1, 1);
    std::filesystem::remove(path);
    return sheet;
}

struct Surface {
    platform::HDC dc = 0;
    platform::HBITMAP bitmap = 0;
    platform::HGDIOBJ oldBitmap = 0;
    Surface() { mGDI::CreateBitmapDC(false, dc, bitmap, oldBitmap, kScreenWidth, kScreenHeight); }
    ~Surface() { mGDI::DestroyBitmapDC(dc, bitmap, oldBitmap); }
};

// The sprite walks a diagonal across the stage, a small step per frame.
void BM_SpriteFrameCycle(benchmark::State& state) {
    Surface stage, target;
    cSprite sprite;
    sprite.SpriteData(MakeSheet());
    sprite.Create(0);
    std::int32_t x = 0, y = 0;
    for (auto _ : state) {
        x = (x + kStepX) % (kScreenWidth - kCell);
        y = (y + kStepY) % (kScreenHeight - kCell);
        sprite.RestoreBackground(stage.dc);
        sprite.StoreBackground(stage.dc, x, y);
        sprite.TransparentDraw(stage.dc, x, y, 1, false);
        sprite.StageToScreen(target.dc, stage.dc);
    }
    benchmark::DoNotOptimize(platform::GetPixel(target.dc, x, y));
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
