// The window's pixels onto its client area. Declared in platform/win32/windows_calls.h and
// window_state_windows.h; <windows.h> meets none of our other headers.
#include <algorithm>

#include "platform/win32/window_state_windows.h"

namespace platform::win32::windows {

// The area's rows alone make the DIB, top-down, so that its first row is the area's top: a
// source y of 0 then means the same whether the system counts rows from the top or the bottom.
void CopyArea(HDC dc, const Pixels& pixels, Area area) {
    const LONG left = std::max(area.x, 0);
    const LONG top = std::max(area.y, 0);
    const LONG right = std::min(area.x + area.width, pixels.width);
    const LONG bottom = std::min(area.y + area.height, pixels.height);
    if (pixels.data == nullptr || left >= right || top >= bottom) return;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = pixels.pitch;
    info.bmiHeader.biHeight = -(bottom - top);
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    const std::uint32_t* rows = pixels.data + static_cast<std::ptrdiff_t>(top) * pixels.pitch;
    SetDIBitsToDevice(dc, left, top, static_cast<DWORD>(right - left),
                      static_cast<DWORD>(bottom - top), left, 0, 0, static_cast<UINT>(bottom - top),
                      rows, &info, DIB_RGB_COLORS);
}

void ShowAreas(Window* window, const Pixels& pixels, std::span<const Area> areas) {
    if (areas.empty()) return;
    HDC dc = GetDC(window->hwnd);
    for (const Area& area : areas) CopyArea(dc, pixels, area);
    ReleaseDC(window->hwnd, dc);
    GdiFlush();
}

}  // namespace platform::win32::windows
