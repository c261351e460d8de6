#pragma once

// What the window's files keep of it; included only by files that include <windows.h>.
#include <windows.h>

#include "platform/win32/windows_calls.h"

namespace platform::win32::windows {

struct Window {
    HWND hwnd = nullptr;
    WindowEvents* events = nullptr;
    Pixels shown;  // what WM_PAINT shows
    std::int32_t minWidth = 0;
    std::int32_t minHeight = 0;
    HICON bigIcon = nullptr;
    HICON smallIcon = nullptr;
    bool fullscreen = false;
    LONG windowedStyle = 0;
    WINDOWPLACEMENT windowedPlace{};
};

// pixels_windows.cpp: copies `area` of `pixels` to the same place of `dc`, clipped to both.
void CopyArea(HDC dc, const Pixels& pixels, Area area);

}  // namespace platform::win32::windows
