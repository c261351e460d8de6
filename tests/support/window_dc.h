#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/gdi.h"
#include "platform/gdi/window_dc.h"
#include "tests/support/pixels.h"

namespace test_support {

// A window DC drawing into a pixel buffer of the test's own (stored 0x00RRGGBB values, rows
// `pitch` pixels apart), released with it.
class WindowDc {
public:
    WindowDc(std::int32_t width, std::int32_t height, std::vector<std::uint32_t> stored,
                  std::int32_t pitch = 0)
        : width_(width), height_(height), pitch_(pitch ? pitch : width),
          stored_(std::move(stored)), dc_(platform::CreateWindowDC()) {
        platform::AttachWindowPixels(dc_, {stored_.data(), width_, height_, pitch_});
    }
    // Every pixel the stored value `fill`.
    WindowDc(std::int32_t width, std::int32_t height, std::uint32_t fill)
        : WindowDc(width, height,
                        std::vector<std::uint32_t>(static_cast<std::size_t>(width) * height, fill)) {}
    // Holding the grid's colours.
    explicit WindowDc(const Grid& grid)
        : WindowDc(grid.width, grid.height, Stored(grid)) {}
    ~WindowDc() { platform::DeleteWindowDC(dc_); }
    WindowDc(const WindowDc&) = delete;
    WindowDc& operator=(const WindowDc&) = delete;

    platform::HDC dc() const { return dc_; }
    // The buffer as it is, padding included.
    const std::vector<std::uint32_t>& stored() const { return stored_; }
    // The visible pixels as colours.
    Grid pixels() const {
        Grid grid{width_, height_, {}};
        for (std::int32_t y = 0; y < height_; ++y)
            for (std::int32_t x = 0; x < width_; ++x)
                grid.pixels.push_back(platform::FromStored(stored_[y * pitch_ + x]));
        return grid;
    }
    // The rectangles drawn into the DC so far, clipped to the surface.
    const std::vector<platform::Rect>& drawn() const { return platform::DrawnRects(dc_); }

private:
    static std::vector<std::uint32_t> Stored(const Grid& grid) {
        std::vector<std::uint32_t> stored;
        for (platform::COLORREF c : grid.pixels) stored.push_back(platform::ToStored(c));
        return stored;
    }

    std::int32_t width_;
    std::int32_t height_;
    std::int32_t pitch_;
    std::vector<std::uint32_t> stored_;
    platform::HDC dc_;
};

}  // namespace test_support
