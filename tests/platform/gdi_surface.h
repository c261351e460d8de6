#pragma once

#include <cstdint>

#include "platform/gdi.h"
#include "tests/support/pixels.h"

namespace gdi_test {

// A memory DC holding a new bitmap of its own, released with it.
class MemorySurface {
public:
    MemorySurface(bool mono, std::int32_t width, std::int32_t height) {
        const platform::HDC screen = platform::GetDC(platform::GetDesktopWindow());
        dc_ = platform::CreateCompatibleDC(mono ? 0 : screen);
        bitmap_ = platform::CreateCompatibleBitmap(mono ? dc_ : screen, width, height);
        old_ = platform::SelectObject(dc_, bitmap_);
        platform::ReleaseDC(platform::GetDesktopWindow(), screen);
    }
    MemorySurface(bool mono, const test_support::Grid& grid)
        : MemorySurface(mono, grid.width, grid.height) {
        test_support::WriteGrid(dc_, 0, 0, grid);
    }
    ~MemorySurface() {
        platform::SelectObject(dc_, old_);
        platform::DeleteObject(bitmap_);
        platform::DeleteObject(dc_);
    }
    MemorySurface(const MemorySurface&) = delete;
    MemorySurface& operator=(const MemorySurface&) = delete;

    platform::HDC dc() const { return dc_; }
    platform::HBITMAP bitmap() const { return bitmap_; }

private:
    platform::HDC dc_ = 0;
    platform::HBITMAP bitmap_ = 0;
    platform::HGDIOBJ old_ = 0;
};

inline test_support::Grid ReadAll(platform::HDC dc, std::int32_t width, std::int32_t height) {
    return test_support::ReadGrid(dc, 0, 0, width, height);
}

}  // namespace gdi_test
