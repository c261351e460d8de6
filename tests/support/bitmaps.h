#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "platform/gdi.h"
#include "platform/host.h"
#include "tests/support/pixels.h"

namespace test_support {

// A colour picture (a bitmap in the screen's format) holding the grid.
inline std::shared_ptr<platform::Picture> PictureOf(const Grid& grid) {
    const platform::HDC screen = platform::GetDC(platform::GetDesktopWindow());
    const platform::HBITMAP bitmap =
        platform::CreateCompatibleBitmap(screen, grid.width, grid.height);
    platform::ReleaseDC(platform::GetDesktopWindow(), screen);
    const platform::HDC dc = platform::CreateCompatibleDC(0);
    const platform::HGDIOBJ old = platform::SelectObject(dc, bitmap);
    WriteGrid(dc, 0, 0, grid);
    platform::SelectObject(dc, old);
    platform::DeleteObject(dc);
    return std::make_shared<platform::Picture>(bitmap);
}

// Every pixel of a bitmap, read through a DC of its own; a failure when the bitmap is still
// selected into another DC.
inline Grid BitmapGrid(platform::HBITMAP bitmap) {
    platform::BITMAP info{};
    platform::GetObjectA(bitmap, sizeof info, &info);
    const platform::HDC dc = platform::CreateCompatibleDC(0);
    const platform::HGDIOBJ old = platform::SelectObject(dc, bitmap);
    Grid grid;
    if (old == 0) {
        ADD_FAILURE() << "the bitmap is selected into another DC";
    } else {
        grid = ReadGrid(dc, 0, 0, info.bmWidth, info.bmHeight);
        platform::SelectObject(dc, old);
    }
    platform::DeleteObject(dc);
    return grid;
}

}  // namespace test_support
