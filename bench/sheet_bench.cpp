// Sprite sheets: drawing a 32 x 32 cell and building a sheet's mask, each beside memcpy of the
// same bytes in the same run.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/gdi.h"
#include "platform/gdi/testing.h"
#include "platform/host.h"
#include "sprites/cSpriteBitmaps.h"
#include "surfaces/mGDI.h"
#include "tests/support/memory_surface.h"

// What a create does to build the mask, repeated on one sheet: the mask surface is released
// and built again (the image, once whitened, stays so).
struct cSpriteBitmapsProbe {
    static bool RebuildMask(cSpriteBitmaps& s, std::int32_t w, std::int32_t h,
                            platform::COLORREF key) {
        mGDI::DestroyBitmapDC(s.m_hMaskDC, s.m_hMaskBitmap, s.m_hMaskOldBitmap);
        return s.CreateMask(w, h, key);
    }
};

namespace {

using namespace platform;

constexpr COLORREF kGreen = 0x0000FF00;
constexpr std::int32_t kCell = 32;
constexpr std::size_t kCellBytes = kCell * kCell * 4;

// A colour picture of the given size: in every 32 x 32 cell an opaque disc on green.
std::shared_ptr<Picture> SheetPicture(std::int32_t width, std::int32_t height) {
    const HDC screen = GetDC(GetDesktopWindow());
    const HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
    ReleaseDC(GetDesktopWindow(), screen);
    const PixelBuffer pixels = BitmapPixels(bitmap);
    for (std::int32_t y = 0; y < height; ++y)
        for (std::int32_t x = 0; x < width; ++x) {
            const std::int32_t cx = x % kCell - kCell / 2, cy = y % kCell - kCell / 2;
            const bool opaque = cx * cx + cy * cy < (kCell / 2) * (kCell / 2);
            pixels.pixels[y * pixels.pitch + x] =
                ToStored(opaque ? 0x00336699u + static_cast<std::uint32_t>(x ^ y) : kGreen);
        }
    return std::make_shared<Picture>(bitmap);
}

void TransparentDrawCell(benchmark::State& state) {
    const bool bUseBuildDC = state.range(0) != 0;
    cSpriteBitmaps sheet;
    sheet.CreateFromPicture(SheetPicture(12 * kCell, kCell), 12, 1, nullptr, kGreen);
    const test_support::MemorySurface stage(false, 640, 480);
    std::int32_t i = 0;
    for (auto _ : state) {
        sheet.TransparentDraw(stage.dc(), 100 + i % 7, 100 + i % 5, 1 + i % 12, bUseBuildDC);
        ++i;
    }
    benchmark::DoNotOptimize(GetPixel(stage.dc(), 110, 110));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(kCellBytes));
}
BENCHMARK(TransparentDrawCell)->ArgName("build")->Arg(0)->Arg(1);

// The same cell's bytes copied row by row within a 640-pixel-wide buffer.
void MemcpyCell(benchmark::State& state) {
    std::vector<std::uint32_t> source(640 * 480, 0x336699), dest(640 * 480);
    for (auto _ : state) {
        for (std::int32_t row = 0; row < kCell; ++row)
            std::memcpy(&dest[(100 + row) * 640 + 100], &source[row * 640], kCell * 4);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(kCellBytes));
}
BENCHMARK(MemcpyCell);

// Building the mask of a sheet: from white (one one-bit surface, two transfers) or from green
// (two one-bit surfaces, five transfers).
void BuildMask(benchmark::State& state) {
    const std::int32_t width = static_cast<std::int32_t>(state.range(0));
    const std::int32_t height = static_cast<std::int32_t>(state.range(1));
    const COLORREF key = state.range(2) != 0 ? kGreen : 0x00FFFFFF;
    cSpriteBitmaps sheet;
    sheet.CreateFromPicture(SheetPicture(width, height), width / kCell, height / kCell, nullptr,
                            key);
    for (auto _ : state)
        benchmark::DoNotOptimize(cSpriteBitmapsProbe::RebuildMask(sheet, width, height, key));
    state.SetBytesProcessed(state.iterations() * std::int64_t{width} * height * 4);
}
BENCHMARK(BuildMask)
    ->ArgNames({"w", "h", "green"})
    ->Args({384, 32, 0})
    ->Args({384, 32, 1})
    ->Args({2048, 2048, 0})
    ->Args({2048, 2048, 1})
    ->Unit(benchmark::kMicrosecond);

// The sheet's colour bytes copied once.
void MemcpySheet(benchmark::State& state) {
    const std::size_t bytes = static_cast<std::size_t>(state.range(0) * state.range(1) * 4);
    std::vector<std::uint8_t> source(bytes, 0x5A), dest(bytes);
    for (auto _ : state) {
        std::memcpy(dest.data(), source.data(), bytes);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes));
}
BENCHMARK(MemcpySheet)
    ->ArgNames({"w", "h"})
    ->Args({384, 32})
    ->Args({2048, 2048})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
