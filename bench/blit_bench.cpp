// The transfers the game leans on, each beside memcpy of the same destination bytes in the same
// run: colour copy, the mask OR (one-bit to colour), the image AND, and mask building (colour to
// one-bit). Bytes per second count destination bytes. Mask building reads 32 times the bytes it
// writes, so its colour source is also worth setting beside BM_MemcpyColourBytes.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/gdi.h"
#include "tests/support/memory_surface.h"

namespace {

using namespace platform;

// One in three pixels white.
void Pattern(const test_support::MemorySurface& surface, std::int32_t width, std::int32_t height) {
    for (std::int32_t y = 0; y < height; ++y)
        for (std::int32_t x = 0; x < width; ++x)
            SetPixel(surface.dc(), x, y, (x + y) % 3 == 0 ? 0x00FFFFFF : 0x00102030u * (x & 7));
}

std::int64_t DestinationBytes(bool mono, std::int64_t width, std::int64_t height) {
    return mono ? (width + 7) / 8 * height : width * height * 4;
}

void RunBlit(benchmark::State& state, bool dstMono, bool srcMono, std::uint32_t rop) {
    const auto width = static_cast<std::int32_t>(state.range(0));
    const auto height = static_cast<std::int32_t>(state.range(1));
    const test_support::MemorySurface dst(dstMono, width, height);
    const test_support::MemorySurface src(srcMono, width, height);
    Pattern(dst, width, height);
    Pattern(src, width, height);
    for (auto _ : state) {
        BitBlt(dst.dc(), 0, 0, width, height, src.dc(), 0, 0, rop);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * DestinationBytes(dstMono, width, height));
}

void RunMemcpy(benchmark::State& state, bool dstMono) {
    const std::int64_t bytes = DestinationBytes(dstMono, state.range(0), state.range(1));
    const std::vector<std::uint8_t> source(static_cast<std::size_t>(bytes), 0x5A);
    std::vector<std::uint8_t> dest(static_cast<std::size_t>(bytes));
    for (auto _ : state) {
        std::memcpy(dest.data(), source.data(), dest.size());
        benchmark::DoNotOptimize(dest.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * bytes);
}

void BM_MemcpyColourBytes(benchmark::State& state) { RunMemcpy(state, false); }
void BM_CopyColourToColour(benchmark::State& state) { RunBlit(state, false, false, SRCCOPY); }
void BM_PaintMonoToColour(benchmark::State& state) { RunBlit(state, false, true, SRCPAINT); }
void BM_AndColourToColour(benchmark::State& state) { RunBlit(state, false, false, SRCAND); }
void BM_MemcpyMonoBytes(benchmark::State& state) { RunMemcpy(state, true); }
void BM_CopyColourToMono(benchmark::State& state) { RunBlit(state, true, false, SRCCOPY); }
void BM_InvertColourToMono(benchmark::State& state) { RunBlit(state, true, false, SRCINVERT); }
void BM_WhitenessColour(benchmark::State& state) { RunBlit(state, false, false, WHITENESS); }

void Sizes(benchmark::internal::Benchmark* bench) {
    bench->Args({1, 1})->Args({16, 16})->Args({64, 64})->Args({1920, 1080});
}
BENCHMARK(BM_MemcpyColourBytes)->Apply(Sizes);
BENCHMARK(BM_CopyColourToColour)->Apply(Sizes);
BENCHMARK(BM_PaintMonoToColour)->Apply(Sizes);
BENCHMARK(BM_AndColourToColour)->Apply(Sizes);
BENCHMARK(BM_WhitenessColour)->Apply(Sizes);
BENCHMARK(BM_MemcpyMonoBytes)->Apply(Sizes);
BENCHMARK(BM_CopyColourToMono)->Apply(Sizes);
BENCHMARK(BM_InvertColourToMono)->Apply(Sizes);

}  // namespace

BENCHMARK_MAIN();
