/*
 * Gives a test a drawing target it can read back: the bitmap stays selected into dc_ until
 * destruction, so what is drawn through dc() is what pixels() returns.
 */
#pragma once

#include <cstdint>

#include "platform/gdi.h"
#include "tests/support/pixels.h"

namespace test_support {

// A memory DC holding a new bitmap of its own (one-bit or in the screen's format), released with
// it.
class MemorySurface {
public:
    MemorySurface(bool mono, std::int32_t width, std::int32_t height)
        : width_(width), height_(height) {
        const platform::HDC screen = platform::GetDC(platform::GetDesktopWindow());
        dc_ = platform::CreateCompatibleDC(mono ? 0 : screen);
        // A new memory DC starts out with a one-bit bitmap, so compatibility with dc_ gives one
        // bit per pixel, while the screen gives its colour format.
        bitmap_ = platform::CreateCompatibleBitmap(mono ? dc_ : screen, width, height);
        old_ = platform::SelectObject(dc_, bitmap_);
        platform::ReleaseDC(platform::GetDesktopWindow(), screen);
    }
    MemorySurface(bool mono, const Grid& grid) : MemorySurface(mono, grid.width, grid.height) {
        WriteGrid(dc_, 0, 0, grid);
    }
    ~MemorySurface() {
        // The bitmap must leave the DC first, since a selected bitmap cannot be deleted.
        platform::SelectObject(dc_, old_);
        platform::DeleteObject(bitmap_);
        platform::DeleteObject(dc_);
    }
    MemorySurface(const MemorySurface&) = delete;
    MemorySurface& operator=(const MemorySurface&) = delete;

    platform::HDC dc() const { return dc_; }
    platform::HBITMAP bitmap() const { return bitmap_; }
    Grid pixels() const { return ReadGrid(dc_, 0, 0, width_, height_); }

private:
    std::int32_t width_;
    std::int32_t height_;
    platform::HDC dc_ = 0;
    platform::HBITMAP bitmap_ = 0;
    platform::HGDIOBJ old_ = 0;
};

}  // namespace test_support
