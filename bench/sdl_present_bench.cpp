// What the window backend's presenting costs: one frame's sprite rectangles scaled into the
// window at whole scales and fitted to a 1920 x 1080 screen, beside memcpy of the same output
// rows; and, on displays whose window surface is not 0x00RRGGBB words, the rectangles converted
// into the surface, beside memcpy of the same rows into a 32-bit surface.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "game/stage.h"
#include "platform/gdi/pixel_buffer.h"
#include "platform/sdl/window_framebuffer.h"
#include "platform/window/picture_scaler.h"

namespace {

constexpr int kWidth = game::kStageWidth;
constexpr int kHeight = game::kStageHeight;

// Sprite rectangles like one frame of the game: 8 large, 16 medium and 32 small asteroids and
// the ship, spread over the window.
std::vector<platform::Rect> FrameRects() {
    std::vector<platform::Rect> rects;
    const auto add = [&](int count, int size) {
        for (int i = 0; i < count; ++i) {
            const int x = (i * 97 + size * 13) % (kWidth - size);
            const int y = (i * 61 + size * 7) % (kHeight - size);
            rects.push_back({x, y, size, size});
        }
    };
    add(8, 64);
    add(16, 40);
    add(32, 24);
    add(1, 40);
    return rects;
}

std::int64_t Pixels(const std::vector<platform::Rect>& rects) {
    std::int64_t pixels = 0;
    for (const platform::Rect& rect : rects) pixels += std::int64_t{rect.w} * rect.h;
    return pixels;
}

struct Frame {
    std::vector<std::uint32_t> pixels = std::vector<std::uint32_t>(kWidth * kHeight, 0x00336699);
    std::vector<platform::Rect> rects = FrameRects();
};

void ConvertFrame(benchmark::State& state, Uint32 format) {
    Frame frame;
    SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(
        frame.pixels.data(), kWidth, kHeight, 32, kWidth * 4, SDL_PIXELFORMAT_XRGB8888);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, format);
    for (auto _ : state) {
        platform::sdl::ConvertRects(*source, *surface, frame.rects);
        benchmark::DoNotOptimize(surface->pixels);
    }
    state.SetBytesProcessed(state.iterations() * Pixels(frame.rects) * 4);
    SDL_FreeSurface(surface);
    SDL_FreeSurface(source);
}

void BM_MemcpyFrameRects(benchmark::State& state) {
    Frame frame;
    std::vector<std::uint32_t> target(kWidth * kHeight);
    for (auto _ : state) {
        for (const platform::Rect& rect : frame.rects)
            for (int y = rect.y; y < rect.y + rect.h; ++y)
                std::memcpy(&target[y * kWidth + rect.x], &frame.pixels[y * kWidth + rect.x],
                            static_cast<std::size_t>(rect.w) * 4);
        benchmark::DoNotOptimize(target.data());
    }
    state.SetBytesProcessed(state.iterations() * Pixels(frame.rects) * 4);
}

// A window of `size` showing the picture as the window backend fits it, and the frame's
// rectangles as they lie in it.
struct ScaledFrame {
    explicit ScaledFrame(benchmark::State& state)
        : size{static_cast<int>(state.range(0)), static_cast<int>(state.range(1))},
          window(static_cast<std::size_t>(size.width) * size.height) {
        scaler.Fit({kWidth, kHeight}, size);
        for (const platform::Rect& rect : frame.rects)
            targets.push_back(scaler.Scale(Picture(), rect, Window()));
        const platform::window::PictureLayout& layout = scaler.Layout();
        state.SetLabel(layout.scale > 0 ? "scale " + std::to_string(layout.scale)
                                        : std::to_string(layout.shown.w) + " x " +
                                              std::to_string(layout.shown.h));
    }
    platform::Size size;
    Frame frame;
    std::vector<std::uint32_t> window;
    platform::window::PictureScaler scaler;
    std::vector<platform::Rect> targets;  // where the frame's rectangles are shown
    platform::PixelBuffer Picture() { return {frame.pixels.data(), kWidth, kHeight, kWidth}; }
    platform::PixelBuffer Window() { return {window.data(), size.width, size.height, size.width}; }
};

void BM_ScaleFrameRects(benchmark::State& state) {
    ScaledFrame scaled(state);
    for (auto _ : state) {
        for (const platform::Rect& rect : scaled.frame.rects)
            benchmark::DoNotOptimize(scaled.scaler.Scale(scaled.Picture(), rect, scaled.Window()));
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * Pixels(scaled.targets) * 4);
}

// The same output rows, each copied from a window-sized source.
void BM_MemcpyScaledRows(benchmark::State& state) {
    ScaledFrame scaled(state);
    const int pitch = scaled.size.width;
    const std::vector<std::uint32_t> source(scaled.window.size(), 0x00336699);
    for (auto _ : state) {
        for (const platform::Rect& rect : scaled.targets)
            for (int y = rect.y; y < rect.y + rect.h; ++y)
                std::memcpy(&scaled.window[y * pitch + rect.x], &source[y * pitch + rect.x],
                            static_cast<std::size_t>(rect.w) * 4);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * Pixels(scaled.targets) * 4);
}

void BM_ConvertFrameRects_XRGB8888(benchmark::State& state) {
    ConvertFrame(state, SDL_PIXELFORMAT_XRGB8888);
}
void BM_ConvertFrameRects_XBGR8888(benchmark::State& state) {
    ConvertFrame(state, SDL_PIXELFORMAT_XBGR8888);
}
void BM_ConvertFrameRects_RGB24(benchmark::State& state) {
    ConvertFrame(state, SDL_PIXELFORMAT_RGB24);
}
void BM_ConvertFrameRects_RGB565(benchmark::State& state) {
    ConvertFrame(state, SDL_PIXELFORMAT_RGB565);
}

// Windows at scales 1, 2 and 3, and a 1920 x 1080 screen, where the picture is 1622 x 1080.
void WindowSizes(benchmark::internal::Benchmark* bench) {
    for (int scale = 1; scale <= 3; ++scale) bench->Args({kWidth * scale, kHeight * scale});
    bench->Args({1920, 1080});
}

BENCHMARK(BM_MemcpyScaledRows)->Apply(WindowSizes);
BENCHMARK(BM_ScaleFrameRects)->Apply(WindowSizes);
BENCHMARK(BM_MemcpyFrameRects);
BENCHMARK(BM_ConvertFrameRects_XRGB8888);
BENCHMARK(BM_ConvertFrameRects_XBGR8888);
BENCHMARK(BM_ConvertFrameRects_RGB24);
BENCHMARK(BM_ConvertFrameRects_RGB565);

}  // namespace

BENCHMARK_MAIN();
